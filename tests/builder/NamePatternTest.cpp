#include "builder/NamePattern.h"
#include "builder/NameCatalog.h"
#include "builder/UnitNumberPool.h"

#include "support/TempDir.h"
#include "templates/UnitTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

TEST(OrdinalSuffix, Table)
{
    const std::pair<int, const char*> cases[] = {
        {1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},  {10, "th"},  {11, "th"},  {12, "th"},
        {13, "th"},  {21, "st"},  {22, "nd"}, {23, "rd"}, {100, "th"}, {101, "st"}, {111, "st"},
        {112, "nd"}, {113, "rd"}, {0, "th"},  {-1, "th"}, {-21, "th"},
    };
    for (const auto& [n, suffix] : cases)
        EXPECT_STREQ(ordinalSuffix(n), suffix) << n;
}

// The numerals end at 3,999; larger numbers are written in decimal.
TEST(RomanNumeral, Table)
{
    const std::pair<int, const char*> cases[] = {
        {1, "I"},        {3, "III"},   {4, "IV"},           {9, "IX"},         {14, "XIV"},
        {40, "XL"},      {49, "XLIX"}, {88, "LXXXVIII"},    {99, "XCIX"},      {400, "CD"},
        {444, "CDXLIV"}, {900, "CM"},  {999, "CMXCIX"},     {1994, "MCMXCIV"}, {3000, "MMM"},
        {0, ""},         {-5, ""},     {3999, "MMMCMXCIX"}, {4000, "4000"},    {2147483647, "2147483647"},
    };
    for (const auto& [n, numeral] : cases)
        EXPECT_EQ(romanNumeral(n), numeral) << n;
}

TEST(NameCatalog, AppendNameFileKeepsEveryLineAsWritten)
{
    test::TempDir dir;
    // CR before LF belongs to the line end; blanks and empty lines are entries;
    // a last line without a line feed still counts.
    dir.write("leader22.oob", "Avi Bar\r\n\r\n  Dan Gal  \nlast");
    std::vector<std::string> list{"kept"};
    NameCatalog::appendNameFile(dir.path(), "leader%d.oob", 22, list);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "Avi Bar", "", "  Dan Gal  ", "last"}));

    NameCatalog::appendNameFile(dir.path(), "leader%d.oob", 23, list);
    EXPECT_EQ(list.size(), 5u);
}

TEST(NameCatalog, LongLinesAreCutIntoPiecesOf1023)
{
    test::TempDir dir;
    dir.write("brigade3.txt", std::string(1023, 'a') + "bc\n");
    std::vector<std::string> list;
    NameCatalog::appendNameFile(dir.path(), "brigade%d.txt", 3, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], std::string(1023, 'a'));
    EXPECT_EQ(list[1], "bc");
}

TEST(NameCatalog, LoadReadsEveryNationsFilesIntoTheirLists)
{
    test::TempDir dir;
    dir.write("leader0.oob", "Ivanov\n");
    dir.write("leader28.oob", "Qasim\n");
    dir.write("company22.txt", "Golani\nGivati\n");
    dir.write("army7.txt", "First\n");
    dir.write("platoon22.txt", "never read\n");
    NameCatalog catalog(Seeding::fixed(1));
    catalog.load(dir.path());
    EXPECT_EQ(catalog.leaderNames(0), (std::vector<std::string>{"Ivanov"}));
    EXPECT_EQ(catalog.leaderNames(28), (std::vector<std::string>{"Qasim"}));
    EXPECT_EQ(catalog.unitNames(22, 1), (std::vector<std::string>{"Golani", "Givati"}));
    EXPECT_EQ(catalog.unitNames(7, 7), (std::vector<std::string>{"First"}));
    EXPECT_TRUE(catalog.unitNames(22, 0).empty());
    EXPECT_TRUE(catalog.leaderNames(29).empty());
}

TEST(NameCatalog, PicksUseTheirOwnSources)
{
    NameCatalog catalog(Seeding::fixed(1));
    for (const char* name : {"A", "B", "C"})
        catalog.addLeaderName(22, name);
    for (const char* name : {"W", "X", "Y", "Z"})
        catalog.addUnitName(22, 4, name);

    // Seed 1 gives 0.514, 0.176, 0.309: the third leader replaces the others.
    EXPECT_EQ(catalog.pickLeaderName(22), "C");
    EXPECT_FALSE(catalog.nameSourceCreated());
    // The name source starts its own sequence: 0.514 x 4 picks index 2.
    EXPECT_EQ(catalog.pickUnitName(22, 4), "Y");
    // Nations outside the table, and platoons, have empty lists.
    EXPECT_EQ(catalog.pickLeaderName(99), "");
    EXPECT_EQ(catalog.pickUnitName(22, 0), "");
}

TEST(NameCatalog, NameSourceIsCreatedEvenForAnEmptyList)
{
    NameCatalog catalog(Seeding::fixed(1));
    EXPECT_EQ(catalog.pickUnitName(5, 3), "");
    EXPECT_TRUE(catalog.nameSourceCreated());
}

TEST(UnitNumberPool, DrawsAreUniqueAcrossTheRun)
{
    UnitNumberPool pool(Seeding::fixed(1));
    EXPECT_FALSE(pool.sourceCreated());
    // Seed 1: 1 + int(0.514 x 999) = 514, then 176.
    EXPECT_EQ(pool.drawUniqueNumber(1, 999), 514);
    EXPECT_EQ(pool.drawUniqueNumber(1, 999), 176);
    // A range of one number already used returns it again, unchanged pool.
    EXPECT_EQ(pool.drawUniqueNumber(514, 514), 514);
    EXPECT_EQ(pool.usedNumbers(), (std::vector<int>{176, 514}));
}

TEST(UnitNumberPool, FullRangeRepeatsAndSearchWraps)
{
    UnitNumberPool pool(Seeding::fixed(7));
    std::vector<int> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(pool.drawUniqueNumber(1, 2));
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_TRUE(drawn[2] == 1 || drawn[2] == 2);
    EXPECT_EQ(pool.usedCount(), 2u);

    // With 9 and 10 taken, the fifth draw of seed 1 (0.948 x 3) falls on 10
    // and the search wraps to 8.
    UnitNumberPool wrap(Seeding::fixed(1));
    for (int n : {10, 9, 5, 7})
        EXPECT_EQ(wrap.drawUniqueNumber(n, n), n);
    EXPECT_EQ(wrap.drawUniqueNumber(8, 10), 8);
    // The sixth (0.172 x 2) falls on 10 and walks up to 11.
    EXPECT_EQ(wrap.drawUniqueNumber(10, 11), 11);
}

TEST(UnitNumberPool, SearchWalksUpThenWrapsToTheLowBound)
{
    UnitNumberPool pool(Seeding::fixed(1));
    for (int n = 3; n <= 6; ++n)
        pool.drawUniqueNumber(n, n);
    // Any draw of 3..6 walks up past the taken numbers to 7.
    EXPECT_EQ(pool.drawUniqueNumber(3, 7), 7);
    // Now 3..7 is taken; from 3..8 every draw ends on 8.
    EXPECT_EQ(pool.drawUniqueNumber(3, 8), 8);
    // 2..8: the only free number lies below every taken one.
    EXPECT_EQ(pool.drawUniqueNumber(2, 8), 2);
    EXPECT_EQ(pool.usedNumbers(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST(UnitNumberPool, BoundsAreClamped)
{
    UnitNumberPool pool(Seeding::fixed(1));
    EXPECT_EQ(pool.drawUniqueNumber(0, 0), 1);
    EXPECT_EQ(pool.drawUniqueNumber(3, 1), 3);
    EXPECT_EQ(pool.drawUniqueNumber(-50, -60), 1);
    EXPECT_EQ(pool.drawUniqueNumber(2147483647, 2147483647), 2147483647);
    EXPECT_EQ(pool.drawUniqueNumber(2147483647, 2147483647), 2147483647);
}

class NamePatternTest : public ::testing::Test {
protected:
    NamePatternTest() : brigade(4)
    {
        brigade.referenceNumber = 2240001; // nation 22
    }

    ExpandedName expand(std::string_view pattern, std::string_view parent = "", ChoiceMode mode = ChoiceMode::Automatic)
    {
        return expandNamePattern(pattern, parent, brigade, mode, context);
    }

    NameCatalog catalog{Seeding::fixed(1)};
    UnitNumberPool numbers{Seeding::fixed(1)};
    std::vector<std::string> subjects;
    NamingContext context{catalog, numbers, [this](const std::string& subject, const std::string&) {
                              subjects.push_back(subject);
                              return std::string("2nd");
                          }};
    OrgTemplate brigade;
};

TEST_F(NamePatternTest, AutomaticChoices)
{
    struct Case {
        const char* pattern;
        const char* parent;
        const char* name;
        const char* designation;
    };
    const Case cases[] = {
        {"Infantry Brigade", "3rd", "Infantry Brigade", "3rd"},
        {"$(17-17) Infantry Brigade", "", "17th Infantry Brigade", "17th"},
        {"$(7-7). Panzer-Division", "", "7. Panzer-Division", "7"},
        {"@(17-17) Corps", "", "XVII Corps", "XVII"},
        {"$(1-4) Company", "", "3rd Company", "3rd"}, // the fourth draw of seed 1, 0.535, falls on 3
        {"Brigade $(5-5)", "", "5th", "5th"},
        {"#/A", "3rd", "3rd/A", "3rd"},
        {"#/A", "", "/A", ""},
        {"x#y$z", "9th", "9thy$z", "9th"},
        // Octal and hexadecimal bounds, blanks around the dash.
        {"$(010 - 0x8) Regiment", "", "8th Regiment", "8th"},
        // A bound that is not a number keeps its default; the suffix then
        // stays even before a ".".
        {"$(999-x). Battery", "", "999th. Battery", "999th"},
        // No closing parenthesis: nothing follows the number.
        {"@(30-30 Corps", "", "XXX", "XXX"},
        // A range below 1 collapses to 1.
        {"$(0-0)", "", "1st", "1st"},
        // Past the Roman numerals' limit, in decimal.
        {"@(2147483647-2147483647) Corps", "", "2147483647 Corps", "2147483647"},
    };
    for (const Case& c : cases) {
        const ExpandedName result = expand(c.pattern, c.parent);
        EXPECT_EQ(result.name, c.name) << c.pattern;
        EXPECT_EQ(result.designation, c.designation) << c.pattern;
    }
    EXPECT_TRUE(subjects.empty());
}

TEST_F(NamePatternTest, DefaultRangeIsOneTo999)
{
    // Seed 1's first value: 1 + int(0.514 x 999).
    EXPECT_EQ(expand("$ Infantry Brigade").name, "514th Infantry Brigade");
    EXPECT_EQ(expand("@").name, "CLXXVI");
}

TEST_F(NamePatternTest, UnitNameFromTheListOfTheNationAndEchelon)
{
    EXPECT_EQ(expand("& Division").name, " Division");
    catalog.addUnitName(22, 4, "Golani");
    const ExpandedName result = expand("& Brigade");
    EXPECT_EQ(result.name, "Golani Brigade");
    EXPECT_EQ(result.designation, "Golani");
}

TEST_F(NamePatternTest, UserChoicesAskForNumbersOnly)
{
    const ExpandedName battalion = expand("$ Battalion", "", ChoiceMode::User);
    EXPECT_EQ(battalion.name, "2nd Battalion");
    EXPECT_EQ(battalion.designation, "2nd");
    EXPECT_EQ(expand("@(1-4) Company", "", ChoiceMode::User).name, "2nd Company");
    EXPECT_EQ(expand("#/A", "3rd", ChoiceMode::User).name, "3rd/A");
    EXPECT_EQ(expand("HQ", "3rd", ChoiceMode::User).name, "HQ");
    EXPECT_EQ(subjects, (std::vector<std::string>{" Battalion", " Company"}));
    EXPECT_FALSE(numbers.sourceCreated());
}

TEST_F(NamePatternTest, LongAnswersAreCutAndMissingCallbackGivesEmptyText)
{
    context.askDescription = [](const std::string&, const std::string&) { return std::string(100, 'x'); };
    EXPECT_EQ(expand("$", "", ChoiceMode::User).designation, std::string(79, 'x'));
    context.askDescription = nullptr;
    EXPECT_EQ(expand("$ Battalion", "", ChoiceMode::User).name, " Battalion");
}

TEST_F(NamePatternTest, AnswersThatLeaveTheQuestion)
{
    std::string shownOrganization;
    DescriptionAnswer answer = DescriptionAnswer::automaticForTheRest();
    context.askDescription = [&](const std::string&, const std::string& organization) {
        shownOrganization = organization;
        return answer;
    };
    // Left to the draw, the number is drawn as with automatic choices, range
    // and "." rule included.
    ExpandedName drawn = expandNamePattern("$(7-7). Division", "", brigade, ChoiceMode::User, context, "II Corps");
    EXPECT_EQ(drawn.name, "7. Division");
    EXPECT_EQ(drawn.designation, "7");
    EXPECT_EQ(drawn.flow, BuildFlow::AutomaticForTheRest);
    EXPECT_EQ(shownOrganization, "II Corps");
    EXPECT_EQ(numbers.usedNumbers(), (std::vector<int>{7}));

    answer = DescriptionAnswer::stop();
    EXPECT_EQ(expand("@(9-9) Corps", "", ChoiceMode::User).flow, BuildFlow::Stop);
    EXPECT_EQ(numbers.usedNumbers(), (std::vector<int>{7}));
}

TEST_F(NamePatternTest, NumbersAreUniqueAcrossPatterns)
{
    EXPECT_EQ(expand("$(5-5) Brigade").name, "5th Brigade");
    // 5 is taken for every later draw, Roman ones included.
    EXPECT_EQ(expand("@(5-6) Battalion").name, "VI Battalion");
    EXPECT_EQ(numbers.usedNumbers(), (std::vector<int>{5, 6}));
}

} // namespace
} // namespace kestrel
