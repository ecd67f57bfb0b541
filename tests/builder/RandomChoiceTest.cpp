/*
 * Pins down the builder's random choices. A linear congruential source yields the low 31 bits of
 * its 32-bit state over 2^31, and a percent draw comes from that. Lazily created sources share a
 * seeding. Three choosers each use a draw. Scripted sources supply exact values to hit each
 * boundary, and their call counts show when a chooser draws nothing.
 */
#include "builder/RandomChoice.h"

#include "support/ScriptedSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kestrel {
namespace {

using test::ScriptedSource;

TEST(LinearCongruentialSource, SeedOneGivesTheKnownSequence)
{
    LinearCongruentialSource source(1);
    // A state at or above 2^31 loses its top bit: 2524885223 − 2147483648 = 377401575 and
    // 3295386429 − 2147483648 = 1147902781, while the two states below 2^31 pass unchanged.
    const std::uint32_t states[] = {1103527590u, 2524885223u, 662824084u, 3295386429u};
    // Only the low 31 bits of the state form the result.
    const std::uint32_t numerators[] = {1103527590u, 377401575u, 662824084u, 1147902781u};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(source.next(), numerators[i] / 2147483648.0) << i;
        EXPECT_EQ(source.state(), states[i]) << i;
    }
}

TEST(LinearCongruentialSource, PercentDrawsOfKnownSeeds)
{
    LinearCongruentialSource one(1);
    LinearCongruentialSource zero(0);
    std::vector<int> fromOne;
    std::vector<int> fromZero;
    for (int i = 0; i < 4; ++i) {
        fromOne.push_back(percentDraw(one));
        fromZero.push_back(percentDraw(zero));
    }
    // A percent draw is the integer part of the result times 100: 1103527590 / 2^31 ≈ 0.514 gives
    // 51, and 377401575 / 2^31 ≈ 0.176 gives 17.
    EXPECT_EQ(fromOne, (std::vector<int>{51, 17, 30, 53}));
    EXPECT_EQ(fromZero, (std::vector<int>{0, 65, 30, 67}));
}

TEST(LinearCongruentialSource, ResultsStayBelowOne)
{
    // The state whose low 31 bits are all set gives the largest result.
    LinearCongruentialSource source(0);
    for (int i = 0; i < 100000; ++i) {
        const double r = source.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    // 0x7fffffff / 2^31 is just under 1, so times 100 it is 99.99…, which floors to 99 and never
    // reaches 100.
    ScriptedSource top({0x7fffffff / 2147483648.0});
    EXPECT_EQ(percentDraw(top), 99);
}

TEST(Seeding, FixedSeedIsUsedByEveryLazySource)
{
    LazyRandomSource a(Seeding::fixed(1));
    LazyRandomSource b(Seeding::fixed(1));
    EXPECT_FALSE(a.created());
    EXPECT_EQ(percentDraw(a.get()), 51);
    EXPECT_TRUE(a.created());
    // Each lazy source keeps its own state: b starts at the seed's first draw although a has
    // drawn, and a goes on to its second.
    EXPECT_EQ(percentDraw(b.get()), 51);
    EXPECT_EQ(percentDraw(a.get()), 17);
}

struct ChoiceCase {
    std::vector<int> probabilities;
    int draw;
    int expected; // index of the chosen alternative, -1 for none
};

TEST(ChooseAlternative, ProbabilitiesAreConsecutiveRangesOfDraws)
{
    // Each probability takes the next run of draws from 0. With {70, 50}, draws 0–69 go to the
    // first and 70–119 to the second, so 99 lands in the second. A zero probability takes no
    // draws, and a draw past the sum, such as 90 with {30, 30, 30}, chooses nothing.
    const ChoiceCase cases[] = {
        {{50, 50}, 0, 0},  {{50, 50}, 49, 0}, {{50, 50}, 50, 1},     {{50, 50}, 99, 1},
        {{70, 50}, 69, 0}, {{70, 50}, 70, 1}, {{70, 50}, 99, 1},     {{100, 20}, 99, 0},
        {{0, 100}, 0, 1},  {{0, 100}, 99, 1}, {{60}, 59, 0},         {{60}, 60, -1},
        {{60}, 99, -1},    {{}, 0, -1},       {{30, 30, 30}, 89, 2}, {{30, 30, 30}, 90, -1},
    };
    for (const ChoiceCase& c : cases) {
        std::vector<UnitAlternative> alternatives;
        for (int p : c.probabilities)
            alternatives.push_back({nullptr, p});
        const UnitAlternative* chosen = chooseAlternative(alternatives, c.draw);
        const int index = chosen ? static_cast<int>(chosen - alternatives.data()) : -1;
        EXPECT_EQ(index, c.expected) << "draw " << c.draw << " among " << c.probabilities.size();
    }
}

TEST(PickUniform, IndexIsTheIntegerPartOfTheDrawTimesTheCount)
{
    const std::vector<std::string> names = {"a", "b", "c", "d"};
    // Index = floor(r × 4): 0.2499 gives 0.9996, still a; 0.25 gives exactly 1, b; 0.999 gives
    // 3.996, d.
    ScriptedSource source({0.0, 0.2499, 0.25, 0.999});
    EXPECT_EQ(*pickUniform(names, source), "a");
    EXPECT_EQ(*pickUniform(names, source), "a");
    EXPECT_EQ(*pickUniform(names, source), "b");
    EXPECT_EQ(*pickUniform(names, source), "d");

    ScriptedSource single({0.7});
    EXPECT_EQ(*pickUniform({"only"}, single), "only");
    // One name still costs a draw, but an empty list returns null without drawing, so the count
    // stays at 1.
    EXPECT_EQ(single.calls(), 1);
    EXPECT_EQ(pickUniform({}, single), nullptr);
    EXPECT_EQ(single.calls(), 1);
}

TEST(PickReservoir, EachLaterEntryReplacesWithChanceOneInK)
{
    const std::vector<std::string> names = {"a", "b", "c"};
    // 0.9 < 1 takes a; 0.5 is not below 1/2; 0.3 < 1/3 takes c.
    ScriptedSource takesLast({0.9, 0.5, 0.3});
    EXPECT_EQ(pickReservoir(names, takesLast), "c");
    EXPECT_EQ(takesLast.calls(), 3);
    // 0.49 < 1/2 takes b; 0.34 is not below 1/3.
    ScriptedSource takesSecond({0.9, 0.49, 0.34});
    EXPECT_EQ(pickReservoir(names, takesSecond), "b");

    ScriptedSource unused({0.1});
    EXPECT_EQ(pickReservoir({}, unused), "");
    EXPECT_EQ(unused.calls(), 0);
}

TEST(PickReservoir, EntriesAreChosenEvenly)
{
    const std::vector<std::string> names = {"a", "b", "c"};
    LinearCongruentialSource source(12345);
    int counts[3] = {};
    // 30000 picks among three names expect 10000 each, and the bounds allow 600 either way.
    for (int i = 0; i < 30000; ++i)
        ++counts[pickReservoir(names, source)[0] - 'a'];
    for (int count : counts) {
        EXPECT_GT(count, 9400);
        EXPECT_LT(count, 10600);
    }
}

} // namespace
} // namespace kestrel
