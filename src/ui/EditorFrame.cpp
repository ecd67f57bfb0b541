#include "EditorFrame.h"

#include "About.h"
#include "Artwork.h"
#include "AvailableTree.h"
#include "CommandActions.h"
#include "CommandToolBar.h"
#include "CreatedTree.h"
#include "CreatedTreeModel.h"
#include "DialogService.h"
#include "EditCommands.h"
#include "Latin1.h"
#include "WaitCursor.h"

#include "builder/NameCatalog.h"
#include "builder/OrganizationBuilder.h"
#include "builder/UnitNumberPool.h"
#include "model/CreatedList.h"
#include "templates/ErrorLog.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <fstream>
#include <istream>
#include <ostream>

namespace kestrel::ui {

EditorFrame::EditorFrame(Platform& platform, std::string startupFileName, const std::filesystem::path& dataFolder,
                         Seeding seeding, QWidget* parent)
    : DocumentFrame(platform, {}, parent),
      startupFileName_(std::move(startupFileName)),
      database_(std::make_unique<TemplateDatabase>()),
      document_(std::make_unique<CreatedList>()),
      names_(std::make_unique<NameCatalog>(seeding)),
      ownDialogs_(std::make_unique<QtDialogService>(platform)),
      dialogs_(ownDialogs_.get())
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(programIcon());
    actions_ = new CommandActions(this);
    connect(actions_, &CommandActions::commandTriggered, this, &EditorFrame::onCommand);
    createBars();
    loadData(dataFolder);
    createTrees();
    names_->load(dataFolder);
    createBuilder(seeding);
    actions_->fillMenuBar(*menuBar());
    updateCommandStates();
}

// The trees show the document and the templates, so they go first: a label
// editor still open commits its text as it closes.
EditorFrame::~EditorFrame()
{
    delete takeCentralWidget();
}

void EditorFrame::createBars()
{
    auto* ready = new QLabel(QStringLiteral("Ready"));
    statusBar()->addWidget(ready, 1);
    toolBar_ = new CommandToolBar(*actions_);
    connect(toolBar_, &CommandToolBar::monthChosen, this, &EditorFrame::onMonthChosen);
    connect(toolBar_, &CommandToolBar::yearChosen, this, &EditorFrame::onYearChosen);
}

void EditorFrame::loadData(const std::filesystem::path& dataFolder)
{
    errorLog_ = std::make_unique<ErrorLog>(dataFolder / ErrorLog::kFileName);
    database_->setKeyText(std::string(kPlatoonKeyText));
    const auto fatal = database_->load(dataFolder, *errorLog_);
    errorLog_->flush();
    if (fatal)
        showMessage(*fatal, "Data Error");
}

// The trees need the loaded database: the Available tree's nations are those
// that have templates.
void EditorFrame::createTrees()
{
    availableTree_ = new AvailableTree(*database_, platform());
    createdTree_ = new CreatedTree(*document_, *database_);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("TreeSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(availableTree_);
    splitter->addWidget(createdTree_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({1, 1});

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    connect(availableTree_, &AvailableTree::selectionStateChanged, this, &EditorFrame::updateCommandStates);
    connect(createdTree_, &CreatedTree::selectionStateChanged, this, &EditorFrame::updateCommandStates);
    connect(availableTree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(*availableTree_, position); });
    connect(createdTree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(*createdTree_, position); });
    connect(createdTree_, &CreatedTree::deleteKeyPressed, actions_->action(CommandId::Delete), &QAction::trigger);
    connect(&createdTree_->treeModel(), &CreatedTreeModel::itemRenamed, this, [this] { setModified(true); });
    connect(&createdTree_->treeModel(), &CreatedTreeModel::renameRefused, this,
            [this](const QString& message) { showStatusMessage(toLatin1(message)); });
}

// The builder asks its questions in the editor's dialogs; the numbers it
// draws stay unique for the whole run.
void EditorFrame::createBuilder(Seeding seeding)
{
    numbers_ = std::make_unique<UnitNumberPool>(seeding);
    builder_ = std::make_unique<OrganizationBuilder>(*names_, *numbers_, seeding);
    builder_->setAskChoice(
        [this](const OrgTemplate& organization, const SuborganizationEntry& entry) -> std::optional<std::size_t> {
            const int line = dialogs().askChoice(this, organization, entry);
            if (line < 0)
                return std::nullopt;
            return static_cast<std::size_t>(line);
        });
    builder_->setAskDescription([this](const std::string& subject) { return dialogs().askDescription(this, subject); });
    editCommands_ = std::make_unique<EditCommands>(*this, *builder_);
}

void EditorFrame::showContextMenu(QTreeView& tree, const QPoint& position)
{
    updateCommandStates();
    const auto menu = &tree == availableTree_ ? actions_->availableTreeMenu(this) : actions_->createdTreeMenu(this);
    menu->exec(tree.viewport()->mapToGlobal(position));
}

void EditorFrame::onCommand(CommandId id)
{
    switch (id) {
    case CommandId::FileNew:
        onFileNew();
        break;
    case CommandId::FileOpen:
        onFileOpen();
        break;
    case CommandId::FileAppend:
        onFileAppend();
        break;
    case CommandId::FileSave:
        onFileSave();
        break;
    case CommandId::FileSaveAs:
        onFileSaveAs();
        break;
    case CommandId::FileExit:
        onFileExit();
        break;
    case CommandId::HelpContents:
        platform().showHelpContents(this);
        break;
    case CommandId::About:
        showAbout(platform(), this);
        break;
    default:
        editCommands_->run(id);
        break;
    }
}

void EditorFrame::updateCommandStates()
{
    actions_->setAddCommandsEnabled(availableTree_->hasAddableSelection());
    actions_->setEditCommandsEnabled(createdTree_->hasEditableSelection());
}

void EditorFrame::showStatusMessage(const std::string& text)
{
    statusBar()->showMessage(fromLatin1(text));
    statusBar()->repaint();
    platform().beep();
}

void EditorFrame::updateTitle()
{
    const QString title = QString::fromLatin1(kTitle);
    setWindowTitle(titleName().empty() ? title : title + QStringLiteral(" - ") + fileNameToQString(titleName()));
}

void EditorFrame::refreshAvailableTree()
{
    availableTree_->refresh(filterDate_);
    updateCommandStates();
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
    filterDate_ = document_->date;
    toolBar_->showMonth(filterDate_.month);
    toolBar_->showYear(filterDate_.year);
    refreshAvailableTree();
    updateTitle();
}

void EditorFrame::newDocument()
{
    WaitCursor wait;
    showDocument([this] { document_->clear(); });
}

bool EditorFrame::readDocument(std::istream& in)
{
    WaitCursor wait;
    showDocument([this, &in] { document_->read(in); });
    return static_cast<bool>(in);
}

bool EditorFrame::writeDocument(std::ostream& out)
{
    updateTitle();
    document_->write(out);
    return static_cast<bool>(out);
}

void EditorFrame::fillOpenDialogParams(FileDialogParams& params)
{
    params.flags = FileDialogParams::kFileMustExist | FileDialogParams::kHideReadOnly;
    params.filter = kOrgFilter;
    params.defaultExtension = "org";
    params.initialFileName = "*.org";
}

void EditorFrame::fillSaveDialogParams(FileDialogParams& params)
{
    params.flags = FileDialogParams::kOverwritePrompt | FileDialogParams::kHideReadOnly;
    params.filter = kOrgFilter;
    params.defaultExtension = "org";
    params.initialFileName = "main.org";
}

void EditorFrame::onFileAppend()
{
    FileDialogParams params;
    params.flags = FileDialogParams::kFileMustExist | FileDialogParams::kHideReadOnly;
    params.filter = kOrgFilter;
    params.defaultExtension = "org";
    const std::optional<std::string> chosen = platform().chooseFile(this, FileDialogKind::Open, params);
    if (!chosen)
        return;
    std::ifstream in(*chosen);
    if (!in.is_open()) {
        showMessage("Error opening file", "Open Error", MessageButtons::Ok, MessageIcon::None);
        return;
    }
    // A broken record ends the file silently: what was read before it is used.
    CreatedList appended;
    appended.read(in);
    rebuildCreatedTree([this, &appended] { document_->appendAll(appended); });
    setModified(true);
}

void EditorFrame::openStartupFile()
{
    setFileName(startupFileName_, startupFileName_);
    std::ifstream in(startupFileName_);
    if (!in.is_open()) {
        showMessage("Error opening file", "Open Error");
        return;
    }
    if (!readDocument(in))
        showMessage("Error reading map file", "File Read Error");
}

void EditorFrame::showEvent(QShowEvent* event)
{
    DocumentFrame::showEvent(event);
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
    const int month = monthNumber(toLatin1(toolBar_->monthCombo()->currentText()).substr(0, 79));
    if (month == filterDate_.month)
        return;
    filterDate_.month = month;
    document_->date.month = month;
    refreshAvailableTree();
    setModified(true);
}

void EditorFrame::onYearChosen()
{
    const int position = toolBar_->yearCombo()->currentIndex();
    if (position < 0 || position >= kFilterYearCount)
        return;
    const int year = kFilterYears[position];
    if (year == filterDate_.year)
        return;
    filterDate_.year = year;
    document_->date.year = year;
    refreshAvailableTree();
    setModified(true);
}

} // namespace kestrel::ui
