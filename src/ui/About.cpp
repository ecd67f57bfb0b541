/*
 * Shows the editor's About box, whose text is converted to Latin-1 for the platform's message box.
 */
#include "ui/About.h"

#include "ui/Platform.h"
#include "ui/dialogs/Latin1.h"

namespace kestrel::ui {

QString aboutText()
{
    return QStringLiteral("Kestrelmoor Organization Editor Version 1.02\n"
                          "Builds orders of battle for Kestrelmoor. Provided as is, without warranty.");
}

void showAbout(Platform& platform, QWidget* owner)
{
    platform.messageBox(owner, toLatin1(aboutText()), kAboutTitle, MessageButtons::Ok, MessageIcon::None);
}

} // namespace kestrel::ui
