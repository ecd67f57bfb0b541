/*
 * Checks the lookup tables and parsers for domain codes against fixed expectations. Each test
 * covers both the values a table knows and the fallback it gives for anything else: 'X' for a
 * level out of range, "Unknown" for a nation, 1 for a month name, and no date for a badly written
 * filter date.
 */
#include "templates/DomainCodes.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kestrel {
namespace {

TEST(DomainCodes, LevelLettersRoundTripAndUnknownLettersArePlatoons)
{
    // The round trip holds only for levels 0 to 7, because levelOfLetter('X') gives 0 and not the
    // level that produced the 'X'.
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_EQ(levelOfLetter(levelLetter(level)), level);
    EXPECT_EQ(std::string("PCBRGDKA"), std::string({levelLetter(0), levelLetter(1), levelLetter(2), levelLetter(3),
                                                    levelLetter(4), levelLetter(5), levelLetter(6), levelLetter(7)}));
    EXPECT_EQ(levelLetter(8), 'X');
    EXPECT_EQ(levelLetter(-1), 'X');
    // The matching is case-sensitive: 'p' and 'c' are unknown and fall back to 0 just as 'X' and
    // non-ASCII bytes do.
    for (char c : {'P', 'p', 'c', 'X', '0', ' ', 'Q', 'S', '@', '\xC3'})
        EXPECT_EQ(levelOfLetter(c), 0) << c;
}

TEST(DomainCodes, NationsAndSides)
{
    EXPECT_EQ(nationName(0), "Russia");
    EXPECT_EQ(nationName(22), "Israel");
    EXPECT_EQ(nationName(28), "Arab Liberation Army");
    EXPECT_EQ(nationName(29), "Unknown");
    EXPECT_EQ(nationName(-1), "Unknown");
    // Nation 22 is the last one asserted on side 0; 23, the out-of-range 29 and a negative number
    // all land on side 1.
    EXPECT_EQ(sideOf(22), 0);
    EXPECT_EQ(sideOf(23), 1);
    EXPECT_EQ(sideOf(29), 1);
    EXPECT_EQ(sideOf(-3), 1);
}

TEST(DomainCodes, MonthNumbersMatchWholeNamesOnly)
{
    EXPECT_EQ(monthNumber("May"), 5);
    EXPECT_EQ(monthNumber("December"), 12);
    // Only whole names with exact case match; anything else, even the empty string or a trailing
    // blank, gives 1 rather than a failure.
    EXPECT_EQ(monthNumber("may"), 1);
    EXPECT_EQ(monthNumber(""), 1);
    EXPECT_EQ(monthNumber("June "), 1);
    EXPECT_STREQ(monthName(6), "June");
}

TEST(DomainCodes, ReferenceNumberDigits)
{
    EXPECT_EQ(nationOf(0, 22412), 22);
    EXPECT_EQ(kindDigitOf(22412), 4);
    EXPECT_EQ(nationOf(1, 2210034), 22);
    EXPECT_EQ(nationOf(5, 4294967295u), 49);
}

TEST(DomainCodes, DateRangesIncludeBothEnds)
{
    const MonthYear june48{6, 48}, dec73{12, 73}, may56{5, 56};
    // A range whose start comes after its end holds nothing, not even its own end points.
    struct Case {
        MonthYear start, end;
        int month, year;
        bool inside;
    } cases[] = {
        {june48, dec73, 6, 48, true},   {june48, dec73, 12, 73, true}, {june48, dec73, 5, 48, false},
        {june48, dec73, 1, 74, false},  {june48, dec73, 1, 60, true},  {may56, may56, 5, 56, true},
        {may56, may56, 6, 56, false},   {may56, may56, 4, 56, false},  {dec73, june48, 1, 60, false},
        {dec73, june48, 12, 73, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inDateRange(c.start, c.end, c.month, c.year), c.inside)
            << c.month << "/" << c.year << " in " << c.start.month << "/" << c.start.year << ".." << c.end.month << "/"
            << c.end.year;
}

// The dates of orgtool's --date: month in one or two digits, year in two.
TEST(DomainCodes, FilterDatesAreMonthSlashTwoDigitYear)
{
    // A date needs a month from 1 to 12 in at most two digits, a slash and exactly two year
    // digits, with no sign or blank anywhere.
    const std::pair<const char*, std::optional<MonthYear>> cases[] = {
        {"6/48", MonthYear{6, 48}}, {"06/67", MonthYear{6, 67}}, {"12/00", MonthYear{12, 0}},
        {"1/99", MonthYear{1, 99}}, {"0/48", std::nullopt},      {"13/48", std::nullopt},
        {"6/7", std::nullopt},      {"6/048", std::nullopt},     {"006/48", std::nullopt},
        {"6/1948", std::nullopt},   {"6-48", std::nullopt},      {"/48", std::nullopt},
        {"6/", std::nullopt},       {"+6/48", std::nullopt},     {"6/+4", std::nullopt},
        {" 6/48", std::nullopt},    {"6/48 ", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(parseFilterDate(text), date) << '[' << text << ']';
}

} // namespace
} // namespace kestrel
