/*
 * Builds and runs the description question asked during a build: a prompt for the subject, an
 * optional "In:" line for the organization, a line edit limited to printable Latin-1, then the
 * OK/Help row and the two rows that leave the build. The ask method runs the dialog, passes its
 * end code through buildFlowAfter, and returns the typed text only when the build is to go on.
 */
#include "ui/dialogs/DescDialog.h"

#include "ui/dialogs/Latin1.h"
#include "ui/dialogs/OkHelpButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestrel::ui {

DescDialog::DescDialog(QWidget* parent, const std::string& subject, const std::string& organization,
                       std::function<void()> onHelp)
    : QDialog(parent), edit_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("DescDialog"));
    setWindowTitle(QStringLiteral("Description Dialog"));

    auto* prompt = new QLabel(QStringLiteral("Enter description for: ") + fromLatin1(subject), this);
    prompt->setObjectName(QStringLiteral("promptLabel"));
    // Plain text, so a subject that holds something like "<b>" is shown as typed rather than read
    // as rich text.
    prompt->setTextFormat(Qt::PlainText);

    edit_->setObjectName(QStringLiteral("descriptionEdit"));
    // The length cap and the validator together keep the edit to text that text() returns
    // unchanged and that toLatin1 converts without loss.
    edit_->setMaxLength(kMaxLength);
    edit_->setValidator(new Latin1Validator(edit_));
    // About forty average characters wide, so a usual description fits without scrolling.
    edit_->setMinimumWidth(edit_->fontMetrics().averageCharWidth() * 40);

    // The button widgets are children of the dialog; each returned layout is taken over by the
    // dialog's layout once it is added below.
    QHBoxLayout* buttons = okHelpButtons(this, std::move(onHelp));
    QHBoxLayout* leaveButtons = leaveBuildButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    if (!organization.empty()) {
        auto* in = new QLabel(QStringLiteral("In: ") + fromLatin1(organization), this);
        in->setObjectName(QStringLiteral("inLabel"));
        in->setTextFormat(Qt::PlainText);
        layout->addWidget(in);
    }
    layout->addWidget(edit_);
    layout->addLayout(buttons);
    layout->addLayout(leaveButtons);

    // Typing goes straight into the edit, and Enter still reaches OK because OK is the default
    // button.
    edit_->setFocus();
}

std::string DescDialog::text() const
{
    // The extra cut to kMaxLength keeps the result within the limit even if the edit's own cap is
    // bypassed.
    return toLatin1(edit_->text().left(kMaxLength));
}

DescriptionAnswer DescDialog::ask(QWidget* parent, const std::string& subject, const std::string& organization,
                                  std::function<void()> onHelp)
{
    DescDialog dialog(parent, subject, organization, std::move(onHelp));
    // Accept gives 1 and reject (Escape, close box) gives 0; both fall into Continue, so only the
    // two leave-build codes end early.
    switch (buildFlowAfter(dialog.exec())) {
    case BuildFlow::Stop: return DescriptionAnswer::stop();
    case BuildFlow::AutomaticForTheRest: return DescriptionAnswer::automaticForTheRest();
    case BuildFlow::Continue: break;
    }
    // The string converts implicitly to a DescriptionAnswer that holds the text, which may be
    // empty.
    return dialog.text();
}

} // namespace kestrel::ui
