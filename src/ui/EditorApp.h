// The editor as an application: its command line, the game folder, the one
// main window, and at exit the relaunch of the game when the game started the
// editor.
#pragma once

#include "ui/CommandLine.h"

#include "builder/RandomSource.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kestrel::ui {

class EditorFrame;
class Platform;

class EditorApp {
public:
    static constexpr const char* kRegistryKey = "Brackwater";
#ifdef _WIN32
    static constexpr const char* kGameProgram = "Kestrelmoor.exe";
#else
    static constexpr const char* kGameProgram = "Kestrelmoor";
#endif
    static constexpr const char* kGameSwitch = "-i";

    // The builds' random sources are seeded as `seeding` says.
    EditorApp(Platform& platform, CommandLine commandLine, std::filesystem::path dataFolder = ".",
              Seeding seeding = Seeding::fromClock());
    ~EditorApp();

    // The game folder to start with (see chooseGameFolder): `flag` is the
    // folder of "-C". Asks the user when neither the current folder nor the
    // remembered one holds template files, and remembers the folder chosen.
    // When nothing is remembered yet, the sample data installed beside the
    // program stands for the remembered folder.
    static std::string startFolder(Platform& platform, const std::optional<std::string>& flag);
    // The sample data of an installed editor (share/kestrelmoor/sample beside
    // its bin folder); nothing when it holds no template files there.
    static std::optional<std::string> installedSampleFolder();

    const CommandLine& commandLine() const
    {
        return commandLine_;
    }
    const std::filesystem::path& dataFolder() const
    {
        return dataFolder_;
    }

    // Creates the main window (which loads the data) and shows it as it was
    // left last time, or maximized at the first start. Before that, offers
    // to restore what saves killed while writing in place left behind.
    std::unique_ptr<EditorFrame> createMainWindow();

    static constexpr const char* kInterruptedSaveTitle = "Interrupted Save";
    // Asks about every backup that a killed in-place save left: Yes writes
    // it back over its file, No discards it, Cancel keeps it for the next
    // start.
    static void offerLeftoverBackups(Platform& platform);
    // After the main window is gone: starts the game again when the editor
    // was started by it.
    void exitInstance();
    // The whole run inside an existing QApplication: main window, message
    // loop until the window has closed, exit step. Returns the loop's status.
    int run();

    // The main window of run(); null outside it.
    EditorFrame* mainWindow() const
    {
        return frame_.get();
    }

private:
    // A new main window on the folder, with a new empty document, in place of
    // the one that asked for it.
    void switchGameFolder(const std::string& folder);
    std::unique_ptr<EditorFrame> makeMainWindow(const std::string& startupFileName);

    Platform& platform_;
    CommandLine commandLine_;
    std::filesystem::path dataFolder_;
    Seeding seeding_;
    std::unique_ptr<EditorFrame> frame_;
};

} // namespace kestrel::ui
