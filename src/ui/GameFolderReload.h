// Reload Game Folder (F5) and what goes with it: the template files and name
// lists of the game folder are read anew while the document and its history
// stay; the trees follow (the Available tree's selection kept where its
// template still exists), and so does the Template Problems panel, which
// opens by itself when a load reported problems, their count in the status
// bar. While the setting is on, a change of the folder's template files
// shows a bar over the trees that offers the reload.
#pragma once

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QTimer;
class QToolButton;
class QWidget;

namespace kestrel::ui {

class EditorFrame;
class Platform;
class ProblemsDock;

class GameFolderReload : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kChangedText = "The template files of the game folder have changed.";
    // How long after a change of the folder it is looked at: an editor that
    // saves a file in several steps is done by then.
    static constexpr int kSettleMilliseconds = 300;

    // The frame's trees, workspace and settings must be made; the panel is
    // the frame's. Shows the problems of the load that made the frame.
    GameFolderReload(EditorFrame& frame, Platform& platform, ProblemsDock& problems);
    ~GameFolderReload() override;

    // F5: the reload. Checkable: whether changed files are noticed.
    QAction& reloadAction() const { return *reload_; }
    QAction& watchAction() const { return *watch_; }
    // The bar that offers the reload, and the status bar's problem count.
    QWidget& changedBar() const { return *bar_; }
    QToolButton& countButton() const { return *count_; }

    // Reads the template files and name lists of the game folder again.
    void reload();
    // Fills the panel with the problems of the last load and the Available
    // tree's reports at the filter date, and shows their count; opens the
    // panel when there are any and `openIfAny`.
    void showProblems(bool openIfAny);
    // Compares the folder's template files with those of the last load and
    // shows the bar when they differ (the watcher's signals come here).
    void checkForChanges();

private:
    struct FileState {
        std::string name;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;

        bool operator==(const FileState&) const = default;
    };
    // The name, size and change time of every template file the folder has.
    std::vector<FileState> templateFiles() const;
    void watchFiles();
    void setWatching(bool watch);

    EditorFrame& frame_;
    Platform& platform_;
    ProblemsDock& problems_;
    QAction* reload_;
    QAction* watch_;
    QWidget* bar_;
    QToolButton* count_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_;
    std::vector<FileState> loaded_;
};

} // namespace kestrel::ui
