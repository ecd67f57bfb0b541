// Where a game folder's error log is written.
#pragma once

#include <filesystem>

namespace kestrel {

// What the choice of the log's place depends on besides the game folder.
struct ErrorLogPlaces {
    // The sample data installed with the programs: never written into, as
    // its files belong to the package. Empty when none is known.
    std::filesystem::path installedSample;
    // The user's folder for logs (userStateFolder): "kestrelmoor" under $XDG_STATE_HOME, or
    // under ~/.local/state without it. Empty when neither is known.
    std::filesystem::path stateFolder;

    // The places of this process: the sample installed beside the running
    // program, and the state folder from the environment.
    static ErrorLogPlaces ofThisProcess();
};

// The error log of a game folder: "error.log" in the folder when the user may
// write there and it is not the installed sample; otherwise one file per game
// folder in the state folder, named after the folder's last name and a hash
// of its whole path. Empty when the log has nowhere to go. The state folder
// is not created here: see prepareErrorLogFolder.
std::filesystem::path errorLogPath(const std::filesystem::path& gameFolder, const ErrorLogPlaces& places);

// Creates the folder the log goes into when it is the state folder (readable
// by the user only); false when it cannot be made.
bool prepareErrorLogFolder(const std::filesystem::path& logPath, const ErrorLogPlaces& places);

} // namespace kestrel
