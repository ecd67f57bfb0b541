/*
 * Answers the editor's four questions by passing each call to its dialog class's static ask. The
 * description and choice dialogs also get a Help action, which opens their topic through the
 * platform held by reference.
 */
#include "ui/DialogService.h"

#include "ui/Platform.h"

#include "ui/dialogs/ChoiceDialog.h"
#include "ui/dialogs/CommandDialog.h"
#include "ui/dialogs/DescDialog.h"
#include "ui/dialogs/MoraleDialog.h"

#include <QApplication>

namespace kestrel::ui {

namespace {

// Help is asked for from inside the running dialog, which owns the help
// window that it opens.
std::function<void()> helpFor(Platform& platform, const char* topic)
{
    // The platform is captured by reference, so it must outlive any dialog that can still call
    // this. The owner is looked up only when Help is pressed, while the running dialog is the
    // active modal widget.
    return [&platform, topic] { platform.showHelpTopic(QApplication::activeModalWidget(), topic); };
}

} // namespace

std::optional<int> QtDialogService::askMorale(QWidget* owner, int morale, const QRect& item)
{
    return MoraleDialog::ask(owner, morale, item);
}

std::optional<int> QtDialogService::askCommandRating(QWidget* owner, int rating, const QRect& item)
{
    return CommandDialog::ask(owner, rating, item);
}

DescriptionAnswer QtDialogService::askDescription(QWidget* owner, const std::string& subject,
                                                  const std::string& organization)
{
    return DescDialog::ask(owner, subject, organization, helpFor(platform_, kDescriptionTopic));
}

ChoiceAnswer QtDialogService::askChoice(QWidget* owner, const std::string& organization,
                                        const SuborganizationEntry& entry)
{
    return ChoiceDialog::ask(owner, organization, entry, helpFor(platform_, kChoiceTopic));
}

} // namespace kestrel::ui
