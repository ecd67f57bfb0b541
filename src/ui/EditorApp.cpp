#include "ui/EditorApp.h"

#include "ui/EditorFrame.h"
#include "ui/EditorSettings.h"
#include "ui/GameFolderChoice.h"
#include "ui/Platform.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Latin1.h"

#include "model/InPlaceSave.h"
#include "templates/GameFolder.h"

#include <QApplication>
#include <QDir>

namespace kestrel::ui {

EditorApp::EditorApp(Platform& platform, CommandLine commandLine, std::filesystem::path dataFolder, Seeding seeding)
    : platform_(platform), commandLine_(std::move(commandLine)), dataFolder_(std::move(dataFolder)), seeding_(seeding)
{
}

EditorApp::~EditorApp() = default;

std::optional<std::string> EditorApp::installedSampleFolder()
{
    std::string name = kestrel::installedSampleFolder().string();
    if (name.empty() || !holdsTemplateFiles(name))
        return std::nullopt;
    return name;
}

std::string EditorApp::startFolder(Platform& platform, const std::optional<std::string>& flag)
{
    EditorSettings settings;
    // An installed editor that remembers nothing yet starts on the sample
    // data installed with it, so that the menu entry opens a working editor.
    std::optional<std::string> remembered = settings.gameFolder();
    if (!remembered)
        remembered = installedSampleFolder();
    std::string current = fileNameFromQString(QDir::currentPath());
#ifdef _WIN32
    // Installed beside the game, the editor's own folder is the game folder,
    // also when a Start-menu entry or a double-clicked ".org" file starts it
    // in another folder.
    if (!holdsTemplateFiles(current)) {
        std::string beside = fileNameFromQString(QCoreApplication::applicationDirPath());
        if (holdsTemplateFiles(beside))
            current = std::move(beside);
    }
#endif
    const GameFolderChoice choice = chooseGameFolder(
        flag, current, remembered,
        [&platform](const std::string& without) { return askForGameFolder(platform, nullptr, without); });
    // Only a folder with game data is worth coming back to.
    if (choice.remember() && holdsTemplateFiles(choice.folder))
        settings.setGameFolder(choice.folder);
    return choice.folder;
}

std::unique_ptr<EditorFrame> EditorApp::makeMainWindow(const std::string& startupFileName)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kRegistryKey));
    auto frame = std::make_unique<EditorFrame>(platform_, startupFileName, dataFolder_, seeding_);
    frame->showAsLeft();
    return frame;
}

std::unique_ptr<EditorFrame> EditorApp::createMainWindow()
{
    // Before the start-up file is read, since it may be the one to restore.
    offerLeftoverBackups(platform_);
    return makeMainWindow(commandLine_.startupFileName);
}

void EditorApp::offerLeftoverBackups(Platform& platform)
{
    for (const LeftoverBackup& leftover : leftoverBackups()) {
        const std::string target = leftover.target.string();
        const MessageAnswer answer = platform.messageBox(
            nullptr,
            "Saving " + target
                + " was interrupted, so the file may be incomplete. Its earlier content was kept.\n\n"
                  "Restore it now? No discards the earlier content; Cancel asks again at the next start.",
            kInterruptedSaveTitle, MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == MessageAnswer::Yes && !restoreLeftoverBackup(leftover)) {
            platform.messageBox(
                nullptr, target + " could not be restored. Its earlier content stays in " + leftover.file.string(),
                kInterruptedSaveTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        } else if (answer == MessageAnswer::No) {
            discardLeftoverBackup(leftover);
        }
    }
}

void EditorApp::switchGameFolder(const std::string& folder)
{
    dataFolder_ = folder;
    std::unique_ptr<EditorFrame> old = std::move(frame_);
    old->saveWindowSettings();
    frame_ = makeMainWindow({});
    QObject::connect(frame_.get(), &EditorFrame::gameFolderChosen, frame_.get(),
                     [this](const std::string& chosen) { switchGameFolder(chosen); });
    // The old window is inside its own command: it goes once that has ended.
    old->hide();
    old.release()->deleteLater();
}

void EditorApp::exitInstance()
{
    if (!commandLine_.relaunch)
        return;
    WaitCursor wait;
    platform_.startProcess(kGameProgram, {kGameSwitch});
}

int EditorApp::run()
{
    int status = 0;
    frame_ = createMainWindow();
    QObject::connect(frame_.get(), &EditorFrame::gameFolderChosen, frame_.get(),
                     [this](const std::string& chosen) { switchGameFolder(chosen); });
    status = QApplication::exec();
    frame_.reset();
    exitInstance();
    return status;
}

} // namespace kestrel::ui
