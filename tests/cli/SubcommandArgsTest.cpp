/*
 * Checks the parsing shared by the subcommands: parseInteger on its own, then
 * SubcommandArgs::parse with date and count options bound to caller variables. The tests compare
 * the returned Problem and what each variable holds afterwards.
 */
#include "cli/SubcommandArgs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrel::cli {
namespace {

TEST(SubcommandArgsTest, IntegersAreWholeTextsWithinInt)
{
    // 2147483647 is the int maximum and is accepted; 2147483648, one more, is refused rather than
    // wrapped. A plus sign, a lone minus, any blank and any trailing character make the text
    // invalid.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+3", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"3x", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseInteger(text), expected) << '"' << text << '"';
}

// The date and count options of every subcommand: the value stored, or the
// one wording of the problem.
TEST(SubcommandArgsTest, DateAndCountOptionsStoreTheValueOrNameTheProblem)
{
    // The expected outcome of one command line: the problem, which is nullopt when the line is
    // accepted, and the values the date, depth and serial targets hold after parse.
    struct Case {
        std::vector<std::string> args;
        Problem problem;
        MonthYear date;
        int depth;
        std::optional<int> serial;
    };
    const MonthYear unset = kDefaultFilterDate;
    const Case cases[] = {
        {{"--date", "11/56", "--depth", "3", "--serial", "0"}, std::nullopt, {11, 56}, 3, 0},
        {{"--date=1/73", "--depth=0"}, std::nullopt, {1, 73}, 0, std::nullopt},
        {{"--date", "13/48"}, "bad date '13/48' (expected month/two-digit year, e.g. 6/48)", unset, -1, std::nullopt},
        {{"--date", "6/1948"}, "bad date '6/1948' (expected month/two-digit year, e.g. 6/48)", unset, -1, std::nullopt},
        {{"--depth", "-1"}, "bad depth '-1'", unset, -1, std::nullopt},
        {{"--depth", "deep"}, "bad depth 'deep'", unset, -1, std::nullopt},
        {{"--serial", ""}, "bad serial ''", unset, -1, std::nullopt},
        {{"--depth"}, "option --depth needs a value", unset, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case gets fresh targets that start at the values the failing rows expect, so those
        // rows check that a refused option leaves them as they were.
        MonthYear date = kDefaultFilterDate;
        int depth = -1;
        std::optional<int> serial;
        SubcommandArgs args(c.args);
        // Both --name value and --name=value are accepted; --serial binds an optional<int>, which
        // stays empty when the option is absent.
        const Problem problem = args.parse(
            {Option::date("--date", date), Option::count("--depth", depth), Option::count("--serial", serial)});
        const std::string shown = c.args.front();
        EXPECT_EQ(problem, c.problem) << shown;
        EXPECT_EQ(date, c.date) << shown;
        EXPECT_EQ(depth, c.depth) << shown;
        EXPECT_EQ(serial, c.serial) << shown;
    }
}

} // namespace
} // namespace kestrel::cli
