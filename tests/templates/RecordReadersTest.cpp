/*
 * Tests the record readers: readOrgRecord on organization records, parsePlatoonLine on single
 * platoon lines, readPlatoonRecord on scrambled text, and descrambleLine and scrambleLine. In the
 * OrgRecordTest fixture the constructor fills a TemplateDatabase with level-1 companies, and
 * company can add more with other dates. Each read then builds a fresh TextFile, a fresh
 * OrgTemplate and a zeroed line counter, and passes them with the database and ErrorLog to
 * readOrgRecord. The fixture never clears logText, so within one test the expected log text is
 * everything written by all reads so far. The scrambling tests compare descrambleLine with a plain
 * loop over characters and check that scrambling is undone.
 */
#include "templates/RecordReaders.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"
#include "templates/TextFile.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// A database holding companies 101, 102, 123 and 2210001..2210004 of level 1.
class OrgRecordTest : public ::testing::Test {
protected:
    OrgRecordTest()
    {
        // 83 is in the list because "C 0123" in BodyLineFields reads 0123 as octal: 1*64 + 2*8 + 3
        // = 83.
        for (std::uint32_t ref : {101u, 102u, 83u, 123u, 2210001u, 2210002u, 2210003u, 2210004u})
            company(ref, kDefaultStartDate, kDefaultEndDate);
    }

    // Returns the pointer handed back by database.add, so a test can add a company with dates that
    // the range check will reject, such as 500 in ToleratedProblemsAreLogged.
    const UnitTemplate* company(std::uint32_t ref, MonthYear start, MonthYear end)
    {
        auto t = std::make_unique<OrgTemplate>(1);
        t->referenceNumber = ref;
        t->setName("Company " + std::to_string(ref));
        t->startDate = start;
        t->endDate = end;
        return database.add(std::move(t));
    }

    // Reads one record of the given level; returns the message, if any.
    std::optional<std::string> read(const std::string& text, UnitLevel level = 2)
    {
        // The TextFile, the OrgTemplate and the counter are all fresh on each call, so nothing
        // read earlier carries over. Only the database and the log persist between reads.
        TextFile file(text);
        org = std::make_unique<OrgTemplate>(level);
        lineCounter = 0;
        return readOrgRecord(file, *org, lineCounter, database, log);
    }

    TemplateDatabase database;
    std::ostringstream logText;
    // Declared after logText, so the stream exists before the log that writes to it is built.
    ErrorLog log{logText};
    std::unique_ptr<OrgTemplate> org;
    int lineCounter = 0;
};

TEST_F(OrgRecordTest, ReadsTheIllustratedBattalion)
{
    // The bracketed first line is a comment, and it is skipped before the header is read.
    ASSERT_EQ(read("[1st Battalion of nation 22]\n"
                   "48 6 73 12 B2212001 7 1st Battalion\n"
                   "48 6 56 10 + (100)C2210001 A Company\n"
                   "56 11 73 12 (60)C2210002 (40)C2210003 A Company\n"
                   "48 6 73 12 C2210004 B Company\n"),
              std::nullopt);
    EXPECT_EQ(org->referenceNumber, 2212001u);
    EXPECT_EQ(org->morale, 7);
    EXPECT_EQ(org->defaultMorale(), 7);
    EXPECT_EQ(org->name, "1st Battalion");
    ASSERT_EQ(org->entries.size(), 3u);
    const SuborganizationEntry& first = org->entries[0];
    // The "+" after the dates marks the entry as a promotion. The entry's end date is 10/56, taken
    // from "56 10", so MonthYear holds the month first.
    EXPECT_TRUE(first.promotion);
    EXPECT_EQ(first.endDate, (MonthYear{10, 56}));
    EXPECT_EQ(first.label, "A Company");
    const SuborganizationEntry& second = org->entries[1];
    ASSERT_EQ(second.alternatives.size(), 2u);
    EXPECT_EQ(second.alternatives[0].probability, 60);
    EXPECT_EQ(second.alternatives[1].unitTemplate->referenceNumber, 2210003u);
    EXPECT_EQ(org->entries[2].label, "B Company");
    // An alternative written without a parenthesised weight gets 100.
    EXPECT_EQ(org->entries[2].alternatives[0].probability, 100);
    EXPECT_EQ(logText.str(), "");
}

// Consecutive entries share their alternatives only when templates and
// weights are all the same: entries that differ only in weights keep their
// own.
TEST_F(OrgRecordTest, EntriesThatDifferOnlyInWeightsKeepTheirOwn)
{
    ASSERT_EQ(read("48 6 73 12 B2212001 7 1st Battalion\n"
                   "48 6 56 10 (60)C2210002 (40)C2210003 A Company\n"
                   "56 11 60 12 (40)C2210002 (60)C2210003 A Company\n"
                   "61 1 73 12 (40)C2210002 (60)C2210003 B Company\n"),
              std::nullopt);
    ASSERT_EQ(org->entries.size(), 3u);
    const auto weights = [this](std::size_t entry) {
        std::vector<int> found;
        for (const UnitAlternative& alternative : org->entries[entry].alternatives)
            found.push_back(alternative.probability);
        return found;
    };
    EXPECT_EQ(weights(0), (std::vector<int>{60, 40}));
    EXPECT_EQ(weights(1), (std::vector<int>{40, 60}));
    EXPECT_EQ(weights(2), (std::vector<int>{40, 60}));
    // Comparing data() tests for shared storage, not equal contents. Entries 1 and 2 have the same
    // templates and weights, 40 and 60, so they share one array even though their labels differ.
    // Entries 0 and 1 swap the weights and must not share.
    EXPECT_NE(org->entries[0].alternatives.data(), org->entries[1].alternatives.data());
    EXPECT_EQ(org->entries[1].alternatives.data(), org->entries[2].alternatives.data());
    EXPECT_FALSE(org->entries[0].sameAlternatives(org->entries[1]));
    EXPECT_TRUE(org->entries[1].sameAlternatives(org->entries[2]));
}

TEST_F(OrgRecordTest, BodyLineFields)
{
    struct Case {
        const char* body;
        std::size_t alternatives;
        std::uint32_t firstRef;
        int lastProbability;
        const char* label;
    } cases[] = {
        {"48 6 73 12 C101 (50)C102 x", 2, 101, 50, "x"},
        {"48 6 73 12 C101 C102", 1, 101, 100, "C102"},
        {"48 6 73 12 C0123 x", 1, 123, 100, "x"},
        {"48 6 73 12 C 0123 x", 1, 83, 100, "x"},
        {"48 6 73 12 (05)C101 x", 1, 101, 5, "x"},
        {"48 06 73 012 C101 trailing  ", 1, 101, 100, "trailing  "},
        {"48 6 73 12 C101", 1, 101, 100, ""},
        {"48 6 73 12 C101 (50)C102 (50) C101 lbl", 3, 101, 50, "lbl"},
    };
    // "C101 C102" gives one alternative: without a "(" the second reference is not another
    // alternative, so it becomes the label. In the last case a blank between "(50)" and "C101" is
    // still accepted as a weight and its prefix.
    for (const Case& c : cases) {
        // Each case is read as a complete record under a battalion header, so the one body line
        // must produce exactly one entry.
        ASSERT_EQ(read(std::string("48 6 73 12 B1 6 Bn\n") + c.body + "\n"), std::nullopt) << c.body;
        ASSERT_EQ(org->entries.size(), 1u) << c.body;
        const SuborganizationEntry& e = org->entries[0];
        EXPECT_EQ(e.alternatives.size(), c.alternatives) << c.body;
        EXPECT_EQ(e.alternatives.front().unitTemplate->referenceNumber, c.firstRef) << c.body;
        EXPECT_EQ(e.alternatives.back().probability, c.lastProbability) << c.body;
        EXPECT_EQ(e.label, c.label) << c.body;
    }
}

TEST_F(OrgRecordTest, BodyLineFailures)
{
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {"48 6 73", "Invalid unit date range"},
        {"48 6 73 12 (0)C101 x", "Invalid unit probability value"},
        {"48 6 73 12 ()C101 x", "Invalid unit probability value"},
        {"48 6 73 12 (abc)C101 x", "Invalid unit probability value"},
        {"48 6 73 12 (50 C101 x", "Missing right parenthesis in unit probability"},
        {"48 6 73 12", "Missing unit type prefix"},
        {"48 6 73 12 (50)", "Missing unit type prefix"},
        {"48 6 73 12 5101", "Missing unit type prefix"},
        {"48 6 73 12 C", "Missing unit reference number"},
        {"48 6 73 12 C0 x", "Missing unit reference number"},
        {"48 6 73 12 C999 x", "Invalid unit reference number: 999"},
        {"48 6 73 12 B101 x", "Invalid unit reference number: 101"},
        {"48 6 73 12 C101 (x", "Invalid unit probability value"},
    };
    // Zero reads as a missing number ("C0"). 101 exists only as a level-1 company, so under prefix
    // B it is reported as invalid. A digit where a letter should be gives "Missing unit type
    // prefix".
    for (const Case& c : cases) {
        EXPECT_EQ(read(std::string("48 6 73 12 B2 6 Bn\n") + c.body + "\n"), std::string(c.message)) << c.body;
    }
    // The counter holds the number of the failing line.
    EXPECT_EQ(read("48 6 73 12 B1 6 Bn\n48 6 73 12 C101 ok\n48 6 73 12 C7 x\n"), "Invalid unit reference number: 7");
    EXPECT_EQ(lineCounter, 3);
}

TEST_F(OrgRecordTest, HeaderStopsAtTheFirstUnreadableField)
{
    // Read at level 2 under prefix C: the reference number is still taken, but the morale stays at
    // 6 and the name stays empty. No error is returned.
    ASSERT_EQ(read("48 6 73 12 C2210099 8 Wrong Letter\n", 2), std::nullopt);
    EXPECT_EQ(org->referenceNumber, 2210099u);
    EXPECT_EQ(org->morale, 6);
    EXPECT_EQ(org->name, "");

    ASSERT_EQ(read("48 6 73 12 B7 5\n"), std::nullopt);
    EXPECT_EQ(org->morale, 5);
    EXPECT_EQ(org->name, "");

    // Only one blank separates the morale from the name. The second leading blank and the trailing
    // blank stay in the name.
    ASSERT_EQ(read("48 6 73 12 B7 5  Two Spaces \n"), std::nullopt);
    EXPECT_EQ(org->name, " Two Spaces ");

    // In the header, 08 and 09 read as months 8 and 9, and 00017 reads as 17. This differs from
    // the platoon line below, where "08" reads as 0.
    ASSERT_EQ(read("49 08 56 09 B00017 3 Late\n"), std::nullopt);
    EXPECT_EQ(org->startDate, (MonthYear{8, 49}));
    EXPECT_EQ(org->endDate, (MonthYear{9, 56}));
    EXPECT_EQ(org->referenceNumber, 17u);

    // Without a prefix letter the reference number stays 0, and the read still succeeds.
    ASSERT_EQ(read("48 6 73 12 7 6 Digit prefix\n"), std::nullopt);
    EXPECT_EQ(org->referenceNumber, 0u);
}

TEST_F(OrgRecordTest, CommentsAndBlankLines)
{
    ASSERT_EQ(read("\n  \n[header follows]\n48 6 73 12 B5 6 Bn [note]\n[only a comment]\n"
                   "48 6 73 12 C101 a [b\n\n48 6 73 12 C102 next record\n"),
              std::nullopt);
    // "[note]" is cut out of the header, leaving the blank before it in the name.
    EXPECT_EQ(org->name, "Bn ");
    ASSERT_EQ(org->entries.size(), 1u);
    EXPECT_EQ(org->entries[0].label, "a ");
    EXPECT_EQ(logText.str(), "Missing closing bracket on line: 6\n    48 6 73 12 C101 a [b\n");
}

TEST_F(OrgRecordTest, ToleratedProblemsAreLogged)
{
    // Company 500 starts 1/56, after the 6/48 start of the B Company entry, so it is out of range
    // there.
    const UnitTemplate* late = company(500, {1, 56}, {12, 73});
    (void)late;
    ASSERT_EQ(read("48 6 73 12 B2212001 7 1st Battalion\n"
                   "48 6 56 10 + C101 A Company\n"
                   "56 12 73 12 (50)C101 (40)C102 A Company\n"
                   "48 6 73 12 (50)C500 B Company\n"
                   "48 6 56 12 + C101 C Company\n"
                   "57 1 73 12 + C101 C Company\n"),
              std::nullopt);
    // The gap is 11/56, missing between an end of 10/56 and a start of 12/56. The weights 50 and
    // 40 add to 90. The C Company entries end 12/56 and start 1/57, which leaves no gap, but the
    // last one is a promotion.
    EXPECT_EQ(logText.str(), "Gap in promotions: 2212001 1st Battalion\n    10/56 to 12/56\n"
                             "Probabilities do not add to 100:\n    A Company\n    in: 2212001 1st Battalion\n"
                             "Suborganization out of range:\n    500 Company 500\n    in: B Company\n"
                             "    in: 2212001 1st Battalion\n"
                             "List of suborganizations ends in promotion:\n    2212001 1st Battalion\n");
}

TEST_F(OrgRecordTest, OverlapsAndSingleWeightsAreNotLogged)
{
    // The promotion ending 10/56 overlaps the next entry starting 1/50, and neither the overlap
    // nor the single weight of 50 is logged.
    ASSERT_EQ(read("48 6 73 12 B9 6 Bn\n48 6 56 10 + C101 A\n50 1 73 12 C101 A\n48 6 73 12 (50)C102 B\n"),
              std::nullopt);
    EXPECT_EQ(logText.str(), "");
}

TEST_F(OrgRecordTest, GapCheckHoldsAtTheTopOfTheNumberRange)
{
    // Dates in files may hold any number; the month after December of the
    // last year, or after the last month, must not wrap around.
    company(600, {1, 0}, {2147483647, 2147483647});
    // A year of 99999999999 is held at 2147483647. After 12/2147483647 no month follows, so no gap
    // is found before 6/48. For B, the end month held at 2147483647 in 73 is followed by 1/74, and
    // that gap is logged.
    ASSERT_EQ(read("48 6 73 12 B9 6 Bn\n"
                   "48 6 99999999999 12 + C600 A\n"
                   "48 6 73 12 C600 A\n"
                   "48 6 73 99999999999 + C600 B\n"
                   "74 1 73 12 C600 B\n"),
              std::nullopt);
    EXPECT_EQ(logText.str(), "Gap in promotions: 9 Bn\n    2147483647/73 to 1/74\n");
}

TEST_F(OrgRecordTest, RangeCheckUsesDatesOfAnySize)
{
    // The lookup keeps small dates in bytes; larger or negative ones must
    // still be compared as the template holds them.
    company(700, {1, 1948}, {12, 1973}); // starts after the entry's years
    company(701, {6, -1}, {12, 300});    // covers them
    company(702, {255, 48}, {12, 73});   // starts after June 1948 by the month
    company(703, {6, 48}, {12, 254});    // the largest value kept in a byte
    // Only 700 (year 1948 > 73) and 702 (month 255 in 48) start after June 1948. 701 and 703 cover
    // the entry.
    ASSERT_EQ(read("48 6 73 12 B9 6 Bn\n48 6 73 12 C700 A\n48 6 73 12 C701 B\n48 6 73 12 C702 C\n"
                   "48 6 73 12 C703 D\n"),
              std::nullopt);
    EXPECT_EQ(logText.str(), "Suborganization out of range:\n    700 Company 700\n    in: A\n    in: 9 Bn\n"
                             "Suborganization out of range:\n    702 Company 702\n    in: C\n    in: 9 Bn\n");
}

TEST(PlatoonRecord, FieldsAndNameSplits)
{
    struct Case {
        const char* nameText;
        const char* name;
        const char* alt1;
        const char* alt2;
    } cases[] = {
        {"Rifle Platoon, RP, Rifles", "Rifle Platoon", "RP", "Rifles"},
        {"Rifle Platoon", "Rifle Platoon", "Rifle Platoon", "Rifle Platoon"},
        {"A, B", "A", "B", "B"},
        {"A, B, C, D", "A", "B", "C, D"},
    };
    for (const Case& c : cases) {
        PlatoonTemplate p;
        // The values array counts numeric fields only: 30 and 1..8 fill indices 0..8, Z goes to
        // codeChar, 9..15 fill 9..15, "word" goes to codeWord, 16..21 fill 16..21, the four date
        // numbers go to the dates, and 22..24 fill 22..24.
        parsePlatoonLine(std::string("P 22101 30 1 2 3 4 5 6 7 8 Z 9 10 11 12 13 14 15 word 16 17 18 19 20 21 "
                                     "49 7 67 6 22 23 24 ")
                             + c.nameText,
                         p);
        // Names split on ", ": one part fills all three names, two parts repeat the second, and
        // the third name keeps the rest ("C, D").
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.altName1, c.alt1);
        EXPECT_EQ(p.altName2, c.alt2);
        EXPECT_EQ(p.referenceNumber, 22101u);
        EXPECT_EQ(p.values[0], 30);
        EXPECT_EQ(p.values[8], 8);
        EXPECT_EQ(p.codeChar, 'Z');
        EXPECT_EQ(p.values[15], 15);
        EXPECT_EQ(p.codeWord, "word");
        EXPECT_EQ(p.values[21], 21);
        EXPECT_EQ(p.startDate, (MonthYear{7, 49}));
        EXPECT_EQ(p.endDate, (MonthYear{6, 67}));
        EXPECT_EQ(p.values[24], 24);
    }
}

TEST(PlatoonRecord, UnreadableFieldsKeepTheirDefaults)
{
    PlatoonTemplate p;
    // With no blank after P, the zeros of 0022405 do not make the number octal, and it reads as
    // 22405.
    parsePlatoonLine("P0022405 12 x", p);
    EXPECT_EQ(p.referenceNumber, 22405u);
    EXPECT_EQ(p.kindDigit(), 4);
    PlatoonTemplate spaced; // a blank before the zeros makes the number octal
    parsePlatoonLine("P 010", spaced);
    EXPECT_EQ(spaced.referenceNumber, 8u);
    EXPECT_EQ(p.values[0], 12);
    EXPECT_EQ(p.values[3], 100);
    // "x" is unreadable, so reading stops there, and values[3], codeChar, the dates and the name
    // keep their defaults.
    EXPECT_EQ(p.codeChar, '1');
    EXPECT_EQ(p.startDate, kDefaultStartDate);
    EXPECT_EQ(p.name, "");

    // A start month written 08 reads as 0 and shifts the later fields by one.
    PlatoonTemplate shifted;
    // "08" read as octal stops at the 8 and gives a start month of 0. The "8" then becomes the end
    // year and 73 the end month, 12 lands in values[22], and the last two zeros go to values 23
    // and 24, leaving "0 Name".
    parsePlatoonLine("P 22101 1 2 3 4 5 6 7 8 9 Z 1 2 3 4 5 6 7 w 1 2 3 4 5 6 48 08 73 12 0 0 0 Name", shifted);
    EXPECT_EQ(shifted.startDate, (MonthYear{0, 48}));
    EXPECT_EQ(shifted.endDate, (MonthYear{73, 8}));
    EXPECT_EQ(shifted.values[22], 12);
    EXPECT_EQ(shifted.name, "0 Name");

    PlatoonTemplate blank;
    parsePlatoonLine("", blank);
    EXPECT_EQ(blank.referenceNumber, 0u);
    EXPECT_EQ(blank.values[4], 100);
}

TEST(Scrambling, DescrambleRulesAndRoundTrip)
{
    // With an empty key text the key is the line's length.
    std::string text(95, 'a');
    // The key is the line's length, 95. It is used as 96, so the shift is 96 % 95 = 1 and each 'a'
    // moves down by one.
    descrambleLine(text, "");
    EXPECT_EQ(text, std::string(95, static_cast<char>('a' - 96 + 95))) << "a key of 95 is used as 96";

    // Only bytes from 32 to 127 change: the tab and 0x80 stay, and 'A' moves down by the length,
    // 3.
    std::string mixed = "\tA\x80";
    descrambleLine(mixed, "");
    EXPECT_EQ(mixed, std::string("\t") + static_cast<char>('A' - 3) + "\x80");

    // Every character from 32 to 127 becomes the one from 32 to 126 that is
    // the key before it modulo 95; a key of a multiple of 95 (190) turns 127
    // into 32.
    for (std::size_t length : {96u, 190u, 191u, 1000u}) {
        std::string all;
        for (std::size_t i = 0; i < length; ++i)
            all.push_back(static_cast<char>(32 + i % 96));
        std::string decoded = all;
        descrambleLine(decoded, "");
        for (std::size_t i = 0; i < length; ++i) {
            const int c = static_cast<unsigned char>(all[i]);
            const auto key = static_cast<int>(length);
            // For example, at length 96 the character 32 gives (0 - 96) % 95 = -1, then +95 = 94,
            // so it decodes to 126.
            const int expected = 32 + (((c - 32 - key) % 95) + 95) % 95;
            ASSERT_EQ(static_cast<unsigned char>(decoded[i]), expected) << "character " << c << " length " << length;
        }
    }

    std::string printable;
    for (int c = 32; c < 127; ++c)
        printable.push_back(static_cast<char>(c));
    // Stepping by 7 through the 95 printable characters reaches every one of them, since 7 and 95
    // share no factor.
    for (std::string_view key : {std::string_view(kPlatoonKeyText), std::string_view(""), std::string_view("z")}) {
        for (std::size_t length : {1u, 22u, 95u, 190u, 1000u}) {
            std::string line;
            for (std::size_t i = 0; i < length; ++i)
                line.push_back(printable[(i * 7) % printable.size()]);
            std::string coded = line;
            scrambleLine(coded, key);
            // Scrambled output must stay printable, from 32 to 126.
            for (char c : coded)
                EXPECT_TRUE(c >= 32 && c < 127);
            descrambleLine(coded, key);
            EXPECT_EQ(coded, line) << "key " << key << " length " << length;
        }
    }
}

// The unscrambling as a plain loop over the characters, one at a time.
std::string descrambledOneByOne(std::string text, std::string_view keyText)
{
    // The key is the line's length plus each key byte read as unsigned. For example, a
    // three-character line under "z" (122) gives 125, which is a shift of 30.
    auto key = static_cast<long long>(text.size());
    for (char c : keyText)
        key += static_cast<unsigned char>(c);
    // Only a total of exactly 95 is raised to 96. Other multiples of 95, such as 190, give a shift
    // of 0, and even then 127 still wraps to 32.
    const auto shift = static_cast<int>((key == 95 ? 96 : key) % 95);
    for (char& ch : text) {
        const int c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 128)
            ch = static_cast<char>(32 + ((c - 32 - shift) % 95 + 95) % 95);
    }
    return text;
}

TEST(Scrambling, DescrambleGivesWhatTheCharacterByCharacterLoopGives)
{
    // Lines of every byte, of lengths round the compiler's steps of 8, 16
    // and 32 characters, under keys that give every shift.
    std::mt19937 random(20261218);
    // The fixed seed makes every run draw the same lines.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 70; ++length)
        lengths.push_back(length);
    lengths.insert(lengths.end(), {95, 96, 127, 190, 1023});
    for (std::string_view key :
         {std::string_view(kPlatoonKeyText), std::string_view(""), std::string_view("\xff\x80")}) {
        for (std::size_t length : lengths) {
            for (int round = 0; round < 4; ++round) {
                std::string line;
                for (std::size_t i = 0; i < length; ++i)
                    line.push_back(static_cast<char>(byte(random)));
                std::string decoded = line;
                descrambleLine(decoded, key);
                ASSERT_EQ(decoded, descrambledOneByOne(line, key)) << "length " << length;
            }
        }
    }
}

TEST(Scrambling, PlatoonRecordReadsScrambledLines)
{
    std::string line = "P 22101 30 0 0 100 100 100 0 0 0 1 0 0 0 0 0 0 0 w 0 0 0 0 0 0 48 6 73 12 0 0 0 Rifle Platoon";
    std::string coded = line;
    scrambleLine(coded);
    // The scrambled line ends in "\r\n" and is followed by a blank line, so it is read as two
    // records.
    TextFile file(coded + "\r\n" + "\n");
    PlatoonTemplate p;
    ASSERT_TRUE(readPlatoonRecord(file, p));
    EXPECT_EQ(p.name, "Rifle Platoon");
    EXPECT_EQ(p.values[0], 30);
    PlatoonTemplate blank;
    // A blank line still counts as a record read, with every field left at its default.
    ASSERT_TRUE(readPlatoonRecord(file, blank));
    EXPECT_EQ(blank.referenceNumber, 0u);
    PlatoonTemplate none;
    // Only the end of the text makes the read return false.
    EXPECT_FALSE(readPlatoonRecord(file, none));
}

} // namespace
} // namespace kestrel
