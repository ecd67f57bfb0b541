#include "templates/EntryLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// What a reading of a line gives, in a form that compares as a whole.
struct Reading {
    std::optional<std::string> message;
    int startYear = 0, startMonth = 0, endYear = 0, endMonth = 0;
    bool promotion = false;
    std::string label;
    std::vector<std::array<std::int64_t, 3>> alternatives;

    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* os)
{
    *os << (r.message ? *r.message : "-") << " | " << r.startMonth << '/' << r.startYear << ' ' << r.endMonth << '/'
        << r.endYear << (r.promotion ? " +" : "") << " |";
    for (const auto& a : r.alternatives)
        *os << " (" << a[0] << ')' << a[1] << ':' << a[2];
    *os << " | \"" << r.label << '"';
}

Reading reading(const char* message, const EntryLineFields& fields, const std::vector<WrittenAlternative>& written)
{
    Reading r;
    if (message)
        r.message = message;
    r.startYear = fields.startDate.year;
    r.startMonth = fields.startDate.month;
    r.endYear = fields.endDate.year;
    r.endMonth = fields.endDate.month;
    r.promotion = fields.promotion;
    r.label = std::string(fields.label);
    for (const WrittenAlternative& a : written)
        r.alternatives.push_back({a.probability, a.level, a.number});
    return r;
}

using EntryLineReader = const char* (*)(std::string_view, EntryLineFields&, std::vector<WrittenAlternative>&);

Reading readWith(EntryLineReader reader, std::string_view line)
{
    EntryLineFields fields;
    std::vector<WrittenAlternative> written;
    const char* message = reader(line, fields, written);
    // Past a failure the fields are of no use to anyone; only the
    // alternatives read in front of it are.
    if (message)
        fields = EntryLineFields{};
    return reading(message, fields, written);
}

Reading byFields(std::string_view line)
{
    return readWith(readEntryLineByFields, line);
}

Reading combined(std::string_view line)
{
    return readWith(readEntryLine, line);
}

std::optional<Reading> plain(std::string_view line)
{
    EntryLineFields fields;
    std::vector<WrittenAlternative> written{{7, 7, 7}};
    if (!readPlainEntryLine(line, fields, written)) {
        // A line it does not read leaves the list as it was.
        EXPECT_EQ(written.size(), 1u) << line;
        return std::nullopt;
    }
    written.erase(written.begin());
    return reading(nullptr, fields, written);
}

// The plain pass reads the lines written plainly, and for them gives what
// the reading field by field gives; every other line it leaves to that one.
TEST(EntryLineTest, PlainPassReadsPlainLinesAsTheFieldsDo)
{
    const char* plainLines[] = {
        "48 6 73 12 B123",
        "1948 06 1973 12 (60)B10010001 (40)C20020002 Rifle Company",
        "48 6 60 12 + (33)A1 (33)b2 (34)Q3 label (with) parentheses",
        "48\t6 \t73 12   (60 )  E00123   rest  ",
        "48 6 73 12 (007)B0099 x",
        "48 6 73 12 B999999999 after nine digits",
        "48 6 73 12 B12x3 label right after the number",
        "48 6 73 12 B5(20)C6",
        "1 1 1 1 Z1",
    };
    for (const char* line : plainLines) {
        const std::optional<Reading> fast = plain(line);
        ASSERT_TRUE(fast.has_value()) << line;
        EXPECT_EQ(*fast, byFields(line)) << line;
        EXPECT_FALSE(fast->message.has_value());
    }
    const char* otherLines[] = {
        "048 6 73 12 B1",         // an octal year
        "48 0 73 12 B1",          // a lone zero month takes the next field
        "48 006 73 12 B1",        // two leading zeros
        "48 0x6 73 12 B1",        // hexadecimal
        "+48 6 73 12 B1",         // a sign
        "48 6 73 12 B 123",       // a blank inside the reference
        "48 6 73 12 ( 60)B1",     // a blank after the parenthesis
        "48 6 73 12 (0)B1",       // no probability after the zeros
        "48 6 73 12 (60 B1",      // no closing parenthesis
        "48 6 73 12 *1",          // a prefix that is no letter
        "48 6 73 12 B1234567890", // ten digits
        "48 6 73 12 B",           // no number
        "48 6 73 12 12",          // no prefix
        "48 6 73",                // no end month
        "",
        "48 6 73 12 (60)B1 (40)",
        "48 6 73 12 B1 (x)C2",
    };
    for (const char* line : otherLines) {
        EXPECT_FALSE(plain(line).has_value()) << line;
        EXPECT_EQ(combined(line), byFields(line)) << line;
    }
}

// Random lines from the characters that matter to the fields: whatever the
// line, reading it gives what the reading field by field gives.
TEST(EntryLineTest, AnyLineReadsAsTheFieldsDo)
{
    const std::string pieces[] = {"0",          "1", "5", "9",  "12", "48",  "060", "123456789",
                                  "1234567890", " ", " ", "\t", "(",  ")",   "+",   "-",
                                  "B",          "c", "Q", "x",  "*",  "0x1", "00",  "label"};
    std::mt19937 random(20261218);
    int readPlainly = 0;
    for (int round = 0; round < 20000; ++round) {
        // Most lines start as a plain line does, so that both ways get deep.
        std::string line = round % 4 == 0 ? "" : "48 6 73 12 ";
        const int count = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < count; ++i)
            line += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        const Reading expected = byFields(line);
        ASSERT_EQ(combined(line), expected) << '"' << line << '"';
        if (const std::optional<Reading> fast = plain(line)) {
            ASSERT_EQ(*fast, expected) << '"' << line << '"';
            ++readPlainly;
        }
    }
    // Both ways were taken often (not a count of tests: a check that the
    // lines above reach the plain pass at all).
    EXPECT_GT(readPlainly, 200);
}

} // namespace
} // namespace kestrel
