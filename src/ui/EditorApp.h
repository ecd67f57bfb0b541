// The editor as an application: its command line, the one main window, and
// at exit the relaunch of the game when the game started the editor.
#pragma once

#include "ui/CommandLine.h"

#include "builder/RandomSource.h"

#include <filesystem>
#include <memory>

namespace kestrel::ui {

class EditorFrame;
class Platform;

class EditorApp {
public:
    static constexpr const char* kRegistryKey = "Brackwater";
    static constexpr const char* kGameProgram = "Kestrelmoor";
    static constexpr const char* kGameSwitch = "-i";

    // The builds' random sources are seeded as `seeding` says.
    EditorApp(Platform& platform, CommandLine commandLine, std::filesystem::path dataFolder = ".",
              Seeding seeding = Seeding::fromClock());

    const CommandLine& commandLine() const { return commandLine_; }

    // Creates the main window (which loads the data) and shows it maximized.
    std::unique_ptr<EditorFrame> createMainWindow();
    // After the main window is gone: starts the game again when the editor
    // was started by it.
    void exitInstance();
    // The whole run inside an existing QApplication: main window, message
    // loop until the window has closed, exit step. Returns the loop's status.
    int run();

private:
    Platform& platform_;
    CommandLine commandLine_;
    std::filesystem::path dataFolder_;
    Seeding seeding_;
};

} // namespace kestrel::ui
