/*
 * Picks the game folder from the flag, the current folder, the remembered folder and the user's
 * answers, in that order, with holdsTemplateFiles as the test. The question is passed in as a
 * function, so the choice itself needs no window; askForGameFolder is the form of it that uses the
 * platform's message box and folder chooser.
 */
#include "ui/GameFolderChoice.h"

#include "ui/Platform.h"

#include "templates/GameFolder.h"

namespace kestrel::ui {

GameFolderChoice chooseGameFolder(const std::optional<std::string>& flag, const std::string& current,
                                  const std::optional<std::string>& remembered, const AskGameFolder& ask)
{
    using Origin = GameFolderChoice::Origin;
    if (flag)
        return {*flag, Origin::Flag};
    if (holdsTemplateFiles(current))
        return {current, Origin::Current};
    if (remembered && holdsTemplateFiles(*remembered))
        return {*remembered, Origin::Remembered};
    std::string withoutData = current;
    // Each pick without template files becomes the folder named in the next question, until one
    // holds them or ask returns nothing.
    while (const std::optional<std::string> picked = ask(withoutData)) {
        if (holdsTemplateFiles(*picked))
            return {*picked, Origin::Asked};
        withoutData = *picked;
    }
    return {current, Origin::None};
}

std::optional<std::string> askForGameFolder(Platform& platform, QWidget* owner, const std::string& withoutData)
{
    const std::string text = "No game data in " + withoutData
                             + "\n\nThe game folder holds the template files (such as platoon22.obx and "
                               "company22.oob). Choose the game folder now?";
    // Any answer but OK counts as giving up.
    if (platform.messageBox(owner, text, "Game Folder", MessageButtons::OkCancel, MessageIcon::Exclamation)
        != MessageAnswer::Ok)
        return std::nullopt;
    return platform.chooseFolder(owner, "Game Folder", withoutData);
}

} // namespace kestrel::ui
