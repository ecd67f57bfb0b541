#include "support/EditorTestSupport.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CommandIds.h"
#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DocumentUndoStack.h"
#include "ui/EditCommands.h"
#include "ui/GameFolderReload.h"
#include "ui/ProblemsDock.h"

#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "model/CreatedUnit.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>

namespace kestrel::ui {
namespace {

// The fixture's division file with a comment left open on its second line.
constexpr const char* kDivision = "48 6 73 12 D2250001 7 1st Division\n"
                                  "48 6 73 12 B2220001 [left open\n"
                                  "48 6 73 12 B2220001 1st Brigade\n";

class TemplateProblemsTest : public test::EditorTest {
protected:
    std::string folder() const { return std::filesystem::absolute(data.path()).lexically_normal().string(); }

    // The rows of the tree that show something, each read once, detail rows
    // included: a row that still pointed at a template of the last load
    // would be read here (and the sanitizer say so).
    static int readAllRows(const QAbstractItemModel& model, const QModelIndex& parent = {})
    {
        int rows = 0;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (model.data(index).isValid())
                ++rows;
            rows += readAllRows(model, index);
        }
        return rows;
    }

    static void select(EditorFrame& frame, UnitLevel level, std::uint32_t reference)
    {
        const UnitTemplate* t = frame.database().find(level, reference);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(frame.availableTree().selectTemplate(*t));
    }
};

// The panel lists the log's entries with file and line, then the Available
// tree's reports with their template; the count shows in the status bar, the
// panel opens once the window is up, and each row can be filtered, copied,
// opened and followed to its template.
TEST_F(TemplateProblemsTest, ThePanelListsEveryProblemAndActsOnIt)
{
    data.write("division.oob", kDivision);
    auto frame = makeFrame();
    ProblemsDock& dock = frame->problemsDock();
    const auto& problems = dock.problems();
    // The fixture's own entry of the companies' file comes first.
    ASSERT_GE(problems.size(), 3U);
    EXPECT_EQ(problems[0].file, "company.oob");
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(problems[0].referenceText(), "C2210001");
    const auto open = std::find_if(problems.begin(), problems.end(),
                                   [](const TemplateProblem& p) { return p.file == "division.oob"; });
    ASSERT_NE(open, problems.end());
    EXPECT_EQ(open->line, 2);
    EXPECT_EQ(open->text, "Missing closing bracket on line: 2; 48 6 73 12 B2220001 [left open");
    EXPECT_FALSE(open->hasTemplate());
    // The reports at June 1948: the Ghost Company lists nothing then.
    const auto ghost = std::find_if(problems.begin(), problems.end(),
                                    [](const TemplateProblem& p) { return p.referenceNumber == 2210002; });
    ASSERT_NE(ghost, problems.end());
    EXPECT_EQ(ghost->text.rfind("Internal Data Error: Missing subunits for: Ghost Company", 0), 0U) << ghost->text;

    const QTreeWidgetItem* first = dock.list().topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("company.oob"));
    EXPECT_EQ(first->text(1), QStringLiteral("3"));
    EXPECT_EQ(first->text(2), QStringLiteral("C2210001"));
    const auto openRow = static_cast<int>(open - problems.begin());
    EXPECT_EQ(dock.list().topLevelItem(openRow)->text(1), QStringLiteral("2"));
    EXPECT_EQ(dock.list().topLevelItem(openRow)->text(2), QStringLiteral(""));
    // The commands' places: File after Game Folder, the panel in View.
    QStringList fileMenu;
    for (QAction* action : frame->menuBar()->actions().constFirst()->menu()->actions())
        fileMenu << action->text();
    EXPECT_EQ(fileMenu.indexOf(QStringLiteral("&Reload Game Folder")),
              fileMenu.indexOf(QStringLiteral("&Game Folder...")) + 1)
        << fileMenu.join(QLatin1Char('|')).toStdString();
    QMenu* view = frame->menuBar()->actions().value(2)->menu();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->actions().contains(dock.toggleViewAction()));
    EXPECT_EQ(dock.toggleViewAction()->text(), QStringLiteral("Template &Problems"));

    const QToolButton& count = frame->gameFolderReload().countButton();
    EXPECT_EQ(count.text(), QString::number(problems.size()) + QStringLiteral(" template problems"));
    EXPECT_FALSE(count.isHidden());
    EXPECT_TRUE(dock.isHidden());
    QApplication::processEvents();
    EXPECT_FALSE(dock.isHidden()) << "opens by itself once the window is up";

    dock.filterBox().setText(QStringLiteral("c2210002"));
    ASSERT_EQ(dock.shownProblems().size(), 1U);
    EXPECT_EQ(dock.shownProblems().front()->referenceNumber, 2210002U);
    dock.filterBox().clear();
    EXPECT_EQ(dock.shownProblems().size(), problems.size());

    dock.selectProblem(static_cast<std::size_t>(openRow));
    dock.copyAction().trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              folder()
                  + "/division.oob:2: warning: Missing closing bracket on line: 2; 48 6 73 12 B2220001 [left open\n");
    dock.openLocationAction().trigger();
    EXPECT_EQ(platform.startedPrograms, (std::vector<std::string>{std::string("xdg-open ") + folder()}));

    const auto row = static_cast<int>(ghost - problems.begin());
    emit dock.list().itemDoubleClicked(dock.list().topLevelItem(row), 0);
    ASSERT_NE(frame->availableTree().selectedTemplate(), nullptr);
    EXPECT_EQ(frame->availableTree().selectedTemplate()->name, "Ghost Company");

    // In 1973 the Ghost Company has its platoon: its report goes.
    QComboBox* year = frame->toolBar().yearCombo();
    year->setCurrentIndex(4);
    emit year->activated(4);
    EXPECT_TRUE(std::none_of(dock.problems().begin(), dock.problems().end(),
                             [](const TemplateProblem& p) { return p.referenceNumber == 2210002; }));
}

// F5 reads the changed folder: the trees, the panel and the names follow,
// while the document, its history and the Available tree's selection stay;
// a created platoon whose template left the folder is shown without it.
TEST_F(TemplateProblemsTest, ReloadReadsTheChangedFolderAndKeepsTheDocument)
{
    data.write("division.oob", kDivision);
    auto frame = makeFrame();
    select(*frame, 0, 22102); // the Early Platoon, which the folder loses
    frame->editCommands().run(CommandId::AddAuto);
    select(*frame, 1, 2210001);
    frame->editCommands().run(CommandId::AddAuto);
    ASSERT_EQ(frame->document().items().size(), 2U);
    ASSERT_EQ(frame->history().count(), 2);
    frame->createdTree().expandSubtree(frame->createdTree().treeModel().rootIndex());
    const CreatedUnit* company = frame->document().items().back().get();
    const std::size_t firstProblems = frame->problemsDock().problems().size();

    std::filesystem::remove(data / "division.oob");
    std::string platoons = data.read("platoon.obx");
    // The Early Platoon is the fifth line.
    std::size_t at = 0;
    for (int line = 0; line < 4; ++line)
        at = platoons.find('\n', at) + 1;
    platoons.erase(at, platoons.find('\n', at) + 1 - at);
    data.write("platoon.obx", platoons);
    std::string companies = data.read("company.oob");
    companies.replace(companies.find("1st Company"), 11, "First Company");
    companies.replace(companies.find("(60)P22101 (40)P22102"), 21, "P22101");
    const auto companyLines = static_cast<int>(std::count(companies.begin(), companies.end(), '\n'));
    data.write("company.oob",
               companies + "\n48 6 73 12 C2210005 6 New Company\n48 6 73 12 (50)P22101 (40)P22101 Slot\n");

    AvailableTree& available = frame->availableTree();
    const auto battalion = [&] { return available.treeModel().templateIndex(*frame->database().find(2, 2220001)); };
    available.expand(battalion().parent());
    available.expand(battalion());
    select(*frame, 1, 2210001);
    // F5 anywhere in the window.
    frame->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->createdTree().setFocus();
    QTest::keyClick(&frame->createdTree(), Qt::Key_F5);
    EXPECT_TRUE(available.isExpanded(battalion().parent())) << "the folder stays open";
    EXPECT_TRUE(available.isExpanded(battalion())) << "and so does the template in it";
    EXPECT_EQ(frame->database().find(0, 22102), nullptr);
    ASSERT_NE(frame->availableTree().selectedTemplate(), nullptr);
    EXPECT_EQ(frame->availableTree().selectedTemplate()->name, "First Company");
    EXPECT_EQ(frame->document().items().size(), 2U);
    EXPECT_EQ(frame->history().count(), 2);
    EXPECT_GT(readAllRows(*frame->createdTree().model()), 3);
    EXPECT_TRUE(frame->createdTree().isExpanded(frame->createdTree().treeModel().indexOf(company)));

    const auto& problems = frame->problemsDock().problems();
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(),
                             [](const TemplateProblem& p) { return p.file == "division.oob"; }));
    const auto added = std::find_if(problems.begin(), problems.end(),
                                    [](const TemplateProblem& p) { return p.referenceNumber == 2210005; });
    ASSERT_NE(added, problems.end());
    EXPECT_EQ(added->file, "company.oob");
    EXPECT_EQ(added->line, companyLines + 3);
    EXPECT_NE(problems.size(), firstProblems);

    frame->history().undo();
    frame->history().undo();
    EXPECT_TRUE(frame->document().items().empty());
    EXPECT_TRUE(std::none_of(platform.messages.begin(), platform.messages.end(),
                             [](const auto& message) { return message.title == "Data Error"; }));
}

// A reload while the Available tree is filtered filters the new templates
// by the same text and keeps the template picked among the matches.
TEST_F(TemplateProblemsTest, ReloadKeepsTheFilterAndThePickedMatch)
{
    auto frame = makeFrame();
    AvailableTree& available = frame->availableTree();
    available.setFilterText(QStringLiteral("company"));
    select(*frame, 1, 2210001);
    data.write("company.oob",
               data.read("company.oob") + "\n48 6 73 12 C2210007 6 Added Company\n48 6 73 12 P22101 A\n");
    frame->gameFolderReload().reload();
    EXPECT_TRUE(available.filtering());
    ASSERT_NE(available.selectedTemplate(), nullptr);
    EXPECT_EQ(available.selectedTemplate()->referenceNumber, 2210001U);
    EXPECT_TRUE(available.treeModel().templateIndex(*frame->database().find(1, 2210007)).isValid());
    EXPECT_FALSE(available.treeModel().templateIndex(*frame->database().find(0, 22101)).isValid());
}

// A change of the folder's template files shows the bar, which reloads or
// waits for the next change; with the setting off nothing is offered.
TEST_F(TemplateProblemsTest, AChangedFileIsOfferedForReload)
{
    auto frame = makeFrame();
    GameFolderReload& reload = frame->gameFolderReload();
    QWidget& bar = reload.changedBar();
    EXPECT_TRUE(reload.watchAction().isChecked());
    reload.checkForChanges();
    EXPECT_TRUE(bar.isHidden());

    data.write("company.oob",
               data.read("company.oob") + "\n48 6 73 12 C2210006 6 Added Company\n48 6 73 12 P22101 A\n");
    reload.checkForChanges();
    EXPECT_FALSE(bar.isHidden());
    bar.findChild<QPushButton*>(QStringLiteral("DismissButton"))->click();
    EXPECT_TRUE(bar.isHidden());
    reload.checkForChanges();
    EXPECT_TRUE(bar.isHidden()) << "until the files change again";

    data.write("battalion.oob", data.read("battalion.oob") + "\n");
    reload.checkForChanges();
    ASSERT_FALSE(bar.isHidden());
    bar.findChild<QPushButton*>(QStringLiteral("ReloadButton"))->click();
    EXPECT_TRUE(bar.isHidden());
    EXPECT_NE(frame->database().find(1, 2210006), nullptr);

    // The watcher brings the change to the check by itself.
    data.write("company.oob", data.read("company.oob") + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isHidden(), 10000);

    reload.watchAction().setChecked(false);
    EXPECT_TRUE(bar.isHidden());
    data.write("company.oob", data.read("company.oob") + "\n");
    reload.checkForChanges();
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(frame->settings().watchTemplateFiles());
}

} // namespace
} // namespace kestrel::ui
