/*
 * Tests single items and their subtrees. This covers the class chosen by level, name cleaning,
 * values read from digits of the reference number, and command rating changes to leaders. It also
 * covers subtree-wide operations and CreatedList serial numbering. An organization's operations
 * reach its whole subtree in pre-order, and a list hands out serial numbers from nextSerialNumber,
 * wrapping rather than overflowing. Command rating works on groups of five within a leader's last
 * two digits.
 */
#include "support/ModelTestSupport.h"

#include "model/CommandRating.h"
#include "model/DocumentChange.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kestrel {
namespace {

using test::addChild;
using test::makeItem;

// Copies each name so results compare as plain string vectors.
std::vector<std::string> names(const std::vector<CreatedUnit*>& items)
{
    std::vector<std::string> result;
    for (const CreatedUnit* item : items)
        result.emplace_back(std::string_view(item->name));
    return result;
}

TEST(CreatedUnitTest, ConstructionChoosesTheClassByLevel)
{
    // Level 0 makes a plain unit; any higher level here makes an organization.
    auto platoon = CreatedUnit::create(0, nullptr);
    auto company = CreatedUnit::create(1, nullptr);
    EXPECT_EQ(platoon->asOrg(), nullptr);
    ASSERT_NE(company->asOrg(), nullptr);
    EXPECT_EQ(company->level, 1);
    EXPECT_EQ(company->referenceNumber, 0u);
    EXPECT_EQ(company->serialNumber, 0);
    EXPECT_EQ(company->morale, 0);
    EXPECT_TRUE(company->name.empty());
    EXPECT_FALSE(company->marked);
    EXPECT_TRUE(company->asOrg()->children().empty());
}

TEST(CreatedUnitTest, SetNameDropsParenthesizedGroups)
{
    // A group runs from the first '(' to the next ')' without nesting: in "((a)b)c", "((a)" goes
    // and "b)c" stays. A lone ')' is kept, an unclosed group drops the rest, and newlines are
    // removed.
    const std::pair<std::string, std::string> cases[] = {
        {"1st Company (Reserve)", "1st Company "},
        {"(Reserve) 1st Company", " 1st Company"},
        {"A(x)(y)B", "AB"},
        {"Alpha (unfinished", "Alpha "},
        {"", ""},
        {"a)b", "a)b"},
        {"((a)b)c", "b)c"},
        {"two\nlines", "twolines"},
    };
    for (const auto& [text, expected] : cases) {
        CreatedUnit unit(0, nullptr);
        unit.setName(text);
        EXPECT_EQ(unit.name, expected) << text;
    }
}

TEST(CreatedUnitTest, SetNameKeepsAtMostTheLongestReadableName)
{
    CreatedUnit unit(0, nullptr);
    // The group is dropped and what is left is cut to kMaxNameLength.
    unit.setName(std::string(2000, 'n') + "(x)");
    EXPECT_EQ(unit.name, std::string(CreatedUnit::kMaxNameLength, 'n'));
}

TEST(CreatedUnitTest, ValuesDerivedFromTheReferenceNumber)
{
    // 23412 reads as nation 23 from its first two digits and kind 4 from the third; the
    // organization 2301005 also gives nation 23.
    auto platoon = makeItem(0, 23412);
    auto leader = makeItem(0, 22405);
    auto org = makeItem(2, 2301005);
    EXPECT_EQ(platoon->nation(), 23);
    EXPECT_EQ(platoon->kindDigit(), 4);
    EXPECT_EQ(platoon->side(), sideOf(23));
    EXPECT_EQ(org->nation(), 23);
    EXPECT_EQ(leader->nation(), 22);
    EXPECT_NE(sideOf(22), sideOf(23)); // the two sides the lowering tests use
}

TEST(CreatedUnitTest, CommandRatingChangesLeadersOnly)
{
    auto leader = makeItem(0, 22405);
    auto platoon = makeItem(0, 22305);
    leader->setCommandRating(3);
    platoon->setCommandRating(3);
    // 22405 is in the group of base 0, so rating 3 makes its last digits 03; the kind-3 platoon
    // 22305 is left alone.
    EXPECT_EQ(leader->referenceNumber, 22403u);
    EXPECT_EQ(platoon->referenceNumber, 22305u);

    // Leaders of two groups below a battalion: each keeps its own group, and
    // no organization's number changes, not even one whose hundreds digit is
    // a leader's.
    auto battalion = makeItem(2, 2220001);
    auto& company = addChild(*battalion, 1, 2210406);
    auto& deepLeader = addChild(company, 0, 22407);
    auto& rifles = addChild(company, 0, 22101);
    auto& hq = addChild(*battalion, 0, 22402);
    EXPECT_TRUE(battalion->hasLeaders());
    EXPECT_TRUE(company.hasLeaders());
    battalion->setCommandRating(4);
    // 22407 is in the group of base 5, so rating 4 gives 5 + 4 = 9; 22402 in base 0 becomes 04.
    EXPECT_EQ(deepLeader.referenceNumber, 22409u);
    EXPECT_EQ(hq.referenceNumber, 22404u);
    EXPECT_EQ(rifles.referenceNumber, 22101u);
    EXPECT_EQ(battalion->referenceNumber, 2220001u);
    EXPECT_EQ(company.referenceNumber, 2210406u);

    // 2210406 is an organization, so its digits never make it a leader and it has no leaders
    // below.
    auto leaderOrg = makeItem(1, 2210406); // no leaders below: nothing changes
    leaderOrg->setCommandRating(1);
    EXPECT_EQ(leaderOrg->referenceNumber, 2210406u);
}

TEST(CreatedUnitTest, LeadersAndSuborganizations)
{
    auto empty = makeItem(1, 2210001, "E");
    EXPECT_FALSE(empty->hasLeaders());
    EXPECT_FALSE(empty->hasSubOrganizations());

    // Only platoons count as leaders, never an organization's own number.
    auto outer = makeItem(3, 2230401, "R");
    auto& inner = addChild(*outer, 2, 2220401, "B");
    addChild(inner, 0, 22101, "p");
    // R holds an organization; B holds only a platoon.
    EXPECT_TRUE(outer->hasSubOrganizations());
    EXPECT_FALSE(inner.hasSubOrganizations());
    // B's own 2220401 does not count, and its only platoon, 22101, is not a leader.
    EXPECT_FALSE(outer->hasLeaders());
    addChild(*outer, 0, 22401, "hq");
    EXPECT_TRUE(outer->hasLeaders());
}

TEST(CreatedUnitTest, CollectingVisitsTheSubtreeInOrder)
{
    auto division = makeItem(5, 2250001, "D");
    addChild(*division, 0, 22401, "hq");
    auto& regiment = addChild(*division, 3, 2230001, "R");
    auto& battalion = addChild(regiment, 2, 2220001, "B");
    addChild(battalion, 0, 22101, "b1");
    addChild(battalion, 0, 22301, "named");
    addChild(regiment, 0, 22102, "r1");
    addChild(*division, 1, 2210001, "emptyC");

    std::vector<CreatedUnit*> all;
    division->collectAll(all);
    // Pre-order: each item comes before its children, and children come in order.
    EXPECT_EQ(names(all), (std::vector<std::string>{"D", "hq", "R", "B", "b1", "named", "r1", "emptyC"}));

    std::vector<CreatedUnit*> lowest;
    division->collectLowestElements(lowest);
    // B, with no suborganization, stands for its platoons; r1 counts on its own beside an
    // organization; hq is left out.
    EXPECT_EQ(names(lowest), (std::vector<std::string>{"B", "r1", "emptyC"}));

    std::vector<CreatedUnit*> single;
    division->asOrg()->children().back()->collectAll(single);
    division->asOrg()->children().back()->collectLowestElements(single);
    // Both calls append without clearing, and an empty organization is its own lowest element.
    EXPECT_EQ(names(single), (std::vector<std::string>{"emptyC", "emptyC"}));
}

TEST(CreatedUnitTest, SubtreeOperations)
{
    auto battalion = makeItem(2, 2220001, "B");
    auto& company = addChild(*battalion, 1, 2210001, "C");
    auto& platoon = addChild(company, 0, 22101, "p");
    auto& other = addChild(*battalion, 0, 22102, "q");
    // Serial 4 is given twice, so the lookups show which match wins.
    battalion->serialNumber = 4;
    company.serialNumber = 5;
    platoon.serialNumber = 4;
    other.serialNumber = 6;

    // The battalion comes before the platoon in pre-order, so it is found first.
    EXPECT_EQ(battalion->findBySerialNumber(4), battalion.get());
    EXPECT_EQ(battalion->findBySerialNumber(6), &other);
    // Searched from the company, the platoon is the first 4 in that subtree.
    EXPECT_EQ(company.findBySerialNumber(4), &platoon);
    EXPECT_EQ(battalion->findBySerialNumber(7), nullptr);

    battalion->setMorale(7);
    // setMorale reaches every item of the subtree.
    for (const CreatedUnit* item : {static_cast<CreatedUnit*>(battalion.get()), &company, &platoon, &other})
        EXPECT_EQ(item->morale, 7);

    platoon.marked = true;
    battalion->marked = true;
    // clearMark clears the marks of descendants as well as the item itself.
    battalion->clearMark();
    EXPECT_FALSE(platoon.marked);
    EXPECT_FALSE(battalion->marked);
}

TEST(CreatedListTest, AddItemNumbersTheSubtreeInPreOrder)
{
    CreatedList list;
    auto battalion = makeItem(2, 2220001);
    for (int c = 0; c < 2; ++c) {
        auto& company = addChild(*battalion, 1, 2210001);
        for (int p = 0; p < 3; ++p)
            addChild(company, 0, 22101);
    }
    // 1 battalion + 2 companies + 6 platoons = 9 items, numbered 0 to 8 from the list's
    // nextSerialNumber of 0.
    CreatedUnit& added = list.addItem(std::move(battalion), 5);

    std::vector<CreatedUnit*> all;
    added.collectAll(all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->serialNumber, static_cast<int>(i));
        EXPECT_EQ(all[i]->morale, 5);
    }
    // In pre-order, index 1 is the first company and index 5 is the second (1 + 1 + 3).
    EXPECT_EQ(all[1]->level, 1);
    EXPECT_EQ(all[5]->level, 1);
    EXPECT_EQ(list.nextSerialNumber, 9);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0]->parent(), nullptr);
}

TEST(CreatedListTest, SerialNumbersAreNeverReusedUntilClear)
{
    CreatedList list;
    list.date = {1, 73};
    list.formatVersion = 2;
    list.addItem(makeItem(0, 22101, "a"), 6);
    list.addItem(makeItem(0, 22101, "b"), 6);
    // Removing "b" (serial 1) leaves nextSerialNumber at 2, so "c" gets 2 and 1 is not handed out
    // again.
    planRemove(list, *list.items()[1]).change->apply(list, nullptr);
    EXPECT_EQ(list.nextSerialNumber, 2);
    EXPECT_EQ(list.addItem(makeItem(0, 22101, "c"), 6).serialNumber, 2);

    // clear resets items, serial counter, format version and date together.
    list.clear();
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.nextSerialNumber, 0);
    EXPECT_EQ(list.formatVersion, 1);
    EXPECT_EQ(list.date, (MonthYear{6, 48}));
}

TEST(CreatedListTest, SerialNumbersWrapInsteadOfOverflowing)
{
    CreatedList list;
    // The last int32 value is still handed out, then the counter wraps to the lowest one.
    list.nextSerialNumber = std::numeric_limits<std::int32_t>::max();
    list.addItem(makeItem(0, 22101), 6);
    EXPECT_EQ(list.items()[0]->serialNumber, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(list.nextSerialNumber, std::numeric_limits<std::int32_t>::min());
}

TEST(CommandRatingTest, GroupsOfFive)
{
    struct Case {
        std::uint32_t referenceNumber;
        int lastDigits, rating, base;
    };
    // lastDigits is the last two digits; values 1 to 5 form the group of base 0 and 6 to 10 that
    // of base 5, and rating is lastDigits minus base. For example, 99 gives base 95 and rating 4;
    // 0 gives all zeros.
    const Case cases[] = {
        {22400, 0, 0, 0}, {22401, 1, 1, 0},  {22405, 5, 5, 0},   {22406, 6, 1, 5},
        {22407, 7, 2, 5}, {22410, 10, 5, 5}, {22499, 99, 4, 95},
    };
    for (const Case& c : cases) {
        const CommandRatingGroup group = commandRatingGroup(c.referenceNumber);
        EXPECT_EQ(group.lastDigits, c.lastDigits) << c.referenceNumber;
        EXPECT_EQ(group.rating, c.rating) << c.referenceNumber;
        EXPECT_EQ(group.base, c.base) << c.referenceNumber;
    }
}

TEST(CommandRatingTest, TheDialogStartsAtTheFirstLeadersRating)
{
    auto leader = makeItem(0, 22407);
    // 07 is in the group of base 5, so its rating is 2.
    EXPECT_EQ(firstLeaderRating(*leader), 2);

    // The battalion's own number (ending in 01) does not count: the first
    // leader of its subtree in pre-order does.
    auto battalion = makeItem(2, 2220001);
    auto& company = addChild(*battalion, 1, 2210012);
    addChild(company, 0, 22101);
    addChild(company, 0, 22409);
    addChild(*battalion, 0, 22402);
    // The first leader in pre-order is 22409: base 5, rating 4; the later 22402 does not count.
    EXPECT_EQ(firstLeaderRating(*battalion), 4);
    // No leader at all gives 0.
    EXPECT_EQ(firstLeaderRating(*makeItem(0, 22101)), 0);
}

TEST(CommandRatingTest, TheLastGroupStopsAtNinetyNine)
{
    // 96 to 99 make the group of base 95; its rating 5 cannot be written in
    // two digits, and a carry would make the leader another kind of platoon.
    auto leader = makeItem(0, 22498);
    // 98 is in base 95; rating 5 would make 100, so it stops at 99.
    leader->setCommandRating(5);
    EXPECT_EQ(leader->referenceNumber, 22499u);
    // Still a kind-4 platoon, so still a leader.
    EXPECT_TRUE(leader->hasLeaders());
    leader->setCommandRating(1);
    // Base 95 plus rating 1.
    EXPECT_EQ(leader->referenceNumber, 22496u);
}

} // namespace
} // namespace kestrel
