/*
 * Builds the button rows shared by the build dialogs and reads back their end codes. okHelpButtons
 * connects OK to accept and Help to an optional callback. leaveBuildButtons closes the dialog
 * through done with one of two custom codes, and buildFlowAfter later turns the exec result into a
 * BuildFlow. Both rows are returned without a parent layout, for the caller to add.
 */
#include "ui/dialogs/OkHelpButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace kestrel::ui {

QHBoxLayout* okHelpButtons(QDialog* dialog, std::function<void()> onHelp)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* help = new QPushButton(QStringLiteral("Help"), dialog);
    help->setObjectName(QStringLiteral("helpButton"));
    // Without this, focusing Help would make Enter press it; with it, Enter stays with OK.
    help->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // The callback is moved into the lambda and kept as long as the connection; an empty function
    // makes Help do nothing.
    QObject::connect(help, &QPushButton::clicked, dialog, [onHelp = std::move(onHelp)] {
        if (onHelp)
            onHelp();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    buttons->addStretch();
    return buttons;
}

QHBoxLayout* leaveBuildButtons(QDialog* dialog)
{
    auto* automatic = new QPushButton(QStringLiteral("Choose the Rest Automatically"), dialog);
    automatic->setObjectName(QStringLiteral("chooseRestAutomaticallyButton"));
    automatic->setAutoDefault(false);
    auto* stop = new QPushButton(QStringLiteral("Stop Adding"), dialog);
    stop->setObjectName(QStringLiteral("stopAddingButton"));
    stop->setAutoDefault(false);
    // done with 2 or 3 gives exec a result that differs from Rejected (0) and Accepted (1), so
    // buildFlowAfter can tell the buttons apart.
    QObject::connect(automatic, &QPushButton::clicked, dialog,
                     [dialog] { dialog->done(kChooseRestAutomaticallyResult); });
    QObject::connect(stop, &QPushButton::clicked, dialog, [dialog] { dialog->done(kStopAddingResult); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(automatic);
    buttons->addWidget(stop);
    buttons->addStretch();
    return buttons;
}

BuildFlow buildFlowAfter(int result)
{
    switch (result) {
    case kChooseRestAutomaticallyResult: return BuildFlow::AutomaticForTheRest;
    case kStopAddingResult: return BuildFlow::Stop;
    // Accepted, Rejected and any code not listed here all let the build go on.
    default: return BuildFlow::Continue;
    }
}

} // namespace kestrel::ui
