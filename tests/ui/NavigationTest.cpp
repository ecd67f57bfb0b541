/*
 * Drives the editor frame's navigation controls against its two trees. The filter box narrows the
 * Available tree and restores it on clearing, while the find and go-to boxes select items in the
 * Created tree. Expand and collapse actions work on a subtree or the whole tree, the details dock
 * follows the last selection in either tree, the jump dialog lists items from both, and Ctrl+F
 * focuses the box over the focused tree. NavigationTest builds a fresh frame for each test and
 * opens a startup file only when a subclass's startupFile names one. shown walks the model through
 * expanded items and laidOut walks the rows the view has laid out, both as indented text, so whole
 * trees compare as one string.
 */
#include "ui/Navigation.h"
#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DetailsDock.h"
#include "ui/JumpDialog.h"

#include "support/EditorTestSupport.h"

#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "templates/UnitTemplate.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

#include <algorithm>

namespace kestrel::ui {
namespace {

// The rows the view shows: the expanded ones with their children, indented
// two blanks a level. Rows under collapsed items are not asked for.
std::string shown(const QTreeView& tree, const QModelIndex& index, int depth = 0)
{
    // Example: a row two levels below the top item (depth 2) gets four blanks before its text.
    std::string out = std::string(static_cast<std::size_t>(depth) * 2, ' ') + index.data().toString().toStdString()
                      + "\n";
    // Recursion stops at collapsed items, so a model that builds rows on demand is never made to
    // build them; the filter test counts built rows and relies on this.
    if (tree.isExpanded(index)) {
        for (int row = 0; row < tree.model()->rowCount(index); ++row)
            out += shown(tree, tree.model()->index(row, 0, index), depth + 1);
    }
    return out;
}

std::string shown(const QTreeView& tree)
{
    // Starts at row 0 of the invisible root, the single top item that heads each tree.
    return shown(tree, tree.model()->index(0, 0));
}

// The rows the view has laid out, from the top down as the keys go through
// them, indented as in shown().
std::string laidOut(const QTreeView& tree)
{
    std::string out;
    // indexBelow follows the view's layout: it skips rows under collapsed items and gives an
    // invalid index after the last row, so a layout out of step with the expanded state shows up
    // against shown().
    for (QModelIndex index = tree.model()->index(0, 0); index.isValid(); index = tree.indexBelow(index)) {
        std::size_t depth = 0;
        // Depth counts ancestors up to the invisible root, so the top item gets depth 0 and no
        // indent.
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++depth;
        out += std::string(depth * 2, ' ') + index.data().toString().toStdString() + "\n";
    }
    return out;
}

std::string current(const QTreeView& tree)
{
    // Gives an empty string when the view has no current index.
    return tree.currentIndex().data().toString().toStdString();
}

class NavigationTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // startupFile is called here in SetUp rather than from a constructor, so a subclass's
        // override is the one that runs.
        const std::string startup = startupFile();
        frame = makeFrame(startup);
        // An empty name leaves the frame with the document it was made with.
        if (!startup.empty())
            frame->openStartupFile();
    }

    // The file the editor opens at start; none by default.
    virtual std::string startupFile() { return {}; }

    AvailableTree& available() const { return frame->availableTree(); }
    AvailableTreeModel& model() const { return available().treeModel(); }
    Navigation& navigation() const { return frame->navigation(); }

    // Expands Israel and its companies and selects the first company.
    void selectFirstCompany() const
    {
        available().expand(model().nationIndex(22));
        // Row 1 under the nation is the companies folder; row 0 is the platoons folder used
        // elsewhere.
        const QModelIndex companies = model().index(1, 0, model().nationIndex(22));
        available().expand(companies);
        available().setCurrentIndex(model().index(0, 0, companies));
        // Confirms the selection landed before tests compare against it.
        ASSERT_EQ(current(available()), "1st Company");
    }

    void setDate(MonthYear date) const
    {
        // The document's date is written directly, so the Available tree is rebuilt explicitly for
        // it.
        frame->workspace().document().date = date;
        frame->refreshAvailableTree();
    }

    // Made anew in each SetUp.
    std::unique_ptr<EditorFrame> frame;
};

TEST_F(NavigationTest, TheFilterShowsOnlyTheMatchingTemplatesAndClearingRestoresTheTree)
{
    selectFirstCompany();
    // Snapshot of the expanded rows, compared after the filter is cleared.
    const std::string before = shown(available());

    // The count before filtering; the difference afterwards is the number of rows the filtered
    // tree made the model build.
    const std::size_t rows = model().createdRowCount();
    // Upper-case text matches the mixed-case names, so matching ignores case.
    navigation().filterBox().setText(QStringLiteral("PLATOON"));
    EXPECT_TRUE(available().filtering());
    EXPECT_EQ(shown(available()), "Available Units and Organizations\n"
                                  "  Israel\n"
                                  "    Platoons\n"
                                  "      Rifle Platoon [30]\n"
                                  "      Early Platoon [40]\n"
                                  "  Egypt\n"
                                  "    Platoons\n"
                                  "      Egyptian Platoon [20]\n");
    // The root, two nations, two folders and three templates: nothing below.
    EXPECT_EQ(model().createdRowCount() - rows, 8U);
    // The selected 1st Company does not match, so nothing addable stays selected while filtering.
    EXPECT_FALSE(available().hasAddableSelection());

    // This text appears in no shown name; it matches the start of the companies' reference (the
    // dock shows C2210001 for 1st Company), again ignoring case.
    navigation().filterBox().setText(QStringLiteral("c221000"));
    EXPECT_EQ(shown(available()), "Available Units and Organizations\n"
                                  "  Israel\n"
                                  "    Companies\n"
                                  "      1st Company\n"
                                  "      Ghost Company\n"
                                  "      Bad Company\n");

    navigation().filterBox().setText(QStringLiteral("nothing like it"));
    // With no match only the top item remains.
    EXPECT_EQ(shown(available()), "Available Units and Organizations\n");

    // Escape both empties the box and ends filtering; the tree comes back with the expansion and
    // selection it had before.
    QTest::keyClick(&navigation().filterBox(), Qt::Key_Escape);
    EXPECT_TRUE(navigation().filterBox().text().isEmpty());
    EXPECT_FALSE(available().filtering());
    EXPECT_EQ(shown(available()), before);
    EXPECT_EQ(current(available()), "1st Company");
    EXPECT_TRUE(available().hasAddableSelection());
}

TEST_F(NavigationTest, ATemplatePickedWhileFilteringStaysSelected)
{
    selectFirstCompany();
    navigation().filterBox().setText(QStringLiteral("egyptian"));
    // While filtering on this text, the only nation left sits at row 0 under the root, and its row
    // 1 is the companies folder.
    const QModelIndex egypt = model().index(0, 0, model().rootIndex());
    const QModelIndex company = model().index(0, 0, model().index(1, 0, egypt));
    available().setCurrentIndex(company);
    ASSERT_EQ(current(available()), "Egyptian Company");

    // Narrowing keeps it while it matches.
    navigation().filterBox().setText(QStringLiteral("egyptian c"));
    EXPECT_EQ(current(available()), "Egyptian Company");

    // Clearing keeps a template picked while filtering, and both the nation of the earlier
    // selection and that of the new one stay expanded.
    navigation().filterBox().clear();
    EXPECT_EQ(current(available()), "Egyptian Company");
    EXPECT_TRUE(available().isExpanded(model().nationIndex(23)));
    EXPECT_TRUE(available().isExpanded(model().nationIndex(22)));
    ASSERT_NE(available().selectedTemplate(), nullptr);
    EXPECT_EQ(available().selectedTemplate()->name, "Egyptian Company");
}

TEST_F(NavigationTest, TheFilterFollowsADateChange)
{
    navigation().filterBox().setText(QStringLiteral("late"));
    // Nothing matches at the starting date.
    EXPECT_EQ(shown(available()), "Available Units and Organizations\n");
    // The rebuild after the date change applies the same filter text, so templates the new date
    // lists appear without retyping.
    setDate({1, 67});
    EXPECT_EQ(shown(available()), "Available Units and Organizations\n"
                                  "  Israel\n"
                                  "    Platoons\n"
                                  "      Late Platoon [50]\n"
                                  "    Companies\n"
                                  "      Late Company\n");
    navigation().filterBox().clear();
    // Cleared, the nations come back collapsed, since none was expanded before the filter was
    // typed.
    EXPECT_EQ(shown(available()), "Available Units and Organizations\n  Israel\n  Egypt\n");
}

TEST_F(NavigationTest, TheSelectedTemplateStaysSelectedWhereTheNewDateListsIt)
{
    selectFirstCompany();
    setDate({1, 67});
    EXPECT_EQ(current(available()), "1st Company");
    // The selection also survives the rebuild that a new file causes.
    frame->onFileNew();
    EXPECT_EQ(current(available()), "1st Company");

    // The early platoon is gone in 1967.
    const QModelIndex platoons = model().index(0, 0, model().nationIndex(22));
    available().expand(platoons);
    // Row 3 of the platoons folder; the assert below confirms it is the early platoon.
    available().setCurrentIndex(model().index(3, 0, platoons));
    ASSERT_EQ(current(available()), "Early Platoon [40]");
    setDate({1, 67});
    // A selected template the new date does not list leaves no selection rather than some other
    // template.
    EXPECT_EQ(available().selectedTemplate(), nullptr);
    EXPECT_FALSE(available().hasAddableSelection());
}

class CreatedNavigationTest : public NavigationTest {
protected:
    std::string startupFile() override
    {
        // The file is written whenever startupFile is asked for, and SetUp then opens it.
        files.write("saved.org", test::kSavedOrg);
        return file("saved.org");
    }

    CreatedTree& created() const { return frame->createdTree(); }
    // The message the status bar is showing now.
    std::string status() const { return frame->statusBar()->currentMessage().toStdString(); }
};

TEST_F(CreatedNavigationTest, FindSelectsTheNextMatchExpandingItsParentsAndGoesRound)
{
    ASSERT_EQ(frame->document().items().size(), 2U);
    navigation().findBox().setText(QStringLiteral("PLATOON"));
    // Return in the find box searches forward from the current item.
    QTest::keyClick(&navigation().findBox(), Qt::Key_Return);
    EXPECT_EQ(current(created()), "1st Platoon");
    // The match's parent is expanded so the selected row can be seen.
    EXPECT_TRUE(created().isExpanded(created().currentIndex().parent()));
    EXPECT_TRUE(created().hasEditableSelection());

    navigation().findNextAction()->trigger();
    EXPECT_EQ(current(created()), "Independent Platoon");
    // Past the last match the search goes round to the first.
    navigation().findNextAction()->trigger();
    EXPECT_EQ(current(created()), "1st Platoon");
    navigation().findPreviousAction()->trigger();
    EXPECT_EQ(current(created()), "Independent Platoon");
    // Shift+Return searches backwards, like the previous action.
    QTest::keyClick(&navigation().findBox(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(current(created()), "1st Platoon");

    // A serial number.
    navigation().findBox().setText(QStringLiteral("2"));
    navigation().findNextAction()->trigger();
    EXPECT_EQ(current(created()), "HQ");

    // Beeps are counted from here, since earlier steps may already have beeped.
    const int beeps = platform.beeps;
    navigation().findBox().setText(QStringLiteral("cavalry"));
    navigation().findNextAction()->trigger();
    EXPECT_EQ(current(created()), "HQ");
    EXPECT_EQ(status(), "No match");
    EXPECT_EQ(platform.beeps, beeps + 1);
    // A failed search reports through the status bar and a beep only, never a message box.
    EXPECT_TRUE(platform.messages.empty());

    // Escape empties the box and takes the stale "No match" away for good.
    QTest::keyClick(&navigation().findBox(), Qt::Key_Escape);
    EXPECT_TRUE(navigation().findBox().text().isEmpty());
    EXPECT_EQ(status(), "");
    // An empty status tip, as Qt sends when the pointer leaves an item with a tip, must leave the
    // bar empty and not bring back the old message.
    QStatusTipEvent emptyTip{QString()};
    QApplication::sendEvent(frame.get(), &emptyTip);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(current(created()), "HQ");
}

TEST_F(CreatedNavigationTest, GoToSelectsTheSerialNumber)
{
    navigation().goToBox().setText(QStringLiteral("2"));
    QTest::keyClick(&navigation().goToBox(), Qt::Key_Return);
    EXPECT_EQ(current(created()), "HQ");
    EXPECT_TRUE(created().isExpanded(created().currentIndex().parent()));

    const int beeps = platform.beeps;
    // No item has serial 9, so the selection stays, the status says No match and there is one
    // beep.
    navigation().goToBox().setText(QStringLiteral("9"));
    QTest::keyClick(&navigation().goToBox(), Qt::Key_Return);
    EXPECT_EQ(current(created()), "HQ");
    EXPECT_EQ(status(), "No match");
    EXPECT_EQ(platform.beeps, beeps + 1);
}

TEST_F(CreatedNavigationTest, ExpandAndCollapseAll)
{
    const CreatedTreeModel& treeModel = created().treeModel();
    // The first top item of the document, found through its pointer.
    const QModelIndex company = treeModel.indexOf(frame->document().items().front().get());
    navigation().expandAllAction()->trigger();
    EXPECT_TRUE(created().isExpanded(company));
    EXPECT_EQ(shown(created()), "Created Units and Organizations\n"
                                "  1st Company\n"
                                "    1st Platoon\n"
                                "    HQ\n"
                                "  Independent Platoon\n");
    navigation().collapseAllAction()->trigger();
    EXPECT_FALSE(created().isExpanded(company));
    // Collapse All keeps the root itself open.
    EXPECT_TRUE(created().isExpanded(treeModel.rootIndex()));
}

class NestedNavigationTest : public CreatedNavigationTest {
protected:
    std::string startupFile() override
    {
        // Three top items: a battalion holding two companies, a further company, and a lone
        // platoon, with one platoon in each company; lines end in CR LF.
        files.write("nested.org", "1\r\n"
                                  "8\r\n"
                                  "6 67\r\n"
                                  "B2220001 0 6 1st Battalion\r\n"
                                  "    C2210001 1 6 A Company\r\n"
                                  "        P22101 2 6 A Platoon\r\n"
                                  "        End\r\n"
                                  "    C2210001 3 6 B Company\r\n"
                                  "        P22101 4 6 B Platoon\r\n"
                                  "        End\r\n"
                                  "    End\r\n"
                                  "C2210001 5 6 C Company\r\n"
                                  "    P22101 6 6 C Platoon\r\n"
                                  "    End\r\n"
                                  "P22101 7 7 Lone Platoon\r\n");
        return file("nested.org");
    }

    QModelIndex rowOf(std::size_t top) const
    {
        // Maps a position among the document's top items to its index in the Created tree;
        // position 2 is Lone Platoon.
        return created().treeModel().indexOf(frame->document().items()[top].get());
    }
};

// Expand and Collapse Subtree act on the selected organization and all its
// organizations (platoons keep their detail rows folded); the view lays out
// exactly the rows that are then open. Expand and Collapse All do the same
// from the root, which stays open.
TEST_F(NestedNavigationTest, SubtreesAndTheWholeTreeExpandAndCollapseWithTheirOrganizations)
{
    const std::string topRows = "Created Units and Organizations\n"
                                "  1st Battalion\n"
                                "  C Company\n"
                                "  Lone Platoon\n";
    ASSERT_EQ(laidOut(created()), topRows);
    created().setCurrentIndex(rowOf(2));
    // A platoon has no organizations beneath it, so neither subtree action is enabled.
    EXPECT_FALSE(navigation().expandSubtreeAction()->isEnabled());
    EXPECT_FALSE(navigation().collapseSubtreeAction()->isEnabled());

    created().setCurrentIndex(rowOf(0));
    ASSERT_TRUE(navigation().expandSubtreeAction()->isEnabled());
    navigation().expandSubtreeAction()->trigger();
    const std::string battalionOpen = "Created Units and Organizations\n"
                                      "  1st Battalion\n"
                                      "    A Company\n"
                                      "      A Platoon\n"
                                      "    B Company\n"
                                      "      B Platoon\n"
                                      "  C Company\n"
                                      "  Lone Platoon\n";
    // laidOut and shown must agree: the view lays out exactly the rows whose parents are expanded.
    EXPECT_EQ(laidOut(created()), battalionOpen);
    EXPECT_EQ(shown(created()), battalionOpen);

    // Collapsed, the battalion opens again with its companies closed.
    navigation().collapseSubtreeAction()->trigger();
    EXPECT_EQ(laidOut(created()), topRows);
    created().expand(rowOf(0));
    EXPECT_EQ(laidOut(created()), "Created Units and Organizations\n"
                                  "  1st Battalion\n"
                                  "    A Company\n"
                                  "    B Company\n"
                                  "  C Company\n"
                                  "  Lone Platoon\n");

    navigation().expandAllAction()->trigger();
    const std::string allOpen = "Created Units and Organizations\n"
                                "  1st Battalion\n"
                                "    A Company\n"
                                "      A Platoon\n"
                                "    B Company\n"
                                "      B Platoon\n"
                                "  C Company\n"
                                "    C Platoon\n"
                                "  Lone Platoon\n";
    EXPECT_EQ(laidOut(created()), allOpen);
    EXPECT_EQ(shown(created()), allOpen);
    navigation().collapseAllAction()->trigger();
    // Collapse All closes every organization, so both walks give the top rows only.
    EXPECT_EQ(laidOut(created()), topRows);
    EXPECT_EQ(shown(created()), topRows);
}

TEST_F(CreatedNavigationTest, TheDetailsShowTheItemLastSelectedInEitherTree)
{
    DetailsDock& dock = frame->detailsDock();
    EXPECT_TRUE(dock.isHidden());
    // The dock starts hidden; its toggle action shows it.
    dock.toggleViewAction()->trigger();
    EXPECT_FALSE(dock.isHidden());

    navigation().goToBox().setText(QStringLiteral("3"));
    QTest::keyClick(&navigation().goToBox(), Qt::Key_Return);
    EXPECT_EQ(dock.text().toStdString(), "Independent Platoon\n"
                                         "Serial number: 3\n"
                                         "Reference: P22101\n"
                                         "Template: Rifle Platoon\n"
                                         "Morale: 7\n");

    navigation().filterBox().setText(QStringLiteral("1st company"));
    // With this filter, row 0 of the first nation is the folder and row 0 of that folder is 1st
    // Company.
    const QModelIndex folder = model().index(0, 0, model().index(0, 0, model().rootIndex()));
    available().setCurrentIndex(model().index(0, 0, folder));
    EXPECT_EQ(dock.text().left(24).toStdString(), "C2210001  1st Company\nNa");
    // A template's details list its parts with their shares, here 60% and 40%.
    EXPECT_NE(dock.text().indexOf(QStringLiteral("(60%) P22101 Rifle Platoon, (40%) P22102 Early Platoon")), -1);
}

// On the screen the panel is wide enough for its longest line, and a click on
// the template that is still selected shows it again after the Created tree
// had the panel.
TEST_F(CreatedNavigationTest, TheDetailsFitTheirLongestLineAndFollowEveryClick)
{
    // A real window is needed so that widths are measured after layout.
    frame->resize(1400, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    DetailsDock& dock = frame->detailsDock();
    dock.toggleViewAction()->trigger();
    QApplication::processEvents();

    navigation().filterBox().setText(QStringLiteral("1st company"));
    const QModelIndex folder = model().index(0, 0, model().index(0, 0, model().rootIndex()));
    const QModelIndex company = model().index(0, 0, folder);
    available().setCurrentIndex(company);
    QApplication::processEvents();
    const QString details = dock.text();
    int longest = 0;
    for (const QString& line : details.split(QLatin1Char('\n')))
        longest = std::max(longest, dock.findChild<QPlainTextEdit*>()->fontMetrics().horizontalAdvance(line));
    // widthFor turns a text width into the dock width needed to show it whole.
    EXPECT_GE(dock.width(), dock.widthFor(longest));

    navigation().goToBox().setText(QStringLiteral("3"));
    QTest::keyClick(&navigation().goToBox(), Qt::Key_Return);
    EXPECT_TRUE(dock.text().startsWith(QStringLiteral("Independent Platoon")));
    // A click on the template that is still current changes no selection, yet it must put the
    // template back in the dock after the Created tree had it.
    QTest::mouseClick(available().viewport(), Qt::LeftButton, {}, available().visualRect(company).center());
    EXPECT_EQ(dock.text(), details);
}

TEST_F(CreatedNavigationTest, JumpListsBothTreesAndSelectsTheChoiceInItsTree)
{
    navigation().jumpAction()->trigger();
    JumpDialog& jump = navigation().jumpDialog();
    EXPECT_TRUE(jump.isVisible());
    jump.textBox().setText(QStringLiteral("platoon"));
    QStringList rows;
    for (int row = 0; row < jump.list().count(); ++row)
        rows << jump.list().item(row)->text();
    // Created items come first as serial number and name, then templates as reference, name and
    // place in the tree.
    EXPECT_EQ(rows,
              (QStringList{"#1  1st Platoon", "#3  Independent Platoon", "P22101  Rifle Platoon  (Israel, Platoons)",
                           "P22103  Late Platoon  (Israel, Platoons)", "P23101  Egyptian Platoon  (Egypt, Platoons)"}));
    // Row 1 is Independent Platoon, which Return then selects in the Created tree.
    jump.list().setCurrentRow(1);
    QTest::keyClick(&jump.textBox(), Qt::Key_Return);
    EXPECT_FALSE(jump.isVisible());
    EXPECT_EQ(current(created()), "Independent Platoon");

    // A template hidden by the filter: the filter goes.
    navigation().filterBox().setText(QStringLiteral("egyptian"));
    navigation().jumpAction()->trigger();
    // Opening the dialog again empties its text box.
    EXPECT_TRUE(jump.textBox().text().isEmpty());
    jump.textBox().setText(QStringLiteral("ghost"));
    ASSERT_EQ(jump.list().count(), 1);
    // The single row is a template the egyptian filter hides, so choosing it clears the filter
    // before selecting it.
    jump.accept();
    EXPECT_FALSE(available().filtering());
    EXPECT_EQ(current(available()), "Ghost Company");
}

TEST_F(CreatedNavigationTest, CtrlFGoesToTheBoxOverTheTreeWithTheFocus)
{
    frame->show();
    QApplication::setActiveWindow(frame.get());
    // Focus checks need an active window; platforms that cannot give one skip the test.
    if (!QTest::qWaitForWindowActive(frame.get()))
        GTEST_SKIP() << "no active window on this platform";
    created().setFocus();
    QTest::keyClick(&created(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(navigation().findBox().hasFocus());
    available().setFocus();
    QTest::keyClick(&available(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(navigation().filterBox().hasFocus());
    // Escape in the filter box gives the focus back to the tree below it.
    QTest::keyClick(&navigation().filterBox(), Qt::Key_Escape);
    EXPECT_TRUE(available().hasFocus());
}

} // namespace
} // namespace kestrel::ui
