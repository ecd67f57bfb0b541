/*
 * Checks a Qt item model that shows a created-units document as a tree under one root row, with an
 * extra detail row under each platoon that has a template. Each test builds a document through the
 * model, runs one operation (rename, add, move, raise, lower, delete, morale, command rating,
 * rebuild), then compares the rendered rows, the document's own shape and the signals the model
 * emitted. The helper rows() flattens an expanded tree into one string, so a single comparison
 * covers the whole structure. A fatal QAbstractItemModelTester is attached to every model, so each
 * change is also checked for consistent row, parent and index answers.
 */
#include "support/ModelTestSupport.h"

#include "model/CreatedList.h"
#include "model/DocumentChange.h"
#include "templates/TemplateDatabase.h"
#include "ui/Artwork.h"
#include "ui/CreatedTreeModel.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using test::addChild;
using test::makeItem;

// Israel (22) and Egypt (23) fight on opposite sides.
constexpr std::uint32_t kRifle = 22101;  // has a template
constexpr std::uint32_t kMortar = 22102; // has none
constexpr std::uint32_t kLeader = 22407; // rating 2 in the group 6..10
constexpr std::uint32_t kEgyptRifle = 23101;
// Organization numbers, used with levels 1 and 2 in makeItem; their first two digits are the same
// nation prefixes as the platoons' numbers.
constexpr std::uint32_t kCompany = 2210001;
constexpr std::uint32_t kBattalion = 2220001;
constexpr std::uint32_t kEgyptCompany = 2310001;

// Puts a new item with the morale at the end of the document through the
// model, as an Add does, and returns its row.
QModelIndex addAtEnd(CreatedTreeModel& model, std::unique_ptr<CreatedUnit> item, int morale)
{
    // The raw pointer is taken before ownership moves into the vector, so indexOf can still find
    // the new row after the insert.
    CreatedUnit* added = item.get();
    item->setMorale(morale);
    std::vector<std::unique_ptr<CreatedUnit>> items;
    items.push_back(std::move(item));
    // The top-level row count is read through the model, so the insert place is just past the last
    // top-level item.
    const auto end = static_cast<std::size_t>(model.rowCount(model.rootIndex()));
    // The insert goes through the model's perform rather than straight into the document, so the
    // model can announce the new row to its views.
    model.perform(makeInsert(TreePlace{nullptr, end}, std::move(items), "Add"));
    return model.indexOf(added);
}

// The rows below `parent` as text, "name[detail]" per row and the children in
// parentheses: what a view would show with everything expanded.
std::string rows(const QAbstractItemModel& model, const QModelIndex& parent)
{
    std::string text;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (!text.empty())
            text += ' ';
        // A detail row is written in brackets and never recursed into, because it describes its
        // platoon rather than holding children.
        if (CreatedTreeModel::isDetailRow(index)) {
            text += '[' + index.data().toString().toStdString() + ']';
            continue;
        }
        text += index.data().toString().toStdString();
        if (model.rowCount(index) > 0) {
            const std::string below = rows(model, index);
            // If the first child is a detail row, the bracket is appended directly, as in
            // "L[Captain (6)]"; otherwise the children are wrapped in parentheses, as in "C(c1
            // c2)".
            text += below.front() == '[' ? below : '(' + below + ')';
        }
    }
    return text;
}

// Gives every test the same template database and an empty document shown by a model. kMortar
// deliberately gets no template, so c2 shows no detail row; 22409 is there for the command-rating
// test.
class CreatedTreeModelTest : public ::testing::Test {
protected:
    CreatedTreeModelTest()
    {
        addPlatoonTemplate(kRifle, "Rifle Platoon");
        addPlatoonTemplate(kLeader, "Captain");
        addPlatoonTemplate(22409, "Major");
        addPlatoonTemplate(kEgyptRifle, "Egyptian Rifles");
    }

    void addPlatoonTemplate(std::uint32_t referenceNumber, const char* name)
    {
        auto platoon = std::make_unique<PlatoonTemplate>();
        platoon->referenceNumber = referenceNumber;
        platoon->name = name;
        templates.add(std::move(platoon));
    }

    // Starts at the root row rather than the invalid index, so the root's own label is left out of
    // the text.
    std::string shown() const { return rows(model, model.rootIndex()); }
    QModelIndex top(int row) const { return model.index(row, 0, model.rootIndex()); }

    // A battalion B: a leader L, a company C of two platoons (one of them
    // without a template), and a platoon P; then a top-level platoon X.
    void addSampleDocument()
    {
        // In makeItem and addChild the first number is the level: 2 for the battalion, 1 for the
        // company, 0 for platoons. The battalion's subtree takes morale 6 and X takes 7, which is
        // the number shown in each detail row.
        auto battalion = makeItem(2, kBattalion, "B");
        addChild(*battalion, 0, kLeader, "L");
        CreatedUnit& company = addChild(*battalion, 1, kCompany, "C");
        addChild(company, 0, kRifle, "c1");
        addChild(company, 0, kMortar, "c2");
        addChild(*battalion, 0, kRifle, "P");
        addAtEnd(model, std::move(battalion), 6);
        addAtEnd(model, makeItem(0, kRifle, "X"), 7);
    }

    // Declaration order matters: the model is built after the template database and the document
    // it refers to, and the tester is built last so that it watches a finished model.
    TemplateDatabase templates;
    CreatedList document;
    CreatedTreeModel model{document, templates};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CreatedTreeModelTest, ShowsTheRootTheItemsAndADetailRowPerKnownPlatoon)
{
    addSampleDocument();
    // Under the invalid index there is only the root row; every item hangs below it.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rootIndex().data().toString(), "Created Units and Organizations");
    EXPECT_TRUE(model.rootIndex().data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(shown(), "B(L[Captain (6)] C(c1[Rifle Platoon (6)] c2) P[Rifle Platoon (6)]) X[Rifle Platoon (7)]");

    const QModelIndex leader = model.index(0, 0, top(0));
    EXPECT_EQ(model.itemAt(leader), document.items()[0]->asOrg()->children()[0].get());
    // A detail row resolves to the platoon it describes, so actions on it act on that platoon.
    EXPECT_EQ(model.itemAt(model.index(0, 0, leader)), model.itemAt(leader));
    EXPECT_EQ(model.itemAt(model.rootIndex()), nullptr);
    EXPECT_EQ(model.indexOf(document.items()[1].get()), top(1));
}

TEST_F(CreatedTreeModelTest, ImagesFollowNationsAndTheDetailRowsShowThePlatoonSymbol)
{
    addSampleDocument();
    // An item whose nation has no insignia, used below to check that a missing image gives no
    // decoration at all.
    addAtEnd(model, makeItem(0, 99101, "Nowhere"), 6); // nation 99 has no insignia
    const auto cacheKey = [](const QModelIndex& index) {
        return index.data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    // Icons are compared as images rendered at 18x12 with device ratio 1, since two QIcon objects
    // cannot be compared directly.
    const auto image = [](int number) { return treeImage(number).pixmap(QSize(18, 12), 1.0).toImage(); };
    const auto shownImage = [](const QModelIndex& index) {
        return index.data(Qt::DecorationRole).value<QIcon>().pixmap(QSize(18, 12), 1.0).toImage();
    };
    EXPECT_EQ(shownImage(model.rootIndex()), image(0));
    EXPECT_EQ(shownImage(top(0)), image(22 + 9));
    EXPECT_EQ(shownImage(model.index(0, 0, top(1))), image(1));
    // Equal cache keys show that both rows are handed the same QIcon object, not two copies of one
    // image.
    EXPECT_EQ(cacheKey(top(0)), cacheKey(top(1))); // one icon per image, shared
    EXPECT_FALSE(top(2).data(Qt::DecorationRole).isValid());
}

TEST_F(CreatedTreeModelTest, OnlyCreatedItemsAreEditable)
{
    addSampleDocument();
    EXPECT_FALSE(model.flags(model.rootIndex()) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(top(0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 0, top(0))) & Qt::ItemIsEditable);
    // A detail row can be selected, so a click on it can pick its platoon, but its text cannot be
    // edited.
    const QModelIndex detail = model.index(0, 0, top(1));
    EXPECT_TRUE(model.flags(detail) & Qt::ItemIsSelectable);
    EXPECT_FALSE(model.flags(detail) & Qt::ItemIsEditable);
    EXPECT_FALSE(CreatedTreeModel::isCreatedItem(detail));
    EXPECT_FALSE(CreatedTreeModel::isCreatedItem(model.rootIndex()));
}

TEST_F(CreatedTreeModelTest, RenamingShowsTheNameAsItWillBeSaved)
{
    addSampleDocument();
    QSignalSpy renamed(&model, &CreatedTreeModel::itemRenamed);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex company = model.index(1, 0, top(0));

    // The label is the document's name: the parenthesized group is gone.
    EXPECT_TRUE(model.setData(company, QStringLiteral("1st Company (Reserve)")));
    // The stored name drops the parenthesized group but keeps the space before it, and both the
    // display and edit roles return that stored text.
    EXPECT_EQ(company.data().toString(), "1st Company ");
    EXPECT_EQ(company.data(Qt::EditRole).toString(), "1st Company ");
    EXPECT_EQ(document.items()[0]->asOrg()->children()[1]->name, "1st Company ");
    EXPECT_EQ(renamed.count(), 1);
    // Exactly one dataChanged, for the renamed row alone.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), company);

    // Latin-1 is kept as single bytes.
    EXPECT_TRUE(model.setData(top(1), QString::fromUtf8("Légion")));
    EXPECT_EQ(document.items()[1]->name, "L\xe9gion");
}

TEST_F(CreatedTreeModelTest, RenamingIsRefusedForTheRootDetailRowsAndUnstorableText)
{
    addSampleDocument();
    QSignalSpy renamed(&model, &CreatedTreeModel::itemRenamed);
    EXPECT_FALSE(model.setData(model.rootIndex(), QStringLiteral("x")));
    EXPECT_FALSE(model.setData(model.index(0, 0, top(1)), QStringLiteral("x")));
    // Only the edit role renames; a display-role write is refused even on an editable row.
    EXPECT_FALSE(model.setData(top(1), QStringLiteral("x"), Qt::DisplayRole));
    EXPECT_FALSE(model.setData(top(1), QStringLiteral("two\nlines")));
    // Ω has no Latin-1 byte, so the name could not be stored and the edit is refused silently.
    EXPECT_FALSE(model.setData(top(1), QString::fromUtf8("Ω")));
    EXPECT_EQ(document.items()[1]->name, "X");
    EXPECT_EQ(renamed.count(), 0);

    // A name that would be saved empty or blank is refused and reported.
    QSignalSpy refused(&model, &CreatedTreeModel::renameRefused);
    // "(acting)" becomes empty once its group is dropped, so like the empty and all-space names it
    // is refused, and each refusal emits renameRefused with a message.
    for (const char* blank : {"", "   ", "(acting)"})
        EXPECT_FALSE(model.setData(top(1), QString::fromLatin1(blank))) << blank;
    ASSERT_EQ(refused.count(), 3);
    EXPECT_EQ(refused[0][0].toString(), "Selected unit or organization cannot have a blank name");
    EXPECT_EQ(document.items()[1]->name, "X");
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_EQ(shown(), "B(L[Captain (6)] C(c1[Rifle Platoon (6)] c2) P[Rifle Platoon (6)]) X[Rifle Platoon (7)]");
}

TEST_F(CreatedTreeModelTest, AddingInsertsOneRowAtTheEnd)
{
    addSampleDocument();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QModelIndex added = addAtEnd(model, makeItem(1, kCompany, "New"), 8);
    // One rowsInserted at the root for first row 2, right after B and X, and no model reset.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].toModelIndex(), model.rootIndex());
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(added, top(2));
    EXPECT_EQ(added.data().toString(), "New");
    EXPECT_EQ(document.items()[2]->morale, 8);
    EXPECT_EQ(reset.count(), 0);
}

// One move to try: its name for failure messages, the model method to call, the starting row among
// X Y Z, the expected order, and how many rowsMoved signals should fire; 0 where the item is
// already at its destination.
struct MoveCase {
    const char* operation;
    void (CreatedTreeModel::*move)(const QModelIndex&);
    int row;
    const char* result;
    int moves; // row moves announced to the views
};

TEST_F(CreatedTreeModelTest, MovesAnnounceExactlyTheRowThatMoves)
{
    const MoveCase cases[] = {
        {"moveUp X", &CreatedTreeModel::moveUp, 0, "Y Z X", 1},
        {"moveUp Y", &CreatedTreeModel::moveUp, 1, "Y X Z", 1},
        {"moveDown Z", &CreatedTreeModel::moveDown, 2, "Z X Y", 1},
        {"moveDown X", &CreatedTreeModel::moveDown, 0, "Y X Z", 1},
        {"moveToTop Z", &CreatedTreeModel::moveToTop, 2, "Z X Y", 1},
        {"moveToTop X", &CreatedTreeModel::moveToTop, 0, "X Y Z", 0},
        {"moveToBottom X", &CreatedTreeModel::moveToBottom, 0, "Y Z X", 1},
        {"moveToBottom Z", &CreatedTreeModel::moveToBottom, 2, "X Y Z", 0},
    };
    // Each case runs twice on fresh documents and models, once among top-level items and once
    // among a company's platoons, so cases cannot affect each other. kMortar platoons have no
    // detail rows to disturb the row positions.
    for (const MoveCase& c : cases) {
        // Among the top-level items and among a company's platoons.
        CreatedList flatDocument;
        CreatedTreeModel flat(flatDocument, templates);
        QAbstractItemModelTester flatTester(&flat, QAbstractItemModelTester::FailureReportingMode::Fatal);
        for (const char* name : {"X", "Y", "Z"})
            addAtEnd(flat, makeItem(0, kMortar, name), 6);
        QSignalSpy flatMoves(&flat, &QAbstractItemModel::rowsMoved);
        // The persistent index follows the moved row, and the check below uses it to confirm that
        // it still points to the same item; "XYZ"[c.row] is the name at the starting row.
        const QPersistentModelIndex moved = flat.index(c.row, 0, flat.rootIndex());
        (flat.*c.move)(moved);
        EXPECT_EQ(rows(flat, flat.rootIndex()), c.result) << c.operation;
        // The document's own order must match what the model shows, not only the model's rows.
        EXPECT_EQ(test::shape(flatDocument.items()), c.result) << c.operation;
        EXPECT_EQ(flatMoves.count(), c.moves) << c.operation;
        EXPECT_EQ(flat.itemAt(moved)->name, std::string(1, "XYZ"[c.row])) << c.operation;

        CreatedList nestedDocument;
        CreatedTreeModel nested(nestedDocument, templates);
        QAbstractItemModelTester nestedTester(&nested, QAbstractItemModelTester::FailureReportingMode::Fatal);
        auto company = makeItem(1, kCompany, "C");
        for (const char* name : {"X", "Y", "Z"})
            addChild(*company, 0, kMortar, name);
        const QModelIndex companyIndex = addAtEnd(nested, std::move(company), 6);
        (nested.*c.move)(nested.index(c.row, 0, companyIndex));
        EXPECT_EQ(rows(nested, nested.rootIndex()), "C(" + std::string(c.result) + ")") << c.operation;
        EXPECT_EQ(test::shape(nestedDocument.items()), "C(" + std::string(c.result) + ")") << c.operation;
    }
}

TEST_F(CreatedTreeModelTest, AMovedItemShowsItsNameAndTheDetailsOfANewItem)
{
    addSampleDocument();
    const QModelIndex leader = model.index(0, 0, top(0));
    model.setData(leader, QStringLiteral("Colonel (acting)"));
    model.setCommandRating(leader, 5); // 22410: no template, the old detail stays
    EXPECT_EQ(shown(), "B(Colonel [Captain (6)] C(c1[Rifle Platoon (6)] c2) P[Rifle Platoon (6)]) "
                       "X[Rifle Platoon (7)]");
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // After the rename and the new rating, L is named "Colonel " and has number 22410, for which
    // no template exists. Moving L below C rebuilds its row from the document, so its outdated
    // detail row is removed and not replaced.
    model.moveDown(model.index(0, 0, top(0)));
    // The name kept in the document, and no detail row for 22410.
    EXPECT_EQ(shown(), "B(C(c1[Rifle Platoon (6)] c2) Colonel  P[Rifle Platoon (6)]) X[Rifle Platoon (7)]");
    EXPECT_EQ(removed.count(), 1); // the detail row of the missing template
}

TEST_F(CreatedTreeModelTest, DeleteRemovesTheRowWithItsSubtree)
{
    addSampleDocument();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Persistent index to P at row 2, used to check that P moves up to row 1 when C before it is
    // deleted.
    const QPersistentModelIndex platoon = model.index(2, 0, top(0));
    model.deleteItem(model.index(1, 0, top(0)));
    ASSERT_EQ(removed.count(), 1);
    // A single rowsRemoved for C's row under B; its platoons go with it and get no signals of
    // their own.
    EXPECT_EQ(removed[0][0].toModelIndex(), top(0));
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(shown(), "B(L[Captain (6)] P[Rifle Platoon (6)]) X[Rifle Platoon (7)]");
    EXPECT_EQ(test::shape(document.items()), "B(L P) X");
    EXPECT_EQ(platoon.row(), 1);

    model.deleteItem(model.rootIndex()); // not a created item: nothing happens
    EXPECT_EQ(model.rowCount(model.rootIndex()), 2);
}

TEST_F(CreatedTreeModelTest, RaiseMovesTheRowToTheGrandparentUntilTheTop)
{
    addSampleDocument();
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    // c1, the first platoon of company C inside battalion B.
    const QPersistentModelIndex platoon = model.index(0, 0, model.index(1, 0, top(0)));

    // The first raise moves c1 out of C to the end of B's children, and the second moves it out of
    // B to the end of the top level.
    EXPECT_TRUE(model.raise(platoon));
    EXPECT_EQ(shown(), "B(L[Captain (6)] C(c2) P[Rifle Platoon (6)] c1[Rifle Platoon (6)]) X[Rifle Platoon (7)]");
    EXPECT_TRUE(model.raise(platoon));
    EXPECT_EQ(shown(), "B(L[Captain (6)] C(c2) P[Rifle Platoon (6)]) X[Rifle Platoon (7)] c1[Rifle Platoon (6)]");
    EXPECT_EQ(test::shape(document.items()), "B(L C(c2) P) X c1");
    EXPECT_EQ(platoon, top(2));
    EXPECT_EQ(moves.count(), 2);

    // A top-level item cannot be raised: false, no signal, no change.
    EXPECT_FALSE(model.raise(platoon));
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(test::shape(document.items()), "B(L C(c2) P) X c1");
}

TEST_F(CreatedTreeModelTest, LowerMovesTheRowIntoTheOrganizationBefore)
{
    addSampleDocument();
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // X follows the battalion B: a higher level on the same side.
    const QPersistentModelIndex x = top(1);
    // X goes to the end of B's children, at row 3 after L, C and P, and is announced as one row
    // move rather than a reset.
    EXPECT_TRUE(model.lower(x));
    EXPECT_EQ(shown(), "B(L[Captain (6)] C(c1[Rifle Platoon (6)] c2) P[Rifle Platoon (6)] X[Rifle Platoon (7)])");
    EXPECT_EQ(x, model.index(3, 0, top(0)));
    EXPECT_EQ(moves.count(), 1);

    // The platoon P follows the company C: P goes into C.
    EXPECT_TRUE(model.lower(model.index(2, 0, top(0))));
    EXPECT_EQ(test::shape(document.items()), "B(L C(c1 c2 P) X)");
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(CreatedTreeModelTest, LowerRefusalsChangeNothing)
{
    auto battalion = makeItem(2, kBattalion, "B");
    addChild(*battalion, 1, kCompany, "C1");
    addChild(*battalion, 1, kCompany, "C2"); // same level as C1
    addChild(*battalion, 0, kRifle, "p");    // a platoon before the next
    addChild(*battalion, 0, kRifle, "q");
    addAtEnd(model, std::move(battalion), 6);
    addAtEnd(model, makeItem(1, kEgyptCompany, "E"), 6); // the other side
    addAtEnd(model, makeItem(0, kRifle, "r"), 6);        // after an Egyptian company
    // The document's shape before the refused lowers, compared at the end to show that none of
    // them changed anything.
    const std::string before = test::shape(document.items());
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);

    EXPECT_FALSE(model.lower(top(0)));                    // first of its level
    EXPECT_FALSE(model.lower(model.index(1, 0, top(0)))); // C2 after C1
    EXPECT_FALSE(model.lower(model.index(3, 0, top(0)))); // q after p
    EXPECT_FALSE(model.lower(top(2)));                    // r after E
    EXPECT_FALSE(model.lower(model.rootIndex()));
    EXPECT_EQ(test::shape(document.items()), before);
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(CreatedTreeModelTest, MoraleRefreshesEveryDetailRowBelow)
{
    addSampleDocument();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Morale set on the battalion reaches every item below it.
    model.setMorale(top(0), 9);
    EXPECT_EQ(shown(), "B(L[Captain (9)] C(c1[Rifle Platoon (9)] c2) P[Rifle Platoon (9)]) X[Rifle Platoon (7)]");
    // c2 has no template and so no detail row to refresh, but its stored morale still changes.
    EXPECT_EQ(document.items()[0]->asOrg()->children()[1]->asOrg()->children()[1]->morale, 9); // c2 without detail
    // Only the three detail rows that show morale are refreshed; the named rows themselves emit
    // nothing.
    EXPECT_EQ(changed.count(), 3); // the three detail rows, nothing else
    for (const auto& signal : changed)
        EXPECT_TRUE(CreatedTreeModel::isDetailRow(signal[0].toModelIndex()));

    // Setting the same morale again changes no value and emits no signal.
    model.setMorale(top(0), 9);
    EXPECT_EQ(changed.count(), 3); // no change, no signal
}

TEST_F(CreatedTreeModelTest, CommandRatingShowsTheTemplateOfTheNewRating)
{
    addSampleDocument();
    const QModelIndex leader = model.index(0, 0, top(0));
    model.setCommandRating(leader, 4); // 22407 is rating 2 in the group 6..10
    // As these assertions show, a rating r in this group gives a number ending in 05+r: 2 gives
    // 22407 and 4 gives 22409, whose template is "Major".
    EXPECT_EQ(model.itemAt(leader)->referenceNumber, 22409u);
    EXPECT_EQ(model.index(0, 0, leader).data().toString(), "Major (6)");

    // From the battalion (its own number ends in 01): the leader stays in its
    // own group 6..10 and becomes 22406, which has no template, so the text
    // stays; the battalion's number does not change.
    model.setCommandRating(top(0), 1);
    EXPECT_EQ(model.itemAt(leader)->referenceNumber, 22406u);
    EXPECT_EQ(model.index(0, 0, leader).data().toString(), "Major (6)");
    EXPECT_EQ(model.itemAt(top(0))->referenceNumber, kBattalion);
}

TEST_F(CreatedTreeModelTest, RebuildAndReplaceDocumentShowTheDocumentAnew)
{
    addSampleDocument();
    // The stored name becomes "Typed ", so the rebuild below can show that it reads names from the
    // document.
    model.setData(top(1), QStringLiteral("Typed (x)"));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.rebuild();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(top(1).data().toString(), "Typed ");

    // The callback changes the document directly, and the model shows the result after one more
    // reset; 5 is the new item's morale.
    model.replaceDocument([this] {
        document.clear();
        document.addItem(makeItem(0, kEgyptRifle, "E"), 5);
    });
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(shown(), "E[Egyptian Rifles (5)]");
}

// The rows an expanded view walks through, top to bottom.
std::string walkView(QTreeView& view)
{
    std::string text;
    // indexBelow walks only rows the view has open, starting from the root row, so the text is
    // exactly what an expanded view shows in order.
    for (QModelIndex index = view.model()->index(0, 0); index.isValid(); index = view.indexBelow(index))
        text += index.data().toString().toStdString() + '|';
    return text;
}

TEST_F(CreatedTreeModelTest, AnExpandedViewFollowsEveryOperation)
{
    addSampleDocument();
    QTreeView view;
    view.setModel(&model);
    view.expandAll();
    view.show();
    // Looked up again on each use, because moveToTop later changes which top-level row B is in.
    const auto battalion = [this] { return top(0); };

    model.moveUp(model.index(0, 0, battalion()));                   // B(C(c1 c2) P L) X
    EXPECT_FALSE(model.lower(model.index(0, 0, battalion())));      // C is first
    model.raise(model.index(0, 0, model.index(0, 0, battalion()))); // B(C(c2) P L c1) X
    // Morale 3 on the battalion reaches the details of L and c1 shown in the walk below.
    model.setMorale(battalion(), 3);
    model.deleteItem(model.index(1, 0, battalion())); // B(C(c2) L c1) X
    model.moveToTop(top(1));                          // X B(...)
    model.setData(top(0), QStringLiteral("First (x)"));
    // Expanded again so that rows moved into new places are open for the walk.
    view.expandAll();
    // First, formerly X, keeps its morale 7, while L's and c1's details show the battalion's new
    // 3; c2 has no detail row.
    EXPECT_EQ(walkView(view), "Created Units and Organizations|First |Rifle Platoon (7)|B|C|c2|L|Captain (3)|c1|"
                              "Rifle Platoon (3)|");
    EXPECT_EQ(test::shape(document.items()), "First  B(C(c2) L c1)");
}

} // namespace
} // namespace kestrel::ui
