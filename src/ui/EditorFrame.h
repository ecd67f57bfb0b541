// The editor's main window: the document frame with the menu bar, the
// toolbar with the date filter, the status bar and the two trees side by
// side. It owns the template database, the document, the name lists and the
// filter date, and routes every command to its handler.
#pragma once

#include "ui/CommandIds.h"
#include "ui/DocumentFrame.h"
#include "ui/EditCommandsHost.h"

#include "builder/RandomSource.h"
#include "templates/DomainCodes.h"

#include <QDeadlineTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenu;
class QSplitter;
class QTreeView;

namespace kestrel {
class CreatedList;
class NameCatalog;
class TemplateDatabase;
class Workspace;
} // namespace kestrel

namespace kestrel::ui {

class AvailableTree;
class ChartDock;
class ChartExports;
class CommandActions;
class CommandToolBar;
class CreatedTree;
class DialogService;
class DetailsDock;
class DocumentUndoStack;
class EditCommands;
class EditorSettings;
class GameFolderReload;
class Navigation;
class ProblemsDock;
class RecentFilesMenu;

class EditorFrame : public DocumentFrame, private EditCommandsHost {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Kestrelmoor Organization Editor";
    static constexpr const char* kOrgFilter = "Org Files (*.org)|*.org|";
    // The window's size when it is not maximized and none was saved.
    static constexpr int kDefaultWidth = 1000;
    static constexpr int kDefaultHeight = 700;
    // How long a command's message stays in the status bar.
    static constexpr int kStatusMessageMilliseconds = 5000;

    // Creates the window and brings up the editor in start-up order: bars,
    // trees, the template database of the data folder (its first fatal error
    // in a "Data Error" box), the Available tree, the Created tree's root, the
    // name lists, the menu. The startup file is opened once the window has
    // first been shown. Every random source of the builds is seeded as
    // `seeding` says: from the clock, or with a fixed seed for repeatable runs.
    EditorFrame(Platform& platform, std::string startupFileName, const std::filesystem::path& dataFolder = ".",
                Seeding seeding = Seeding::fromClock(), QWidget* parent = nullptr);
    ~EditorFrame() override;

    Workspace& workspace() const { return *workspace_; }
    const TemplateDatabase& database() const;
    CreatedList& document() const;
    NameCatalog& names() const;
    MonthYear filterDate() const;
    const std::string& startupFileName() const { return startupFileName_; }

    CommandActions& actions() const { return *actions_; }
    CommandToolBar& toolBar() const { return *toolBar_; }
    AvailableTree& availableTree() const { return *availableTree_; }
    CreatedTree& createdTree() const { return *createdTree_; }
    EditCommands& editCommands() const { return *editCommands_; }
    // The document's history: every change of the document goes through it.
    DocumentUndoStack& history() const { return *history_; }
    Navigation& navigation() const { return *navigation_; }
    DetailsDock& detailsDock() const { return *detailsDock_; }
    ChartDock& chartDock() const { return *chartDock_; }
    ChartExports& chartExports() const { return *chartExports_; }
    // The Template Problems panel and Reload Game Folder.
    ProblemsDock& problemsDock() const { return *problemsDock_; }
    GameFolderReload& gameFolderReload() const { return *reload_; }

    // The morale, command, description and choice dialogs; the real ones
    // unless a test put its own in their place.
    DialogService& dialogs() const;
    void setDialogService(DialogService& dialogs);

    // Shows the window as it was left in the last run (geometry, docks, the
    // divider); at the first start maximized, over a window of the default
    // size. The Available tree gets the focus.
    void showAsLeft();
    // Keeps the window's geometry, docks and divider in the settings.
    void saveWindowSettings();
    // The folder the templates were loaded from.
    const std::filesystem::path& gameFolder() const;

    void onFileAppend();
    // File > Game Folder: asks for a folder that holds template files, then
    // (after the save question) hands it on with gameFolderChosen.
    void onGameFolder();
    // A file of the recent-files list: the save question, then Open. A file
    // that cannot be read leaves the list.
    void openRecentFile(const std::string& fileName);
    // Reads the file named on the command line into the document. A file
    // that reads only in part is still shown under its name, but the first
    // Save over it asks first.
    void openStartupFile();
    // The user picked a month or a year in the toolbar.
    void onMonthChosen();
    void onYearChosen();

    // Shows the document's date in the selectors and both trees, and the
    // title, after `change` (if any) has replaced the document's content.
    void showDocument(const std::function<void()>& change = {});
    void updateTitle() override;
    void refreshAvailableTree();
    // Shows the document anew in the Created tree, after `change` (if any)
    // has replaced or extended the document's content.
    void rebuildCreatedTree(const std::function<void()>& change = {});
    // Enables the Add commands for a template selected in the Available tree
    // and the edit commands for a created item selected in the Created tree.
    void updateCommandStates();
    // Shows the document's date in the selectors and the Available tree, as
    // the filter date.
    void showDocumentDate();
    // A text in the status bar for a few seconds, with the information beep.
    void showStatusMessage(const std::string& text) override;

    EditorSettings& settings() const { return *settings_; }
    RecentFilesMenu& recentFilesMenu() const { return *recentFiles_; }
    QSplitter& divider() const { return *splitter_; }

signals:
    // The user chose another game folder: the application opens a new
    // window on it in place of this one.
    void gameFolderChosen(const std::string& folder);

protected:
    void newDocument() override;
    bool readDocument(std::istream& in) override;
    bool writeDocument(std::ostream& out) override;
    bool confirmSave(const std::string& fileName) override;
    void documentSaved() override;
    void fillOpenDialogParams(FileDialogParams& params) override;
    void fillSaveDialogParams(FileDialogParams& params) override;
    void fileChosen(FileDialogKind kind, const std::string& fileName) override;
    void fileUsed(const std::string& fileName) override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createBars();
    void createTrees();
    void loadData();
    QWidget* dialogOwner() override { return this; }
    void documentEdited() override;
    void createHistory();
    // A change of the document's date through the history.
    void changeDate(MonthYear date);
    void onCommand(CommandId id);
    void showContextMenu(QTreeView& tree, const QPoint& position);
    void addFileMenuEntries();
    // The Template Problems panel and Reload Game Folder, with their entries
    // in the File and View menus.
    void createReload(QMenu& view);

    std::string startupFileName_;
    std::unique_ptr<EditorSettings> settings_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<DialogService> ownDialogs_;
    std::unique_ptr<EditCommands> editCommands_;
    bool startupFileOpened_ = false;
    // The startup file when it could be read only in part and has not been
    // saved over since.
    std::string partlyReadFile_;

    CommandActions* actions_ = nullptr;
    CommandToolBar* toolBar_ = nullptr;
    AvailableTree* availableTree_ = nullptr;
    CreatedTree* createdTree_ = nullptr;
    DocumentUndoStack* history_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    Navigation* navigation_ = nullptr;
    DetailsDock* detailsDock_ = nullptr;
    ChartDock* chartDock_ = nullptr;
    ChartExports* chartExports_ = nullptr;
    ProblemsDock* problemsDock_ = nullptr;
    GameFolderReload* reload_ = nullptr;
    QSplitter* splitter_ = nullptr;
    RecentFilesMenu* recentFiles_ = nullptr;
    // The last command's status message and when it goes; the prompts of the
    // menus do not wipe it out before.
    QString statusMessage_;
    QDeadlineTimer statusMessageDeadline_;
};

} // namespace kestrel::ui
