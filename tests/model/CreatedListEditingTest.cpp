/*
 * Tests the tree's own editing primitives and the rule checks made before an edit. The insert,
 * move, take and append calls of CreatedList and CreatedOrg must keep every parent link right, as
 * shape reports. check, lowerTarget and checkRename tell whether an edit is allowed, and
 * refusalText gives each refusal its message.
 */
#include "support/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::addChild;
using test::makeItem;
using test::shape;

// Used as a level-0 platoon reference throughout; its nation is 22, from the leading two digits.
constexpr std::uint32_t kIsraeliPlatoon = 22101;

// The tree's own mutators: whatever they do, every parent link stays right
// (shape marks a wrong one with "!parent").
TEST(EditingTest, TreeMutatorsKeepParentLinks)
{
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    CreatedOrg& org = *company->asOrg();
    addChild(org, 0, kIsraeliPlatoon, "a");
    // Index 0 puts b in front of a.
    org.insertChild(0, makeItem(0, kIsraeliPlatoon, "b"));
    org.insertChild(99, makeItem(0, kIsraeliPlatoon, "c")); // past the end appends
    list.appendItem(std::move(company));
    list.insertItem(0, makeItem(0, kIsraeliPlatoon, "X"));
    EXPECT_EQ(shape(list.items()), "X C(b a c)");

    // c moves from index 2 to the front: "c b a".
    org.moveChild(2, 0);
    EXPECT_EQ(shape(list.items()), "X C(c b a)");
    // X moves from index 0 to index 1, behind C.
    list.moveItem(0, 1);
    EXPECT_EQ(shape(list.items()), "C(c b a) X");

    // Index 1 of "c b a" is b; once taken out of the tree it must have no parent.
    std::unique_ptr<CreatedUnit> taken = org.takeChild(1);
    EXPECT_EQ(taken->parent(), nullptr);
    // insertItem returns the item now owned by the list, at the top level, with no parent.
    CreatedUnit& back = list.insertItem(1, std::move(taken));
    EXPECT_EQ(back.parent(), nullptr);
    EXPECT_EQ(shape(list.items()), "C(c a) b X");

    // Index 2 of "C(c a) b X" is X; appending it to C must set C as its parent.
    std::unique_ptr<CreatedUnit> top = list.takeItem(2);
    org.appendChild(std::move(top));
    EXPECT_EQ(shape(list.items()), "C(c a X) b");
}

// The rules that the editor and orgtool ask before an edit, and the one text
// that each refusal has.
TEST(EditingTest, CheckNamesTheRefusalAndItsText)
{
    CreatedList list;
    auto company = makeItem(1, 2210001, "C");
    CreatedUnit& rifle = addChild(*company, 0, kIsraeliPlatoon, "p");
    // 22401 has kind digit 4, which makes it a leader, so the company has a leader for the command
    // rating cases.
    CreatedUnit& leader = addChild(*company, 0, 22401, "L");
    // The second argument is the morale given to the whole subtree (see
    // AddItemNumbersTheSubtreeInPreOrder).
    CreatedUnit& top = list.addItem(std::move(company), 6);
    CreatedUnit& single = list.addItem(makeItem(0, kIsraeliPlatoon, "s"), 6);

    struct Case {
        EditOp op;
        const CreatedUnit* item;
        EditRefusal refusal;
    };
    // A top-level item cannot be raised, but the lone top-level platoon can be lowered into the
    // company before it; the leader, with only a platoon before it, cannot. Command rating needs a
    // leader at or below the item, so the company passes through its leader and the rifle platoon
    // is refused.
    const Case cases[] = {
        {EditOp::Raise, &top, EditRefusal::CannotRaise},     {EditOp::Raise, &rifle, EditRefusal::None},
        {EditOp::Lower, &top, EditRefusal::CannotLower},     {EditOp::Lower, &single, EditRefusal::None},
        {EditOp::Lower, &leader, EditRefusal::CannotLower},  {EditOp::CommandRating, &rifle, EditRefusal::NoLeaders},
        {EditOp::CommandRating, &leader, EditRefusal::None}, {EditOp::CommandRating, &top, EditRefusal::None},
        {EditOp::MoveUp, &top, EditRefusal::None},           {EditOp::Delete, &leader, EditRefusal::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.check(c.op, *c.item), c.refusal) << c.item->name << ' ' << static_cast<int>(c.op);
    // The company directly before the single platoon is where Lower would put it.
    EXPECT_EQ(list.lowerTarget(single), &top);

    EXPECT_EQ(refusalText(EditRefusal::None), "");
    EXPECT_EQ(refusalText(EditRefusal::CannotRaise), "Selected unit or organization cannot be raised");
    EXPECT_EQ(refusalText(EditRefusal::CannotLower), "Selected unit or organization cannot be lowered");
    EXPECT_EQ(refusalText(EditRefusal::NoLeaders), "Selected unit or organization has no leaders");
}

TEST(EditingTest, RenameRefusesANameThatWouldBeSavedBlank)
{
    // After groups in parentheses are dropped, including an unclosed one running to the end, these
    // hold only blanks or nothing, so they would be saved blank.
    for (const char* text : {"", " ", "  \t ", "(acting)", " (a) (b) ", "(unclosed"})
        EXPECT_EQ(checkRename(text), EditRefusal::BlankName) << '"' << text << '"';
    // Text left outside the groups, even with surrounding blanks, keeps the name non-blank.
    for (const char* text : {"x", " 2nd Company ", "(acting) Major", "x (unclosed"})
        EXPECT_EQ(checkRename(text), EditRefusal::None) << '"' << text << '"';
    EXPECT_EQ(refusalText(EditRefusal::BlankName), "Selected unit or organization cannot have a blank name");
}

} // namespace
} // namespace kestrel
