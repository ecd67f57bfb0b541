/*
 * Ties the reload command, the watch setting, the changed-files bar and the problem count to one
 * frame. The constructor builds these, records the template files as loaded_, and starts watching
 * if the setting is on. A watcher signal restarts the settle timer, and its timeout runs
 * checkForChanges, which compares a fresh templateFiles list with loaded_ and shows the bar when
 * they differ. reload, from F5 or the bar, reads the workspace anew inside the Available tree's
 * reload, refreshes the Created tree and the commands, resets loaded_ and the watched paths, then
 * refreshes the problems panel and count.
 */
#include "ui/GameFolderReload.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CreatedTree.h"
#include "ui/EditorFrame.h"
#include "ui/EditorSettings.h"
#include "ui/Platform.h"
#include "ui/ProblemsDock.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Latin1.h"

#include "builder/TemplateProblems.h"
#include "builder/Workspace.h"
#include "templates/TemplateDatabase.h"

#include <QAction>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <system_error>

namespace kestrel::ui {

// The frame is the QObject parent, so this object lives and dies with the window; the bar and the
// count button are made without a parent and get one when placed in the central layout and the
// status bar.
GameFolderReload::GameFolderReload(EditorFrame& frame, Platform& platform, ProblemsDock& problems)
    : QObject(&frame),
      frame_(frame),
      platform_(platform),
      problems_(problems),
      reload_(new QAction(QStringLiteral("&Reload Game Folder"), this)),
      watch_(new QAction(QStringLiteral("&Notice Changed Template Files"), this)),
      bar_(new QWidget),
      count_(new QToolButton),
      settle_(new QTimer(this))
{
    reload_->setShortcut(QKeySequence(Qt::Key_F5));
    reload_->setStatusTip(QStringLiteral("Read the template files and name lists of the game folder again"));
    connect(reload_, &QAction::triggered, this, &GameFolderReload::reload);
    watch_->setCheckable(true);
    watch_->setStatusTip(QStringLiteral("Offer to reload when the template files of the game folder change"));
    // The action starts from the stored setting; toggling it stores the new value and starts or
    // stops the watcher at once.
    watch_->setChecked(frame_.settings().watchTemplateFiles());
    connect(watch_, &QAction::toggled, this, [this](bool watch) {
        frame_.settings().setWatchTemplateFiles(watch);
        setWatching(watch);
    });

    // The bar stands between the toolbar and the trees, hidden until a
    // change is noticed; it waits for an answer without stopping the work.
    bar_->setObjectName(QStringLiteral("ChangedFilesBar"));
    bar_->setAutoFillBackground(true);
    bar_->setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QHBoxLayout(bar_);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* text = new QLabel(QString::fromLatin1(kChangedText));
    text->setForegroundRole(QPalette::ToolTipText);
    auto* reloadButton = new QPushButton(QStringLiteral("Reload"));
    reloadButton->setObjectName(QStringLiteral("ReloadButton"));
    auto* dismissButton = new QPushButton(QStringLiteral("Not Now"));
    dismissButton->setObjectName(QStringLiteral("DismissButton"));
    layout->addWidget(text, 1);
    layout->addWidget(reloadButton);
    layout->addWidget(dismissButton);
    connect(reloadButton, &QPushButton::clicked, this, &GameFolderReload::reload);
    connect(dismissButton, &QPushButton::clicked, this, [this] {
        // Until the files change again.
        loaded_ = templateFiles();
        bar_->hide();
    });
    bar_->hide();
    // Index 1 puts the bar after the first item of the central widget's vertical layout.
    if (auto* central = qobject_cast<QVBoxLayout*>(frame_.centralWidget()->layout()))
        central->insertWidget(1, bar_);

    count_->setObjectName(QStringLiteral("ProblemCount"));
    count_->setAutoRaise(true);
    count_->setToolTip(QStringLiteral("Show the Template Problems panel"));
    count_->hide();
    frame_.statusBar()->addPermanentWidget(count_);
    connect(count_, &QToolButton::clicked, this, [this] {
        problems_.show();
        problems_.raise();
    });

    connect(&problems_, &ProblemsDock::templateChosen, this, [this](int level, std::uint32_t referenceNumber) {
        // When the database has no such template, or the tree does not list it, the status bar
        // says so instead.
        if (const UnitTemplate* t = frame_.database().find(level, referenceNumber)) {
            if (frame_.availableTree().selectTemplate(*t))
                return;
        }
        frame_.showStatusMessage("The Available tree does not list this template at the filter date");
    });

    settle_->setSingleShot(true);
    // Single-shot and restarted by every watcher signal: changes at 0, 100 and 250 ms lead to one
    // check at 550 ms.
    settle_->setInterval(kSettleMilliseconds);
    connect(settle_, &QTimer::timeout, this, &GameFolderReload::checkForChanges);

    // These are the files as the frame's load found them. This must come before setWatching, since
    // watchFiles watches exactly these files.
    loaded_ = templateFiles();
    setWatching(watch_->isChecked());
    // The count is set now, but the panel is not opened here; the deferred call below opens it.
    showProblems(false);
    // Opened once the window is shown, after the docks were put back as
    // they were left.
    QTimer::singleShot(0, this, [this] {
        if (!problems_.problems().empty())
            problems_.show();
    });
}

GameFolderReload::~GameFolderReload() = default;

std::vector<GameFolderReload::FileState> GameFolderReload::templateFiles() const
{
    std::vector<FileState> files;
    const std::filesystem::path& folder = frame_.gameFolder();
    // Every level and every number from -1 to kNationCount - 1 is tried in the same order each
    // time, so two lists are equal only when the same files exist with the same size and time.
    for (UnitLevel level = 0; level < kLevelCount; ++level) {
        for (int number = -1; number < kNationCount; ++number) {
            std::string name = templateFileName(level, number);
            std::error_code error;
            const std::filesystem::path path = folder / name;
            // The error_code forms never throw; a name that is missing, or that is no regular
            // file, is skipped.
            if (!std::filesystem::is_regular_file(path, error))
                continue;
            FileState state;
            state.size = std::filesystem::file_size(path, error);
            state.changed = std::filesystem::last_write_time(path, error);
            state.name = std::move(name);
            files.push_back(std::move(state));
        }
    }
    return files;
}

void GameFolderReload::setWatching(bool watch)
{
    // Deleting the old watcher also ends its connections, so a toggle never leaves two watchers
    // feeding the timer.
    delete watcher_;
    watcher_ = nullptr;
    if (!watch) {
        // A pending check is dropped and the bar taken down, so nothing offers a reload while
        // watching is off.
        settle_->stop();
        bar_->hide();
        return;
    }
    watcher_ = new QFileSystemWatcher(this);
    // The folder tells of files added, removed or replaced (as editors save);
    // each file of changes made in place.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
    watchFiles();
}

void GameFolderReload::watchFiles()
{
    if (watcher_ == nullptr)
        return;
    // The file paths are cleared and added again from loaded_, so after a reload, files that
    // disappeared stop being watched and new ones start; the folder path is added once and kept.
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    const std::filesystem::path& folder = frame_.gameFolder();
    if (watcher_->directories().isEmpty())
        watcher_->addPath(fileNameToQString(folder.string()));
    QStringList files;
    for (const FileState& file : loaded_)
        files.push_back(fileNameToQString((folder / file.name).string()));
    if (!files.isEmpty())
        watcher_->addPaths(files);
}

void GameFolderReload::checkForChanges()
{
    // A timeout left over from before the setting was turned off does nothing.
    if (!watch_->isChecked())
        return;
    if (templateFiles() != loaded_)
        bar_->show();
    // A file replaced by a new one is watched anew.
    watchFiles();
}

void GameFolderReload::reload()
{
    std::optional<std::string> fatal;
    {
        const WaitCursor wait;
        Workspace& workspace = frame_.workspace();
        // This is taken before the files are read, so a file changed during the load differs from
        // loaded_ and brings the bar back later.
        loaded_ = templateFiles();
        // The tree's reload wraps the workspace load so that it can keep its selection. fatal is
        // set inside it and reported only after the wait cursor is gone at the end of the block.
        frame_.availableTree().reload([&] {
            fatal = workspace.loadTemplates();
            workspace.loadNameLists();
        });
        frame_.createdTree().refreshTemplates();
        frame_.updateCommandStates();
        bar_->hide();
        watchFiles();
    }
    showProblems(true);
    frame_.showStatusMessage("Game folder reloaded: " + std::to_string(frame_.database().size()) + " templates");
    if (fatal)
        platform_.messageBox(&frame_, *fatal, "Data Error", MessageButtons::Ok, MessageIcon::Exclamation);
}

void GameFolderReload::showProblems(bool openIfAny)
{
    std::error_code error;
    // The panel gets an absolute folder when one can be formed; on error the folder goes in as
    // given.
    std::filesystem::path folder = std::filesystem::absolute(frame_.gameFolder(), error);
    if (error)
        folder = frame_.gameFolder();
    problems_.setProblems(templateProblems(frame_.workspace().problems(), frame_.availableTree().treeModel().catalog()),
                          folder);
    const std::size_t count = problems_.problems().size();
    // One problem reads "1 template problem" and three read "3 template problems"; with none, the
    // button is hidden.
    count_->setText(QString::number(count)
                    + (count == 1 ? QStringLiteral(" template problem") : QStringLiteral(" template problems")));
    count_->setVisible(count > 0);
    if (count > 0 && openIfAny)
        problems_.show();
}

} // namespace kestrel::ui
