#include "model/ItemPool.h"
#include "model/CreatedOrg.h"
#include "model/ItemName.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

// Names on both sides of the length kept inside the item, and the longest one
// a file can hold: each reads back as given, after copies, moves, swaps and
// an assignment of the name's own text.
TEST(ItemNameTest, EveryLengthReadsBackAsGiven)
{
    const std::size_t lengths[] = {0,
                                   1,
                                   ItemName::kInlineLength,
                                   ItemName::kInlineLength + 1,
                                   200,
                                   ItemPool::kLargestSlot + 1,
                                   CreatedUnit::kMaxNameLength};
    for (const std::size_t length : lengths) {
        std::string text(length, 'a');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        ItemName name(text);
        EXPECT_EQ(std::string_view(name), text) << length;
        name = name.view();
        EXPECT_EQ(name, text) << length;
        ItemName copy = name;
        ItemName other("other");
        copy.swap(other);
        EXPECT_EQ(other, text) << length;
        EXPECT_EQ(copy, "other") << length;
        ItemName moved = std::move(other);
        EXPECT_EQ(moved, text) << length;
        EXPECT_EQ(moved.size(), length);
    }
}

// Items, names and children lists come from blocks of the pool: a thousand
// items with long names, in a children list that grows one by one, take a
// few dozen blocks at most, and every slot goes back.
TEST(ItemPoolTest, ItemsShareBlocksAndGiveEverySlotBack)
{
    const std::size_t slotsBefore = ItemPool::slotsInUse();
    const std::size_t blocksBefore = ItemPool::blockCount();
    {
        auto top = CreatedUnit::create(1, nullptr);
        for (int i = 0; i < 1000; ++i) {
            auto child = CreatedUnit::create(0, nullptr);
            child->setName("A name too long to stay inside the item " + std::to_string(i));
            top->asOrg()->appendChild(std::move(child));
        }
        EXPECT_GT(ItemPool::slotsInUse(), slotsBefore + 2000);
        EXPECT_LT(ItemPool::blockCount(), blocksBefore + 40);
    }
    EXPECT_EQ(ItemPool::slotsInUse(), slotsBefore);
}

// The blocks of a size grow with the document up to large pages: a hundred
// thousand platoons (4.8 MB) take a dozen blocks, not dozens of small ones.
TEST(ItemPoolTest, BlocksGrowWithTheDocument)
{
    const std::size_t blocksBefore = ItemPool::blockCount();
    std::vector<std::unique_ptr<CreatedUnit>> platoons;
    platoons.reserve(100'000);
    for (int i = 0; i < 100'000; ++i)
        platoons.push_back(CreatedUnit::create(0, nullptr));
    EXPECT_LE(ItemPool::blockCount(), blocksBefore + 12);
}

// Freed slots are handed out again before any new room is taken: freeing
// thousands of slots and taking as many again takes no new block and gives
// back the very slots that were freed. One slot stays in use throughout, so
// the blocks are not given back in between.
TEST(ItemPoolTest, FreedSlotsAreHandedOutAgainBeforeNewOnes)
{
    constexpr std::size_t kBytes = 48;
    void* const kept = ItemPool::allocate(kBytes);
    std::vector<void*> slots(5000);
    for (void*& slot : slots)
        slot = ItemPool::allocate(kBytes);
    const std::size_t blocks = ItemPool::blockCount();
    for (void* slot : slots)
        ItemPool::release(slot, kBytes);
    const std::set<void*> freed(slots.begin(), slots.end());
    for (void*& slot : slots) {
        slot = ItemPool::allocate(kBytes);
        EXPECT_EQ(freed.count(slot), 1u);
    }
    EXPECT_EQ(ItemPool::blockCount(), blocks);
    for (void* slot : slots)
        ItemPool::release(slot, kBytes);
    ItemPool::release(kept, kBytes);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_TEST_ASAN 1
#endif

#ifdef KESTREL_TEST_ASAN
// A released item's slot is poisoned: reading it is reported, as reading a
// freed heap block would be.
TEST(ItemPoolDeathTest, AReleasedItemIsReportedWhenRead)
{
    EXPECT_DEATH(
        {
            const auto keep = CreatedUnit::create(0, nullptr); // keeps the block in the pool
            auto item = CreatedUnit::create(0, nullptr);
            const CreatedUnit* released = item.get();
            item.reset();
            volatile std::int32_t morale = released->morale;
            (void)morale;
        },
        "use-after-poison");
}
#endif

} // namespace
} // namespace kestrel
