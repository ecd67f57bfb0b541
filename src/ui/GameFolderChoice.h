// Which game folder the editor works with: the one named with "-C", else the
// current folder when it holds template files, else the one remembered from
// the last run when it still does, else one the user picks.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kestrel::ui {

class Platform;

struct GameFolderChoice {
    enum class Origin { Flag, Current, Remembered, Asked, None };

    std::string folder;
    Origin origin = Origin::None;

    // True for a folder that the user named or picked, or that was found
    // holding template files; false when the user gave up.
    bool remember() const { return origin != Origin::None; }
};

// Shows that `withoutData` holds no game data and asks for the game folder:
// the folder picked, or nothing when the user gave up.
using AskGameFolder = std::function<std::optional<std::string>(const std::string& withoutData)>;

// The choice in the order above. A folder named with "-C" is taken as it is;
// a picked folder without template files is followed by the question again.
// When the user gives up, the editor works with the current folder (empty
// trees, no error log) and the origin is None.
GameFolderChoice chooseGameFolder(const std::optional<std::string>& flag, const std::string& current,
                                  const std::optional<std::string>& remembered, const AskGameFolder& ask);

// The question on the platform: the message "No game data in FOLDER" with OK
// and Cancel, then, after OK, the folder chooser starting in that folder.
std::optional<std::string> askForGameFolder(Platform& platform, QWidget* owner, const std::string& withoutData);

} // namespace kestrel::ui
