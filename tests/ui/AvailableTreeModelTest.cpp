/*
 * Tests AvailableTreeModel and the AvailableTree view over a TemplateDatabase that SetUp loads
 * from a freshly written fixture directory. dump flattens the model into indented text, so whole
 * trees can be compared with fixture strings. The model tests cover the fixed root, nation and
 * folder rows, filling and emptying a nation for a date, rows created only on request, and the
 * template and icon behind each row. The view tests use ScriptedPlatform to check that expanding a
 * nation fills it once and reports its messages, that refresh refills only the expanded nations,
 * and which rows can be added.
 */
#include "ui/AvailableTreeModel.h"
#include "ui/AvailableTree.h"

#include "support/AvailableFixture.h"
#include "support/ScriptedPlatform.h"

#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

// The model's text, every row the model offers, indented two blanks a level.
std::string dump(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = -1)
{
    std::string out;
    // The invisible top-level parent prints nothing, and depth starts at -1: the root row prints
    // at depth 0 with no indent, a nation at depth 1 with two blanks and a folder at depth 2 with
    // four.
    if (parent.isValid())
        out = std::string(static_cast<std::size_t>(depth) * 2, ' ') + parent.data().toString().toStdString() + "\n";
    // Calling rowCount here can make the model create rows it builds lazily, as
    // RowsAreCreatedOnlyWhenAskedFor shows, so a dump is not free of side effects on the
    // created-row count.
    for (int row = 0; row < model.rowCount(parent); ++row)
        out += dump(model, model.index(row, 0, parent), depth + 1);
    return out;
}

class AvailableTreeModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary directory holding the fixture, and the test stops
        // unless load returns nullopt.
        test::writeAvailableFixture(dir);
        ErrorLog log;
        ASSERT_EQ(database.load(dir.path(), log), std::nullopt);
    }

    test::TempDir dir;
    TemplateDatabase database;
};

TEST_F(AvailableTreeModelTest, FoldersStayEmptyUntilTheirNationIsFilled)
{
    AvailableTreeModel model(database);
    // The tester watches the model's signals and structure against QAbstractItemModel's rules for
    // as long as it lives, and fails fatally on the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Before any filling, each of the two nations shows its eight echelon folders, and every
    // folder is empty.
    EXPECT_EQ(dump(model), "Available Units and Organizations\n"
                           "  Israel\n    Platoons\n    Companies\n    Battalions\n    Regiments\n"
                           "    Brigades\n    Divisions\n    Corps\n    Armies\n"
                           "  Egypt\n    Platoons\n    Companies\n    Battalions\n    Regiments\n"
                           "    Brigades\n    Divisions\n    Corps\n    Armies\n");
    EXPECT_TRUE(model.rootIndex().data(Qt::FontRole).value<QFont>().bold());
    // Only the root row is bold. Nation codes 22 and 23 have rows and 5 has none, and the root
    // maps to no nation.
    EXPECT_FALSE(model.nationIndex(22).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.nationAt(model.nationIndex(23)), 23);
    EXPECT_EQ(model.nationAt(model.rootIndex()), std::nullopt);
    EXPECT_FALSE(model.nationIndex(5).isValid());
}

TEST_F(AvailableTreeModelTest, FilledNationsShowTheWholeTreeCreatedOnlyAsAskedFor)
{
    AvailableTreeModel model(database);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The first fill of nation 22 returns the fixture's 1948 reports in their order; nation 23
    // fills without any.
    EXPECT_EQ(model.fillNation(22),
              std::vector<std::string>(std::begin(test::kIsraelReports1948), std::end(test::kIsraelReports1948)));
    EXPECT_TRUE(model.fillNation(23).empty());
    EXPECT_EQ(dump(model), test::kAvailableFixtureTree1948);

    // Filling again adds nothing and reports nothing.
    EXPECT_TRUE(model.fillNation(22).empty());
    EXPECT_EQ(dump(model), test::kAvailableFixtureTree1948);
}

TEST_F(AvailableTreeModelTest, RowsAreCreatedOnlyWhenAskedFor)
{
    AvailableTreeModel model(database);
    // The root, two nations and sixteen folders.
    EXPECT_EQ(model.createdRowCount(), 19u);
    model.fillNation(22);
    // Israel's eight templates; nothing below them yet.
    EXPECT_EQ(model.createdRowCount(), 27u);
    // Row 2 of the nation is the Battalions folder, and row 0 of that folder is its first
    // template.
    const QModelIndex battalion = model.index(0, 0, model.index(2, 0, model.nationIndex(22)));
    // hasChildren answers without creating rows, so the count stays at 27; rowCount then creates
    // all four children, giving 31.
    EXPECT_TRUE(model.hasChildren(battalion));
    EXPECT_EQ(model.createdRowCount(), 27u);
    EXPECT_EQ(model.rowCount(battalion), 4);
    EXPECT_EQ(model.createdRowCount(), 31u);
}

TEST_F(AvailableTreeModelTest, ItemsCarryTheirTemplatesAndImages)
{
    AvailableTreeModel model(database);
    model.fillNation(22);
    const QModelIndex companies = model.index(1, 0, model.nationIndex(22));
    const QModelIndex company = model.index(0, 0, companies);
    // Below a company template, row 1 is an entry that has no template of its own, and row 1 under
    // that entry is an alternative shown with a percentage.
    const QModelIndex entry = model.index(1, 0, company);
    const QModelIndex alternative = model.index(1, 0, entry);
    EXPECT_EQ(alternative.data().toString(), QStringLiteral("(40%) Early Platoon"));
    EXPECT_EQ(model.templateAt(company), database.find(1, 2210001));
    EXPECT_EQ(model.templateAt(alternative), database.find(0, 22102));
    EXPECT_EQ(model.templateAt(entry), nullptr);
    EXPECT_EQ(model.templateAt(companies), nullptr);
    EXPECT_EQ(model.templateAt(model.rootIndex()), nullptr);
    // Every level carries a non-null decoration icon, whether or not it has a template.
    for (const QModelIndex& index : {model.rootIndex(), companies, company, entry, alternative})
        EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(AvailableTreeModelTest, EmptyingAndADifferentDate)
{
    AvailableTreeModel model(database);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.fillNation(22);
    // Emptying clears the filled state, so the next fill uses the date set by setDate; for {1, 73}
    // the Companies folder holds four rows, and the fourth is Late Company.
    model.emptyNation(22);
    EXPECT_FALSE(model.nationFilled(22));
    model.setDate({1, 73});
    EXPECT_TRUE(model.fillNation(22).empty());
    const QModelIndex companies = model.index(1, 0, model.nationIndex(22));
    ASSERT_EQ(model.rowCount(companies), 4);
    EXPECT_EQ(model.index(3, 0, companies).data().toString(), QStringLiteral("Late Company"));
}

class AvailableTreeTest : public AvailableTreeModelTest {
protected:
    // Records the messages the tree sends to the platform so that tests can read them back.
    test::ScriptedPlatform platform;
};

TEST_F(AvailableTreeTest, ExpandingANationFillsItOnceAndShowsItsReports)
{
    AvailableTree tree(database, platform);
    // The root starts expanded, so the nations are visible at once.
    EXPECT_TRUE(tree.isExpanded(tree.treeModel().rootIndex()));
    const QModelIndex israel = tree.treeModel().nationIndex(22);
    tree.expand(israel);
    ASSERT_EQ(platform.messages.size(), std::size(test::kIsraelReports1948));
    for (std::size_t i = 0; i < platform.messages.size(); ++i) {
        EXPECT_EQ(platform.messages[i],
                  (test::ScriptedPlatform::Message{test::kIsraelReports1948[i], "Internal Data Error",
                                                   MessageButtons::Ok, MessageIcon::None}));
    }
    // Collapsing and expanding again neither refills the nation nor repeats its reports, and the
    // rows created by the first fill remain.
    tree.collapse(israel);
    tree.expand(israel);
    EXPECT_EQ(platform.messages.size(), std::size(test::kIsraelReports1948));
    EXPECT_EQ(tree.treeModel().rowCount(tree.treeModel().index(0, 0, israel)), 4);
    // Expanding a folder or a template fills nothing.
    tree.expand(tree.treeModel().index(1, 0, israel));
    EXPECT_EQ(platform.messages.size(), std::size(test::kIsraelReports1948));
}

TEST_F(AvailableTreeTest, TheAsteriskExpandsOnlyTheCurrentItem)
{
    AvailableTree tree(database, platform);
    const QModelIndex egypt = tree.treeModel().nationIndex(23);
    tree.setCurrentIndex(egypt);
    // The asterisk expands and fills the current nation only; its first folder stays collapsed.
    QTest::keyClick(&tree, Qt::Key_Asterisk);
    EXPECT_TRUE(tree.isExpanded(egypt));
    EXPECT_TRUE(tree.treeModel().nationFilled(23));
    EXPECT_FALSE(tree.isExpanded(tree.treeModel().index(0, 0, egypt)));
}

TEST_F(AvailableTreeTest, RefreshRefillsOnlyTheExpandedNations)
{
    AvailableTree tree(database, platform);
    AvailableTreeModel& model = tree.treeModel();
    tree.expand(model.nationIndex(22));
    model.fillNation(23); // filled, but collapsed
    platform.messages.clear();

    // Refreshing to {1, 73} refills nation 22, which is expanded, with no reports for that date,
    // and empties nation 23, which was filled but collapsed.
    tree.refresh({1, 73});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(model.nationFilled(22));
    EXPECT_FALSE(model.nationFilled(23));
    EXPECT_EQ(model.index(3, 0, model.index(1, 0, model.nationIndex(22))).data().toString(),
              QStringLiteral("Late Company"));

    // Back at {6, 48} the expanded nation is refilled, and its 1948 reports appear again.
    tree.refresh({6, 48});
    EXPECT_EQ(platform.messages.size(), std::size(test::kIsraelReports1948));
}

TEST_F(AvailableTreeTest, OnlyItemsWithATemplateCanBeAdded)
{
    AvailableTree tree(database, platform);
    AvailableTreeModel& model = tree.treeModel();
    EXPECT_FALSE(tree.hasAddableSelection());
    tree.expand(model.nationIndex(22));
    const QModelIndex folder = model.index(1, 0, model.nationIndex(22));
    const QModelIndex company = model.index(0, 0, folder);
    const QModelIndex entry = model.index(0, 0, company);
    const QModelIndex alternative = model.index(0, 0, entry);
    // Only a company template and an alternative are addable; the root, a nation, a folder and the
    // bare entry row are not.
    const std::pair<QModelIndex, bool> cases[] = {
        {model.rootIndex(), false}, {model.nationIndex(22), false}, {folder, false}, {company, true}, {entry, false},
        {alternative, true},
    };
    for (const auto& [index, addable] : cases) {
        tree.setCurrentIndex(index);
        EXPECT_EQ(tree.hasAddableSelection(), addable) << index.data().toString().toStdString();
    }
    // The last current index is the first alternative, whose template is 22101.
    EXPECT_EQ(tree.selectedTemplate(), database.find(0, 22101));
}

} // namespace
} // namespace kestrel::ui
