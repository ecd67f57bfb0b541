#include "support/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::addChild;
using test::makeItem;
using test::shape;

// Egypt (23) fights on the other side from Israel (22).
constexpr std::uint32_t kIsraeliPlatoon = 22101;
constexpr std::uint32_t kEgyptianPlatoon = 23101;

struct MoveCase {
    const char* operation;
    void (CreatedList::*move)(CreatedUnit&);
    std::size_t index;
    const char* result;
};

TEST(EditingTest, MovesWithinTheSiblingList)
{
    const MoveCase cases[] = {
        {"moveUp X", &CreatedList::moveUp, 0, "Y Z X"},
        {"moveUp Y", &CreatedList::moveUp, 1, "Y X Z"},
        {"moveUp Z", &CreatedList::moveUp, 2, "X Z Y"},
        {"moveDown Z", &CreatedList::moveDown, 2, "Z X Y"},
        {"moveDown Y", &CreatedList::moveDown, 1, "X Z Y"},
        {"moveDown X", &CreatedList::moveDown, 0, "Y X Z"},
        {"moveToTop Z", &CreatedList::moveToTop, 2, "Z X Y"},
        {"moveToTop X", &CreatedList::moveToTop, 0, "X Y Z"},
        {"moveToBottom X", &CreatedList::moveToBottom, 0, "Y Z X"},
        {"moveToBottom Z", &CreatedList::moveToBottom, 2, "X Y Z"},
    };
    for (const MoveCase& c : cases) {
        // Once among the top-level items, once among an organization's children.
        CreatedList list;
        for (const char* name : {"X", "Y", "Z"})
            list.addItem(makeItem(0, kIsraeliPlatoon, name), 6);
        (list.*c.move)(*list.items()[c.index]);
        EXPECT_EQ(shape(list.items()), c.result) << c.operation;

        CreatedList nested;
        auto company = makeItem(1, 2210001, "C");
        for (const char* name : {"X", "Y", "Z"})
            addChild(*company, 0, kIsraeliPlatoon, name);
        CreatedUnit& org = nested.addItem(std::move(company), 6);
        (nested.*c.move)(*org.asOrg()->children()[c.index]);
        EXPECT_EQ(shape(nested.items()), "C(" + std::string(c.result) + ")") << c.operation;
    }
}

// The tree's own mutators: whatever they do, every parent link stays right
// (shape marks a wrong one with "!parent").
TEST(EditingTest, TreeMutatorsKeepParentLinks)
{
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    CreatedOrg& org = *company->asOrg();
    addChild(org, 0, kIsraeliPlatoon, "a");
    org.insertChild(0, makeItem(0, kIsraeliPlatoon, "b"));
    org.insertChild(99, makeItem(0, kIsraeliPlatoon, "c")); // past the end appends
    list.appendItem(std::move(company));
    list.insertItem(0, makeItem(0, kIsraeliPlatoon, "X"));
    EXPECT_EQ(shape(list.items()), "X C(b a c)");

    org.moveChild(2, 0);
    EXPECT_EQ(shape(list.items()), "X C(c b a)");
    list.moveItem(0, 1);
    EXPECT_EQ(shape(list.items()), "C(c b a) X");

    std::unique_ptr<CreatedUnit> taken = org.takeChild(1);
    EXPECT_EQ(taken->parent(), nullptr);
    CreatedUnit& back = list.insertItem(1, std::move(taken));
    EXPECT_EQ(back.parent(), nullptr);
    EXPECT_EQ(shape(list.items()), "C(c a) b X");

    std::unique_ptr<CreatedUnit> top = list.takeItem(2);
    org.appendChild(std::move(top));
    EXPECT_EQ(shape(list.items()), "C(c a X) b");
}

TEST(EditingTest, MovingTheOnlySiblingLeavesIt)
{
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    CreatedUnit& only = addChild(*company, 0, kIsraeliPlatoon, "p");
    list.addItem(std::move(company), 6);
    for (auto move :
         {&CreatedList::moveUp, &CreatedList::moveDown, &CreatedList::moveToTop, &CreatedList::moveToBottom}) {
        (list.*move)(only);
        (list.*move)(*list.items()[0]);
    }
    EXPECT_EQ(shape(list.items()), "C(p)");
}

TEST(EditingTest, RaiseClimbsOneLevelAtATime)
{
    CreatedList list;
    auto battalion = makeItem(2, 2220001, "B");
    CreatedUnit& company = addChild(*battalion, 1, 2210001, "C");
    CreatedUnit& platoon = addChild(company, 0, kIsraeliPlatoon, "p");
    addChild(company, 0, kIsraeliPlatoon, "q");
    addChild(*battalion, 0, kIsraeliPlatoon, "r");
    list.addItem(std::move(battalion), 6);
    list.addItem(makeItem(0, kIsraeliPlatoon, "s"), 6);
    const int next = list.nextSerialNumber;

    ASSERT_TRUE(list.raise(platoon));
    EXPECT_EQ(shape(list.items()), "B(C(q) r p) s");
    ASSERT_TRUE(list.raise(platoon));
    EXPECT_EQ(shape(list.items()), "B(C(q) r) s p");
    EXPECT_FALSE(list.raise(platoon));
    EXPECT_EQ(shape(list.items()), "B(C(q) r) s p");
    // Raising may leave an organization without children.
    ASSERT_TRUE(list.raise(*company.asOrg()->children()[0]));
    EXPECT_EQ(shape(list.items()), "B(C r q) s p");
    EXPECT_EQ(list.nextSerialNumber, next);
}

TEST(EditingTest, LowerIntoTheItemBefore)
{
    CreatedList list;
    list.addItem(makeItem(1, 2210001, "C"), 6);
    list.addItem(makeItem(0, kIsraeliPlatoon, "p"), 6);
    EXPECT_FALSE(list.lower(*list.items()[0]));
    ASSERT_TRUE(list.lower(*list.items()[1]));
    EXPECT_EQ(shape(list.items()), "C(p)");

    // Any higher level will do.
    CreatedList deep;
    deep.addItem(makeItem(5, 2250001, "D"), 6);
    deep.addItem(makeItem(2, 2220001, "B"), 6);
    ASSERT_TRUE(deep.lower(*deep.items()[1]));
    EXPECT_EQ(shape(deep.items()), "D(B)");

    // After a raise, lowering puts the item into whatever stands before it.
    CreatedList list2;
    auto division = makeItem(5, 2250001, "D");
    CreatedUnit& inner = addChild(*division, 0, kIsraeliPlatoon, "p");
    list2.addItem(std::move(division), 6);
    list2.addItem(makeItem(3, 2230001, "R"), 6);
    ASSERT_TRUE(list2.raise(inner));
    ASSERT_TRUE(list2.lower(inner));
    EXPECT_EQ(shape(list2.items()), "D R(p)");
}

TEST(EditingTest, LowerRefusals)
{
    struct Case {
        const char* title;
        UnitLevel previousLevel;
        std::uint32_t previousReference;
        UnitLevel level;
        std::uint32_t reference;
    };
    const Case cases[] = {
        {"previous is a platoon", 0, kIsraeliPlatoon, 0, kIsraeliPlatoon},
        {"previous of the same level", 2, 2220001, 2, 2220002},
        {"previous of a lower level", 1, 2210001, 2, 2220002},
        {"previous of the other side", 2, 2320001, 0, kIsraeliPlatoon},
        {"other side the other way", 2, 2220001, 0, kEgyptianPlatoon},
    };
    for (const Case& c : cases) {
        CreatedList list;
        list.addItem(makeItem(c.previousLevel, c.previousReference, "a"), 6);
        list.addItem(makeItem(c.level, c.reference, "b"), 6);
        EXPECT_EQ(list.check(EditOp::Lower, *list.items()[1]), EditRefusal::CannotLower) << c.title;
        EXPECT_FALSE(list.lower(*list.items()[1])) << c.title;
        EXPECT_EQ(shape(list.items()), "a b") << c.title;
    }
}

// The rules that the editor and orgtool ask before an edit, and the one text
// that each refusal has.
TEST(EditingTest, CheckNamesTheRefusalAndItsText)
{
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    CreatedUnit& rifle = addChild(*company, 0, kIsraeliPlatoon, "p");
    CreatedUnit& leader = addChild(*company, 0, 22401, "L");
    CreatedUnit& top = list.addItem(std::move(company), 6);
    CreatedUnit& single = list.addItem(makeItem(0, kIsraeliPlatoon, "s"), 6);

    struct Case {
        EditOp op;
        const CreatedUnit* item;
        EditRefusal refusal;
    };
    const Case cases[] = {
        {EditOp::Raise, &top, EditRefusal::CannotRaise},     {EditOp::Raise, &rifle, EditRefusal::None},
        {EditOp::Lower, &top, EditRefusal::CannotLower},     {EditOp::Lower, &single, EditRefusal::None},
        {EditOp::Lower, &leader, EditRefusal::CannotLower},  {EditOp::CommandRating, &rifle, EditRefusal::NoLeaders},
        {EditOp::CommandRating, &leader, EditRefusal::None}, {EditOp::CommandRating, &top, EditRefusal::None},
        {EditOp::MoveUp, &top, EditRefusal::None},           {EditOp::Delete, &leader, EditRefusal::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.check(c.op, *c.item), c.refusal) << c.item->name << ' ' << static_cast<int>(c.op);
    EXPECT_EQ(list.lowerTarget(single), &top);

    EXPECT_EQ(refusalText(EditRefusal::None), "");
    EXPECT_EQ(refusalText(EditRefusal::CannotRaise), "Selected unit or organization cannot be raised");
    EXPECT_EQ(refusalText(EditRefusal::CannotLower), "Selected unit or organization cannot be lowered");
    EXPECT_EQ(refusalText(EditRefusal::NoLeaders), "Selected unit or organization has no leaders");
}

TEST(EditingTest, RenameRefusesANameThatWouldBeSavedBlank)
{
    for (const char* text : {"", " ", "  \t ", "(acting)", " (a) (b) ", "(unclosed"})
        EXPECT_EQ(checkRename(text), EditRefusal::BlankName) << '"' << text << '"';
    for (const char* text : {"x", " 2nd Company ", "(acting) Major", "x (unclosed"})
        EXPECT_EQ(checkRename(text), EditRefusal::None) << '"' << text << '"';
    EXPECT_EQ(refusalText(EditRefusal::BlankName), "Selected unit or organization cannot have a blank name");
}

TEST(EditingTest, DeleteRemovesTheWholeSubtree)
{
    CreatedList list;
    auto battalion = makeItem(2, 2220001, "B");
    CreatedUnit& company = addChild(*battalion, 1, 2210001, "C");
    addChild(company, 0, kIsraeliPlatoon, "p");
    addChild(*battalion, 0, kIsraeliPlatoon, "r");
    list.addItem(std::move(battalion), 6);
    list.addItem(makeItem(0, kIsraeliPlatoon, "s"), 6);

    list.deleteItem(company);
    EXPECT_EQ(shape(list.items()), "B(r) s");
    list.deleteItem(*list.items()[0]);
    EXPECT_EQ(shape(list.items()), "s");
    EXPECT_EQ(list.nextSerialNumber, 5);
    EXPECT_EQ(list.findBySerialNumber(2), nullptr);
    EXPECT_EQ(list.findBySerialNumber(4), list.items()[0].get());
}

} // namespace
} // namespace kestrel
