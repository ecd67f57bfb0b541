/*
 * Builds the editor's main window and ties its parts together. The constructor works in a fixed
 * order: the Workspace loads the templates, the trees are made over its database and document, and
 * then come EditCommands, the undo history, the menus, the chart exports and the reload panel,
 * each needing what came before. Commands from CommandActions arrive in onCommand, which runs the
 * file and help commands here and hands the rest to EditCommands. Every document edit goes from
 * the Created tree model's change sink into the DocumentUndoStack. The stack's clean state drives
 * the modified flag, and its index changes refresh which commands are enabled.
 */
#include "ui/EditorFrame.h"

#include "ui/About.h"
#include "ui/Artwork.h"
#include "ui/AvailableTree.h"
#include "ui/CommandActions.h"
#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DetailsDock.h"
#include "ui/DialogService.h"
#include "ui/DocumentUndoStack.h"
#include "ui/EditCommands.h"
#include "ui/EditorSettings.h"
#include "ui/GameFolderReload.h"
#include "ui/Navigation.h"
#include "ui/ProblemsDock.h"
#include "ui/WaitCursor.h"
#include "ui/chart/ChartCanvas.h"
#include "ui/chart/ChartDock.h"
#include "ui/chart/ChartExports.h"
#include "ui/dialogs/Latin1.h"

#include "builder/Workspace.h"
#include "chart/UnitSymbols.h"
#include "model/CreatedList.h"
#include "model/DocumentChange.h"
#include "model/DocumentFile.h"
#include "templates/GameFolder.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrel::ui {

EditorFrame::EditorFrame(Platform& platform, std::string startupFileName, const std::filesystem::path& dataFolder,
                         Seeding seeding, QWidget* parent)
    : DocumentFrame(platform, {}, parent),
      startupFileName_(std::move(startupFileName)),
      settings_(std::make_unique<EditorSettings>()),
      workspace_(std::make_unique<Workspace>(dataFolder, seeding)),
      ownDialogs_(std::make_unique<QtDialogService>(platform))
{
    // Qualified, though inside the constructor a virtual call reaches only this class's version
    // anyway.
    EditorFrame::updateTitle();
    setWindowIcon(programIcon());
    // Parented to the window, so Qt deletes it with the window.
    actions_ = new CommandActions(this);
    connect(actions_, &CommandActions::commandTriggered, this, &EditorFrame::onCommand);
    // The toolbar must exist before createTrees puts it into the central layout.
    createBars();
    // The templates load before createTrees, because the trees are built over the loaded database.
    loadData();
    createTrees();
    workspace_->loadNameLists();
    EditCommandsHost& host = *this;
    // The private EditCommandsHost base is bound here, inside a member, where the conversion to it
    // is allowed. EditCommands needs both trees, so it comes after createTrees.
    editCommands_ = std::make_unique<EditCommands>(*workspace_, *availableTree_, *createdTree_, *ownDialogs_, platform,
                                                   host);
    // The undo and redo actions must exist before fillMenuBar receives them on the next line.
    createHistory();
    actions_->fillMenuBar(*menuBar(), {undoAction_, redoAction_});
    // ChartExports needs the chart dock made in createTrees.
    chartExports_ = new ChartExports(this, platform, *createdTree_, document(), *chartDock_);
    // The File menu is the menu bar's first menu, and the export entries are placed relative to
    // Exit.
    chartExports_->fillFileMenu(*menuBar()->actions().constFirst()->menu(), actions_->action(CommandId::FileExit));
    chartDock_->addContextActions(chartExports_->chartActions());
    // The View menu stands before the Help menu, the last one.
    auto* view = new QMenu(QStringLiteral("&View"), menuBar());
    navigation_->fillMenu(*view);
    view->addSeparator();
    view->addAction(detailsDock_->toggleViewAction());
    view->addAction(chartDock_->toggleViewAction());
    // insertMenu puts View before the last action, which is the Help menu.
    menuBar()->insertMenu(menuBar()->actions().constLast(), view);
    // This must run before createReload, which looks up the Game Folder entry by its object name.
    addFileMenuEntries();
    createReload(*view);
    // This sets the first enabled state of the commands, with nothing selected yet.
    updateCommandStates();
    // The keys act on the Available tree first, whichever way the window is shown.
    availableTree_->setFocus(Qt::OtherFocusReason);
}

// The trees show the document and the templates, so they go first: a label
// editor still open commits its text as it closes.
EditorFrame::~EditorFrame()
{
    // The history goes first, without telling the window: its changes hold
    // items that the trees may still show.
    history_->disconnect(this);
    // The sink calls into history_, so it is cut before history_ is deleted on the next line.
    createdTree_->treeModel().setChangeSink({});
    delete history_;
    // Members such as workspace_ are destroyed before the QWidget base deletes its children.
    // Without this, the trees would outlive the document and database they show.
    delete takeCentralWidget();
}

void EditorFrame::createReload(QMenu& view)
{
    problemsDock_ = new ProblemsDock(platform(), this);
    addDockWidget(Qt::BottomDockWidgetArea, problemsDock_);
    // The panel starts hidden; its View entry shows it.
    problemsDock_->hide();
    reload_ = new GameFolderReload(*this, platform(), *problemsDock_);
    // After Game Folder..., else before the last entry (Exit).
    QMenu* file = menuBar()->actions().constFirst()->menu();
    const QList<QAction*> entries = file->actions();
    // By default the entry goes before the last entry, Exit. If the loop finds Game Folder at
    // index i, it goes at i+1. If that index equals the size, entries.value returns null and
    // insertAction appends.
    qsizetype before = entries.size() - 1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i]->objectName() == QLatin1String("GameFolderAction"))
            before = i + 1;
    }
    file->insertAction(entries.value(before), &reload_->reloadAction());
    view.addSeparator();
    view.addAction(problemsDock_->toggleViewAction());
    view.addAction(&reload_->watchAction());
}

void EditorFrame::createBars()
{
    auto* ready = new QLabel(QStringLiteral("Ready"));
    // A stretch of 1 lets the label take the bar's free width.
    statusBar()->addWidget(ready, 1);
    // Placed in the central layout by createTrees, above the trees.
    toolBar_ = new CommandToolBar(*actions_);
    connect(toolBar_, &CommandToolBar::monthChosen, this, &EditorFrame::onMonthChosen);
    connect(toolBar_, &CommandToolBar::yearChosen, this, &EditorFrame::onYearChosen);
}

const TemplateDatabase& EditorFrame::database() const
{
    return workspace_->database();
}

CreatedList& EditorFrame::document() const
{
    return workspace_->document();
}

NameCatalog& EditorFrame::names() const
{
    return workspace_->names();
}

MonthYear EditorFrame::filterDate() const
{
    return workspace_->filterDate();
}

DialogService& EditorFrame::dialogs() const
{
    // Read from EditCommands, so a service swapped in by setDialogService is the one returned.
    return editCommands_->dialogs();
}

void EditorFrame::setDialogService(DialogService& dialogs)
{
    editCommands_->setDialogService(dialogs);
}

// The templates load before the trees are made; a fatal error is shown at
// once, and the editor goes on with what was loaded.
void EditorFrame::loadData()
{
    // loadTemplates gives back a message only for a fatal error. The templates loaded before it
    // are kept.
    if (const auto fatal = workspace_->loadTemplates())
        showMessage(*fatal, "Data Error");
    // Only one status message is shown: missing game data wins over the error-log line. A
    // symbol-rule problem in createTrees later replaces either one.
    if (!holdsTemplateFiles(workspace_->folder()))
        statusBar()->showMessage(QStringLiteral("No game data in ") + fileNameToQString(workspace_->folder().string()));
    else if (workspace_->errorLogElsewhere())
        statusBar()->showMessage(fileNameToQString(workspace_->errorLogLine()));
}

// The trees need the loaded database: the Available tree's nations are those
// that have templates.
void EditorFrame::createTrees()
{
    availableTree_ = new AvailableTree(database(), platform());
    createdTree_ = new CreatedTree(document(), database());
    // The chained assignment keeps the splitter both in the member and in a local.
    auto* splitter = splitter_ = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("TreeSplitter"));
    splitter->setChildrenCollapsible(false);
    navigation_ = new Navigation(this, *availableTree_, *createdTree_, document(),
                                 [this](const std::string& text) { showStatusMessage(text); });
    // The stored message is cleared too, so event() no longer brings it back.
    connect(navigation_, &Navigation::statusCleared, this, [this] {
        statusMessage_.clear();
        statusBar()->clearMessage();
    });
    splitter->addWidget(navigation_->availablePane());
    splitter->addWidget(navigation_->createdPane());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Equal stretch and sizes give even halves. The saved divider state on the next line overrides
    // them when there is one.
    splitter->setSizes({1, 1});
    splitter->restoreState(settings_->dividerState());

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    // No margins or spacing, so the toolbar and the trees fill the central widget edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    // The docks start hidden until a restored window state or their View entries show them.
    detailsDock_ = new DetailsDock(database(), *availableTree_, *createdTree_, this);
    addDockWidget(Qt::RightDockWidgetArea, detailsDock_);
    detailsDock_->hide();
    chartDock_ = new ChartDock(database(), *createdTree_, *navigation_, this);
    addDockWidget(Qt::BottomDockWidgetArea, chartDock_);
    chartDock_->hide();
    // The symbol rules of the game folder and the user's own come before the
    // shipped ones; a line that cannot be read is named in the status bar.
    std::vector<std::string> problems;
    chartDock_->canvas().setSymbolRules(
        chart::loadSymbolRules(workspace_->folder(), chart::userConfigFolder(), problems));
    // Only the first problem is shown, even when several lines could not be read.
    if (!problems.empty())
        statusBar()->showMessage(fileNameToQString(problems.front()));

    // Selection changes in either tree re-enable or disable the commands.
    connect(availableTree_, &AvailableTree::selectionStateChanged, this, &EditorFrame::updateCommandStates);
    connect(createdTree_, &CreatedTree::selectionStateChanged, this, &EditorFrame::updateCommandStates);
    connect(availableTree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(*availableTree_, position); });
    connect(createdTree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(*createdTree_, position); });
    // The Delete key triggers the same action as the menu, so it runs through onCommand.
    connect(createdTree_, &CreatedTree::deleteKeyPressed, actions_->action(CommandId::Delete), &QAction::trigger);
    // The model's QString message is converted to Latin-1 for showStatusMessage.
    connect(&createdTree_->treeModel(), &CreatedTreeModel::renameRefused, this,
            [this](const QString& message) { showStatusMessage(toLatin1(message)); });
}

// Every change of the document goes through the history, which the modified
// flag follows: undoing back to the saved state clears it.
void EditorFrame::createHistory()
{
    CreatedTreeModel& model = createdTree_->treeModel();
    history_ = new DocumentUndoStack(document(), model, this);
    // Each change the model performs is pushed onto the history and is not applied behind its
    // back.
    model.setChangeSink([this](std::unique_ptr<DocumentChange> change) { history_->pushChange(std::move(change)); });
    connect(history_, &QUndoStack::cleanChanged, this, [this](bool clean) { setModified(!clean); });
    // Undo and redo move the index. The modified flag is recomputed, and the commands are
    // refreshed because the tree's selection may have changed.
    connect(history_, &QUndoStack::indexChanged, this, [this] {
        setModified(!history_->isClean());
        updateCommandStates();
    });
    // After an undo or redo, the changed item is selected. A null subject or an item no longer in
    // the tree selects nothing.
    connect(history_, &DocumentUndoStack::changeReplayed, this, [this](CreatedUnit* subject) {
        const QModelIndex index = createdTree_->treeModel().indexOf(subject);
        if (subject != nullptr && index.isValid())
            createdTree_->selectCollapsed(index);
    });
    connect(&model, &CreatedTreeModel::documentDateChanged, this, &EditorFrame::showDocumentDate);
    // Paste depends on the clipboard, so any clipboard change re-evaluates it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditorFrame::updateCommandStates);

    undoAction_ = history_->createUndoAction(this, QStringLiteral("&Undo"));
    undoAction_->setShortcuts(QKeySequence::Undo);
    redoAction_ = history_->createRedoAction(this, QStringLiteral("&Redo"));
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Added to the window so their shortcuts work anywhere in it.
    addAction(undoAction_);
    addAction(redoAction_);
}

void EditorFrame::documentEdited()
{
    // The flag is recomputed from the history, so an edit that returns to the saved point counts
    // as unmodified.
    setModified(!history_->isClean());
}

void EditorFrame::documentSaved()
{
    // This marks the current history index as the saved point. cleanChanged then clears the
    // modified flag.
    history_->setClean();
}

void EditorFrame::showContextMenu(QTreeView& tree, const QPoint& position)
{
    // Refreshed first, so the menu's entries match the current selection and clipboard.
    updateCommandStates();
    const auto menu = &tree == availableTree_ ? actions_->availableTreeMenu(this) : actions_->createdTreeMenu(this);
    // Only the Created tree's menu gets the subtree expand and collapse entries.
    if (&tree == createdTree_) {
        menu->addSeparator();
        menu->addAction(navigation_->expandSubtreeAction());
        menu->addAction(navigation_->collapseSubtreeAction());
    }
    menu->exec(tree.viewport()->mapToGlobal(position));
}

void EditorFrame::onCommand(CommandId id)
{
    switch (id) {
    case CommandId::FileNew: onFileNew(); break;
    case CommandId::FileOpen: onFileOpen(); break;
    case CommandId::FileAppend: onFileAppend(); break;
    case CommandId::FileSave: onFileSave(); break;
    case CommandId::FileSaveAs: onFileSaveAs(); break;
    case CommandId::FileExit: onFileExit(); break;
    case CommandId::HelpContents: platform().showHelpContents(this); break;
    case CommandId::About: showAbout(platform(), this); break;
    // Every other command, such as Add, Cut or Paste, is run by EditCommands.
    default: editCommands_->run(id); break;
    }
}

void EditorFrame::updateCommandStates()
{
    actions_->setAddCommandsEnabled(availableTree_->hasAddableSelection());
    const bool editable = createdTree_->hasEditableSelection();
    actions_->setEditCommandsEnabled(editable);
    for (CommandId id : {CommandId::Cut, CommandId::Copy, CommandId::Duplicate})
        actions_->action(id)->setEnabled(editable);
    // Paste follows the clipboard alone, not the selection.
    actions_->action(CommandId::Paste)->setEnabled(EditCommands::clipboardHasItems());
}

void EditorFrame::showStatusMessage(const std::string& text)
{
    // The message and its deadline are kept so event() can restore the message when an empty
    // status tip arrives.
    statusMessage_ = fromLatin1(text);
    statusMessageDeadline_.setRemainingTime(kStatusMessageMilliseconds);
    statusBar()->showMessage(statusMessage_, kStatusMessageMilliseconds);
    // Painted at once, so the message shows even while the next work keeps the event loop busy.
    statusBar()->repaint();
    platform().beep();
}

void EditorFrame::updateTitle()
{
    // The title names the file, never its folder; the desktop shows the whole
    // path from the window's file path. "[*]" shows where the modified flag
    // goes, for an untitled document too.
    const QString name = titleName().empty() ? QStringLiteral("Untitled") : fileNameToQString(titleName());
    // For a file main.org the title reads "Kestrelmoor Organization Editor - main.org". While the
    // document is modified, Qt shows "*" in place of "[*]".
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral(" - ") + name + QStringLiteral("[*]"));
    // An empty file path when no file is named.
    setWindowFilePath(fileName().empty() ? QString() : QFileInfo(fileNameToQString(fileName())).absoluteFilePath());
}

void EditorFrame::refreshAvailableTree()
{
    availableTree_->refresh(filterDate());
    updateCommandStates();
    // The reports of the Available tree depend on the date.
    if (reload_ != nullptr)
        reload_->showProblems(false);
}

void EditorFrame::rebuildCreatedTree(const std::function<void()>& change)
{
    createdTree_->rebuild(change);
    updateCommandStates();
}

// The Created tree lets go of the old items while the change replaces them,
// and shows the new ones at once; it is built before the date is shown.
void EditorFrame::showDocument(const std::function<void()>& change)
{
    rebuildCreatedTree(change);
    showDocumentDate();
    updateTitle();
}

void EditorFrame::showDocumentDate()
{
    // The selectors follow the filter date, which Workspace derives.
    toolBar_->showMonth(filterDate().month);
    toolBar_->showYear(filterDate().year);
    refreshAvailableTree();
}

void EditorFrame::showEvent(QShowEvent* event)
{
    DocumentFrame::showEvent(event);
    // The first show decides; later shows, such as restoring from minimized, do nothing.
    if (startupFileOpened_)
        return;
    startupFileOpened_ = true;
    if (startupFileName_.empty())
        return;
    // Once the window is on the screen, so that any message appears over it.
    QTimer::singleShot(0, this, [this] {
        repaint();
        openStartupFile();
    });
}

void EditorFrame::onMonthChosen()
{
    // The combo's text, cut to at most 79 characters, is looked up as a month number. Choosing the
    // filter's current month changes nothing, so no history step is recorded.
    const int month = monthNumber(toLatin1(toolBar_->monthCombo()->currentText()).substr(0, 79));
    if (month == filterDate().month)
        return;
    // The chosen month is paired with the document's year.
    changeDate({month, document().date.year});
}

void EditorFrame::onYearChosen()
{
    const int position = toolBar_->yearCombo()->currentIndex();
    // An index outside the year table is ignored, such as -1 for an empty combo.
    if (position < 0 || position >= kFilterYearCount)
        return;
    // Combo positions map one to one onto kFilterYears.
    const int year = kFilterYears[position];
    if (year == filterDate().year)
        return;
    changeDate({document().date.month, year});
}

void EditorFrame::changeDate(MonthYear date)
{
    // The change goes through the model, and so into the history, where it can be undone. The
    // model's documentDateChanged signal then updates the selectors.
    createdTree_->treeModel().perform(makeDateChange(date));
}

} // namespace kestrel::ui
