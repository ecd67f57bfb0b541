// The main window's files and desktop ties: the document's reading and
// writing, the file dialogs with their remembered folders, the recent files,
// the game folder, and the window's geometry kept from run to run.
#include "ui/EditorFrame.h"

#include "ui/AvailableTree.h"
#include "ui/CommandActions.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DocumentUndoStack.h"
#include "ui/EditorSettings.h"
#include "ui/RecentFilesMenu.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Latin1.h"

#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "model/DocumentChange.h"
#include "model/DocumentFile.h"
#include "model/FileMessages.h"
#include "templates/GameFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>

#include <algorithm>
#include <istream>
#include <ostream>

namespace kestrel::ui {

// Before Exit: the recently used files and the game folder.
void EditorFrame::addFileMenuEntries()
{
    // The File menu is the menu bar's first menu.
    QMenu* file = menuBar()->actions().constFirst()->menu();
    QAction* exit = actions_->action(CommandId::FileExit);
    recentFiles_ = new RecentFilesMenu(*settings_, file);
    connect(recentFiles_, &RecentFilesMenu::fileChosen, this, &EditorFrame::openRecentFile);
    auto* gameFolder = new QAction(QStringLiteral("&Game Folder..."), this);
    // createReload finds this entry by its object name.
    gameFolder->setObjectName(QStringLiteral("GameFolderAction"));
    gameFolder->setStatusTip(QStringLiteral("Choose the folder that holds the game's template files"));
    connect(gameFolder, &QAction::triggered, this, &EditorFrame::onGameFolder);
    file->insertSeparator(exit);
    file->insertMenu(exit, recentFiles_);
    file->insertAction(exit, gameFolder);
    // Each entry goes in just before Exit, so the menu ends with: separator, recent files, Game
    // Folder..., separator, Exit.
    file->insertSeparator(exit);
}

void EditorFrame::showAsLeft()
{
    const QByteArray geometry = settings_->windowGeometry();
    // A missing or unreadable geometry is treated as the first start.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        // Leaving the maximized state then gives a window of a useful size.
        resize(kDefaultWidth, kDefaultHeight);
        if (const QScreen* screen = this->screen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        showMaximized();
    } else {
        // The docks' state is restored only along with a valid geometry.
        restoreState(settings_->windowState());
        show();
    }
    availableTree_->setFocus(Qt::OtherFocusReason);
}

void EditorFrame::saveWindowSettings()
{
    // The divider's state is saved with the window's, and sync writes them all at once.
    settings_->setWindow(saveGeometry(), saveState(), splitter_->saveState());
    settings_->sync();
}

const std::filesystem::path& EditorFrame::gameFolder() const
{
    return workspace_->folder();
}

void EditorFrame::newDocument()
{
    WaitCursor wait;
    // A new document no longer comes from a partly read file, so saving asks nothing.
    partlyReadFile_.clear();
    showDocument([this] { document().clear(); });
    // The history is cleared so undo cannot reach the replaced document.
    history_->clear();
    availableTree_->setFocus(Qt::OtherFocusReason);
}

// The file is read into a new document, which replaces the shown one only
// when it was read completely.
bool EditorFrame::readDocument(std::istream& in)
{
    WaitCursor wait;
    CreatedList read;
    // On failure the shown document stays untouched. The false result leaves the report to
    // DocumentFrame.
    if (!read.read(in))
        return false;
    partlyReadFile_.clear();
    // The swap gives the document the content that was read. The old content ends up in `read` and
    // is destroyed on return, after the tree has been rebuilt.
    showDocument([this, &read] { document().swap(read); });
    history_->clear();
    availableTree_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool EditorFrame::writeDocument(std::ostream& out)
{
    document().write(out);
    // A failed write leaves the stream false, and that is the result.
    return static_cast<bool>(out);
}

bool EditorFrame::confirmSave(const std::string& fileName)
{
    if (partlyReadFile_.empty())
        return true;
    // The same file may be reached by another name (Save As of it).
    std::error_code error;
    // With an error_code, equivalent does not throw; when it fails it gives false, so the save is
    // not questioned. For example, Save As to copy.org while main.org is the partly read file asks
    // nothing.
    if (fileName != partlyReadFile_ && !std::filesystem::equivalent(fileName, partlyReadFile_, error))
        return true;
    const MessageAnswer answer =
        showMessage(fileName + " could not be read completely. Saving replaces it with what was read. Save anyway?",
                    "Incomplete File", MessageButtons::YesNo, MessageIcon::Exclamation);
    // Repainted so the dialog's area is redrawn before the save writes.
    repaint();
    if (answer != MessageAnswer::Yes)
        return false;
    // Cleared after Yes, so later saves over the file do not ask again.
    partlyReadFile_.clear();
    return true;
}

void EditorFrame::fillOpenDialogParams(FileDialogParams& params)
{
    params.flags = FileDialogParams::kFileMustExist;
    params.filter = kOrgFilter;
    params.defaultExtension = "org";
    params.initialFileName = "*.org";
    params.title = "Open";
    params.folder = settings_->lastFolder(EditorSettings::FileDialog::Open);
}

void EditorFrame::fillSaveDialogParams(FileDialogParams& params)
{
    params.flags = FileDialogParams::kOverwritePrompt;
    params.filter = kOrgFilter;
    params.defaultExtension = "org";
    params.initialFileName = "main.org";
    params.title = "Save As";
    params.folder = settings_->lastFolder(EditorSettings::FileDialog::SaveAs);
}

void EditorFrame::fileChosen(FileDialogKind kind, const std::string& fileName)
{
    // Open and Save As each remember their own folder.
    settings_->setLastFile(
        kind == FileDialogKind::Open ? EditorSettings::FileDialog::Open : EditorSettings::FileDialog::SaveAs, fileName);
}

void EditorFrame::fileUsed(const std::string& fileName)
{
    settings_->addRecentFile(fileName);
}

void EditorFrame::openRecentFile(const std::string& fileName)
{
    if (!querySave())
        return;
    const std::string titleName = fileNameFromQString(QFileInfo(fileNameToQString(fileName)).fileName());
    std::error_code error;
    // The entry is dropped only when reading failed and the file no longer exists. A file that
    // exists but failed to read stays in the list.
    if (!readFile(fileName, titleName) && !std::filesystem::exists(fileName, error))
        settings_->removeRecentFile(fileName);
}

void EditorFrame::onGameFolder()
{
    // The chooser starts at the folder the templates came from.
    const std::optional<std::string> chosen = platform().chooseFolder(this, "Game Folder",
                                                                      workspace_->folder().string());
    if (!chosen)
        return;
    // Checked before the save question, so a folder without template files costs no save prompt.
    if (!holdsTemplateFiles(*chosen)) {
        showMessage("No game data in " + *chosen, "Game Folder");
        return;
    }
    if (!querySave())
        return;
    // The folder is remembered before the signal, on which the application replaces this window.
    settings_->setGameFolder(*chosen);
    emit gameFolderChosen(*chosen);
}

void EditorFrame::onFileAppend()
{
    FileDialogParams params;
    params.flags = FileDialogParams::kFileMustExist;
    params.filter = kOrgFilter;
    params.defaultExtension = "org";
    params.title = "Append";
    params.folder = settings_->lastFolder(EditorSettings::FileDialog::Append);
    const std::optional<std::string> chosen = platform().chooseFile(this, FileDialogKind::Open, params);
    if (!chosen)
        return;
    // Only a file read completely is appended, as one step of the history;
    // its items get the document's next serial numbers.
    const FileResult result = appendDocumentFile(*chosen, document(), [this](std::unique_ptr<DocumentChange> change) {
        WaitCursor wait;
        createdTree_->treeModel().perform(std::move(change));
    });
    if (result == FileResult::CannotOpen) {
        // A file that cannot be opened gets its own message, with no icon.
        showFileMessage(kErrorOpeningFileText, kOpenErrorTitle, *chosen, result, MessageIcon::None);
        return;
    }
    if (result != FileResult::Done) {
        showFileMessage(readFailureMessage(result), kAppendErrorTitle, *chosen, result);
        return;
    }
    // Only a successful append remembers its folder.
    settings_->setLastFile(EditorSettings::FileDialog::Append, *chosen);
    updateCommandStates();
}

void EditorFrame::openStartupFile()
{
    // The name is set before reading, so even a partly read file shows under it.
    setFileName(startupFileName_, fileNameFromQString(QFileInfo(fileNameToQString(startupFileName_)).fileName()));
    removeStaleSaveFiles(startupFileName_, std::filesystem::file_time_type::clock::now());
    CreatedList read;
    FileResult result = FileResult::CannotOpen;
    {
        // Scoped, so the wait cursor is gone before any message box appears.
        WaitCursor wait;
        result = readDocumentFile(startupFileName_, read);
        // What was read of a broken file is shown, under the file's name.
        if (result != FileResult::CannotOpen && result != FileResult::TooLarge) {
            showDocument([this, &read] { document().swap(read); });
            history_->clear();
        }
    }
    if (result == FileResult::CannotOpen || result == FileResult::TooLarge) {
        showFileMessage(result == FileResult::CannotOpen ? kErrorOpeningFileText : kFileTooLargeText, kOpenErrorTitle,
                        startupFileName_, result);
        return;
    }
    if (result != FileResult::Done) {
        // This makes confirmSave ask before the first save over this file.
        partlyReadFile_ = startupFileName_;
        showFileMessage(kErrorReadingMapFileText, kFileReadErrorTitle, startupFileName_, result);
        return;
    }
    // Only a completely read file enters the recent-files list.
    fileUsed(startupFileName_);
    availableTree_->setFocus(Qt::OtherFocusReason);
}

void EditorFrame::closeEvent(QCloseEvent* event)
{
    // The base class runs the save question. The geometry is kept only when the close goes ahead.
    DocumentFrame::closeEvent(event);
    if (event->isAccepted())
        saveWindowSettings();
}

bool EditorFrame::event(QEvent* event)
{
    // The empty prompt sent when the pointer leaves a menu entry would wipe
    // a command's message out before its time.
    if (event->type() == QEvent::StatusTip && !statusMessage_.isEmpty()) {
        // Once the deadline has passed, the message is forgotten and the tip is handled as usual.
        if (statusMessageDeadline_.hasExpired()) {
            statusMessage_.clear();
        } else if (static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
            statusBar()->showMessage(statusMessage_, static_cast<int>(statusMessageDeadline_.remainingTime()));
            return true;
        }
    }
    return DocumentFrame::event(event);
}

} // namespace kestrel::ui
