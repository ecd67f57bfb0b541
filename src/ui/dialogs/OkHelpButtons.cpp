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
    help->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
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

} // namespace kestrel::ui
