// The positions that the moves, Raise, Lower and Delete give, through the
// planners that the editor and orgtool both run.
#include "model/DocumentChange.h"

#include "support/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::addChild;
using test::makeItem;
using test::shape;

// Egypt (23) fights on the other side from Israel (22).
constexpr std::uint32_t kIsraeliPlatoon = 22101;
// Paired with kIsraeliPlatoon in the Lower refusal cases, so that a platoon of one side is never
// lowered into an organization of the other, in either direction.
constexpr std::uint32_t kEgyptianPlatoon = 23101;

// Plans the edit as the front ends do and applies it; false when the planner
// gave no change. A deleted subtree goes with the change.
bool edit(CreatedList& document, CreatedUnit& item, EditOp op)
{
    // Delete goes through planRemove and every other operation through planMove; both hand back a
    // PlannedChange whose change is null when the planner refuses, with the reason left in
    // refusal.
    PlannedChange planned = op == EditOp::Delete ? planRemove(document, item) : planMove(document, item, op);
    // No change means nothing is applied and the document stays exactly as it was, which
    // MovingTheOnlySiblingLeavesIt relies on.
    if (!planned.change)
        return false;
    // The items the caller holds references to stay reachable after a move, so later edits in the
    // same test can name the same item again.
    planned.change->apply(document, nullptr);
    return true;
}

TEST(MoveChangeTest, MovesWithinTheSiblingList)
{
    struct Case {
        EditOp op;
        std::size_t index;
        const char* result;
    };
    // Each case names the operation, the index of the item among X Y Z, and the order that
    // results. Moving up from the top wraps to the bottom (MoveUp of 0 gives "Y Z X"), and moving
    // down from the bottom wraps to the top (MoveDown of 2 gives "Z X Y"). MoveToTop of the first
    // item and MoveToBottom of the last still yield a change, although the order stays "X Y Z".
    const Case cases[] = {
        {EditOp::MoveUp, 0, "Y Z X"},       {EditOp::MoveUp, 1, "Y X Z"},    {EditOp::MoveUp, 2, "X Z Y"},
        {EditOp::MoveDown, 2, "Z X Y"},     {EditOp::MoveDown, 1, "X Z Y"},  {EditOp::MoveDown, 0, "Y X Z"},
        {EditOp::MoveToTop, 2, "Z X Y"},    {EditOp::MoveToTop, 0, "X Y Z"}, {EditOp::MoveToBottom, 0, "Y Z X"},
        {EditOp::MoveToBottom, 2, "X Y Z"},
    };
    for (const Case& c : cases) {
        // The title names the operation and the index, so a failing case can be told apart from
        // the others.
        const std::string title = changeName(c.op) + " of " + std::to_string(c.index);
        // Once among the top-level items, once among an organization's children.
        CreatedList list;
        for (const char* name : {"X", "Y", "Z"})
            list.addItem(makeItem(0, kIsraeliPlatoon, name), 6);
        ASSERT_TRUE(edit(list, *list.items()[c.index], c.op)) << title;
        EXPECT_EQ(shape(list.items()), c.result) << title;

        // The same case inside company C must give the same order, wrapped in "C(...)".
        CreatedList nested;
        auto company = makeItem(1, 2210001, "C");
        for (const char* name : {"X", "Y", "Z"})
            addChild(*company, 0, kIsraeliPlatoon, name);
        // addItem returns the stored item, which is the only way to reach the company's children
        // once it has been moved into the list.
        CreatedUnit& org = nested.addItem(std::move(company), 6);
        ASSERT_TRUE(edit(nested, *org.asOrg()->children()[c.index], c.op)) << title;
        EXPECT_EQ(shape(nested.items()), "C(" + std::string(c.result) + ")") << title;
    }
}

// Whether each edit yields a change or a refusal is not checked; only the result counts, and that
// must be unchanged for the only child and for the only top-level item alike.
TEST(MoveChangeTest, MovingTheOnlySiblingLeavesIt)
{
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    CreatedUnit& only = addChild(*company, 0, kIsraeliPlatoon, "p");
    list.addItem(std::move(company), 6);
    for (EditOp op : {EditOp::MoveUp, EditOp::MoveDown, EditOp::MoveToTop, EditOp::MoveToBottom}) {
        edit(list, only, op);
        edit(list, *list.items()[0], op);
    }
    EXPECT_EQ(shape(list.items()), "C(p)");
}

// A raised item goes to the end of its grandparent's list, not next to its old parent. The first
// raise puts p after r inside B, the second puts it after s at the top level, and a third is
// refused.
TEST(MoveChangeTest, RaiseClimbsOneLevelAtATime)
{
    CreatedList list;
    auto battalion = makeItem(2, 2220001, "B");
    CreatedUnit& company = addChild(*battalion, 1, 2210001, "C");
    CreatedUnit& platoon = addChild(company, 0, kIsraeliPlatoon, "p");
    addChild(company, 0, kIsraeliPlatoon, "q");
    addChild(*battalion, 0, kIsraeliPlatoon, "r");
    list.addItem(std::move(battalion), 6);
    list.addItem(makeItem(0, kIsraeliPlatoon, "s"), 6);
    // Kept so the test can show that moves number nothing anew.
    const int next = list.nextSerialNumber;

    ASSERT_TRUE(edit(list, platoon, EditOp::Raise));
    EXPECT_EQ(shape(list.items()), "B(C(q) r p) s");
    ASSERT_TRUE(edit(list, platoon, EditOp::Raise));
    EXPECT_EQ(shape(list.items()), "B(C(q) r) s p");
    EXPECT_EQ(planMove(list, platoon, EditOp::Raise).refusal, EditRefusal::CannotRaise);
    EXPECT_FALSE(edit(list, platoon, EditOp::Raise));
    EXPECT_EQ(shape(list.items()), "B(C(q) r) s p");
    // Raising may leave an organization without children.
    ASSERT_TRUE(edit(list, *company.asOrg()->children()[0], EditOp::Raise));
    EXPECT_EQ(shape(list.items()), "B(C r q) s p");
    EXPECT_EQ(list.nextSerialNumber, next);
}

// Lowering makes the item the last child of the item just before it; the first item has nothing
// before it and is refused.
TEST(MoveChangeTest, LowerIntoTheItemBefore)
{
    // The item becomes the last child.
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    addChild(*company, 0, kIsraeliPlatoon, "a");
    list.addItem(std::move(company), 6);
    list.addItem(makeItem(0, kIsraeliPlatoon, "p"), 6);
    EXPECT_FALSE(edit(list, *list.items()[0], EditOp::Lower));
    ASSERT_TRUE(edit(list, *list.items()[1], EditOp::Lower));
    EXPECT_EQ(shape(list.items()), "C(a p)");

    // Any higher level will do.
    CreatedList deep;
    // A division (level 5) takes a battalion (level 2) directly; the levels in between need not be
    // present.
    deep.addItem(makeItem(5, 2250001, "D"), 6);
    deep.addItem(makeItem(2, 2220001, "B"), 6);
    ASSERT_TRUE(edit(deep, *deep.items()[1], EditOp::Lower));
    EXPECT_EQ(shape(deep.items()), "D(B)");

    // After a raise, lowering puts the item into whatever stands before it.
    CreatedList list2;
    auto division = makeItem(5, 2250001, "D");
    CreatedUnit& inner = addChild(*division, 0, kIsraeliPlatoon, "p");
    list2.addItem(std::move(division), 6);
    list2.addItem(makeItem(3, 2230001, "R"), 6);
    // The raise leaves p at the end of the top level, "D R p", so the lower that follows puts it
    // into R, not back into D.
    ASSERT_TRUE(edit(list2, inner, EditOp::Raise));
    ASSERT_TRUE(edit(list2, inner, EditOp::Lower));
    EXPECT_EQ(shape(list2.items()), "D R(p)");
}

TEST(MoveChangeTest, LowerRefusals)
{
    struct Case {
        const char* title;
        UnitLevel previousLevel;
        std::uint32_t previousReference;
        UnitLevel level;
        std::uint32_t reference;
    };
    // Lowering needs the item before to be an organization of a higher level on the same side.
    // Each case breaks one of these conditions, and check and planMove must agree on the refusal.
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
        const PlannedChange planned = planMove(list, *list.items()[1], EditOp::Lower);
        EXPECT_EQ(planned.refusal, EditRefusal::CannotLower) << c.title;
        EXPECT_EQ(planned.change, nullptr) << c.title;
        EXPECT_EQ(shape(list.items()), "a b") << c.title;
    }
}

// Deleting an organization takes its children with it: deleting C also removes p.
TEST(MoveChangeTest, DeleteRemovesTheWholeSubtree)
{
    CreatedList list;
    auto battalion = makeItem(2, 2220001, "B");
    CreatedUnit& company = addChild(*battalion, 1, 2210001, "C");
    addChild(company, 0, kIsraeliPlatoon, "p");
    CreatedUnit& last = addChild(*battalion, 0, kIsraeliPlatoon, "r");
    list.addItem(std::move(battalion), 6);
    list.addItem(makeItem(0, kIsraeliPlatoon, "s"), 6);

    ASSERT_TRUE(edit(list, last, EditOp::Delete));
    EXPECT_EQ(shape(list.items()), "B(C(p)) s");
    ASSERT_TRUE(edit(list, company, EditOp::Delete));
    EXPECT_EQ(shape(list.items()), "B s");
    ASSERT_TRUE(edit(list, *list.items()[0], EditOp::Delete));
    EXPECT_EQ(shape(list.items()), "s");
    // The counter stays at 5 after the deletes, and s is still found under serial number 4, so
    // deleting neither renumbers items nor lowers the counter.
    EXPECT_EQ(list.nextSerialNumber, 5);
    EXPECT_EQ(list.findBySerialNumber(2), nullptr);
    EXPECT_EQ(list.findBySerialNumber(4), list.items()[0].get());
}

} // namespace
} // namespace kestrel
