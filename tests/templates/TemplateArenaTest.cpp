#include "templates/TemplateArena.h"
#include "templates/LargePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {
namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

bool largePageAligned(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) % kLargePageBytes == 0;
}

// Runs of 64 KiB fill the heap block of 256 KiB, then large pages of 2 MiB
// and 4 MiB; every run keeps its values, and the first run of each large
// block starts on a large page.
TEST(TemplateArenaTest, BlocksGrowFromTheHeapToLargePagesAndKeepEveryValue)
{
    struct Step {
        std::size_t runs; // of 64 KiB, kept in all so far
        std::size_t bytes;
        bool onLargePage; // the last run starts a large page (checked in large blocks only)
    };
    const Step steps[] = {
        {1, 256 * kKiB, false},
        {4, 256 * kKiB, false},
        {5, 256 * kKiB + 2 * kMiB, true},
        {36, 256 * kKiB + 2 * kMiB, false},
        {37, 256 * kKiB + 6 * kMiB, true},
    };
    TemplateArena arena;
    std::vector<std::span<std::uint32_t>> kept;
    std::vector<std::uint32_t> run(64 * kKiB / sizeof(std::uint32_t));
    for (const Step& step : steps) {
        while (kept.size() < step.runs) {
            std::fill(run.begin(), run.end(), static_cast<std::uint32_t>(kept.size()));
            kept.push_back(arena.keep(run));
        }
        EXPECT_EQ(arena.bytes(), step.bytes) << step.runs;
        if (arena.bytes() > TemplateArena::kFirstBlockBytes) {
            EXPECT_EQ(largePageAligned(kept.back().data()), step.onLargePage) << step.runs;
        }
    }
    for (std::size_t n = 0; n < kept.size(); ++n) {
        ASSERT_EQ(kept[n].size(), run.size());
        EXPECT_EQ(kept[n].front(), n);
        EXPECT_EQ(kept[n].back(), n);
    }
}

// An array as large as the first block gets a block of its own; the arena
// goes on filling the block it had.
TEST(TemplateArenaTest, ALargeArrayTakesABlockOfItsOwn)
{
    TemplateArena arena;
    const std::string_view first = arena.keep(std::string_view("first"));
    const std::vector<char> large(TemplateArena::kFirstBlockBytes, 'x');
    const std::span<char> big = arena.keep(large);
    const std::string_view second = arena.keep(std::string_view("second"));
    EXPECT_EQ(arena.bytes(), 2 * TemplateArena::kFirstBlockBytes);
    EXPECT_EQ(second.data(), first.data() + first.size());
    EXPECT_EQ(std::string_view(big.data(), big.size()), std::string_view(large.data(), large.size()));
}

// keepShared gives an equal text the copy it kept before, and never another
// text's copy: texts alike in length and first and last characters (which
// share a place in its table), short ones and long ones.
TEST(TemplateArenaTest, SharedTextsAreEqualTextsOnly)
{
    TemplateArena arena;
    const std::string longLabel(40, 'L');
    const std::string_view company = arena.keepShared("$ Company");
    EXPECT_EQ(arena.keepShared(std::string("$ Company")).data(), company.data());
    const std::string_view alike = arena.keepShared("$ Xompany");
    EXPECT_EQ(alike, "$ Xompany");
    EXPECT_NE(alike.data(), company.data());
    EXPECT_EQ(arena.keepShared("$ Company"), "$ Company");
    const std::string_view kept = arena.keepShared(longLabel);
    EXPECT_EQ(arena.keepShared(std::string(longLabel)).data(), kept.data());
    std::string longAlike = longLabel;
    longAlike[20] = 'x';
    EXPECT_EQ(arena.keepShared(longAlike), longAlike);
    EXPECT_EQ(arena.keepShared(longLabel), longLabel);
    // One place in the table for both; the shorter is the longer's start.
    EXPECT_EQ(arena.keepShared("ABCDe"), "ABCDe");
    EXPECT_EQ(arena.keepShared("ABCD"), "ABCD");
    EXPECT_TRUE(arena.keepShared("").empty());
}

// Room for an array is aligned for its elements, after a text of any length,
// and an array that the rest of a block cannot hold goes to a new block.
TEST(TemplateArenaTest, ArraysAreAlignedAndStayInTheirBlock)
{
    struct Triple {
        std::uint32_t a, b, c;
    };
    TemplateArena arena;
    // The first block filled up to 11 bytes before its end: too little for
    // one Triple, which takes a new block.
    const std::string filler(TemplateArena::kFirstBlockBytes - 11, 'x');
    ASSERT_EQ(arena.keep(filler).size(), filler.size());
    ASSERT_EQ(arena.bytes(), TemplateArena::kFirstBlockBytes);
    const std::vector<Triple> triples = {{1, 2, 3}};
    const std::span<Triple> kept = arena.keep(triples);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(kept.data()) % alignof(Triple), 0u);
    EXPECT_GT(arena.bytes(), TemplateArena::kFirstBlockBytes);
    EXPECT_EQ(kept[0].c, 3u);
    // Next to a text of odd length, in the same block.
    arena.keep(std::string_view("odd"));
    const std::span<Triple> next = arena.keep(triples);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next.data()) % alignof(Triple), 0u);
    EXPECT_EQ(next[0].a, 1u);
}

// Texts that share a place in the label table (same length, same first and
// last character) and differ in one character anywhere: never one copy.
TEST(TemplateArenaTest, SharedTextsDifferAnywhere)
{
    const char* pairs[][2] = {
        {"ABCDe", "AXCDe"},
        {"Rifle Company", "Rifle Compaxy"},
        {"1st Battalion Headquarters", "1xt Battalion Headquarters"},
        {"1st Battalion Headquarters", "1st Battalion Hxadquarters"},
        {"1st Battalion Headquarters", "1st Battalion Headquartxrs"},
        {"Mortar Pl", "Mortar Pm"},
    };
    for (const auto& [one, other] : pairs) {
        TemplateArena arena;
        const std::string_view first = arena.keepShared(one);
        const std::string_view second = arena.keepShared(other);
        EXPECT_EQ(second, other);
        EXPECT_NE(second.data(), first.data()) << one << " / " << other;
        EXPECT_EQ(arena.keepShared(std::string(one)), one);
    }
}

} // namespace
} // namespace kestrel
