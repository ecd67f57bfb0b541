#include "templates/FlatIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kestrel {
namespace {

struct Entry {
    std::uint32_t key = 0;
    std::uint32_t value = 0;

    bool empty() const { return value == 0; }
};

// Reference numbers come in dense runs (a nation's numbers of one level),
// which share neighbouring slots; runs of every length up to several groups,
// a run at the largest keys and one that straddles a group's end, through
// several growths of the table.
TEST(FlatIndexTest, DenseRunsOfKeysAreFoundAndOnlyThey)
{
    struct Run {
        std::uint32_t first;
        std::uint32_t count;
    };
    const Run runs[] = {
        {1, 999},          {100001, 999},     {28001, 999}, {10010000, 900}, {10110000, 900},   {20000007, 3},
        {0xFFFFFFF0u, 15}, {4294967000u, 40}, {2000031, 2}, {2000047, 1},    {12340000, 10000},
    };
    FlatIndex<Entry, 4> index;
    std::vector<std::uint32_t> stored;
    for (const Run& run : runs) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            const std::uint32_t key = run.first + i;
            const auto [slot, added] = index.tryEmplace(Entry{key, key % 7 + 1});
            ASSERT_TRUE(added) << key;
            ASSERT_EQ(slot->key, key);
            stored.push_back(key);
        }
    }
    EXPECT_EQ(index.size(), stored.size());
    for (const std::uint32_t key : stored) {
        const Entry* found = index.find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->value, key % 7 + 1) << key;
        EXPECT_FALSE(index.tryEmplace(Entry{key, 9}).second) << key;
        EXPECT_EQ(index.find(key)->value, key % 7 + 1) << key;
    }
    for (const Run& run : runs) {
        EXPECT_EQ(index.find(run.first - 1), nullptr) << run.first;
        EXPECT_EQ(index.find(run.first + run.count), nullptr) << run.first;
    }
    EXPECT_EQ(index.size(), stored.size());
}

} // namespace
} // namespace kestrel
