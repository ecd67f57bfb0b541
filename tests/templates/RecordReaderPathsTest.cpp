// Body lines read through the fast paths of the organization reader: the
// first problem in reading order is the one reported even though a line's
// alternatives are resolved after the line is read, long numbers are held at
// the largest value, and extreme dates in the gap check stay well defined.
#include "support/TempDir.h"
#include "templates/ErrorLog.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"
#include "templates/TextFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

namespace kestrel {
namespace {

// Two platoons (1 and 2) and one company record with the given body lines.
struct Loaded {
    std::optional<std::string> fatal;
    std::string log;
    std::size_t templates;
};

Loaded loadCompanyLine(const test::TempDir& dir, const std::string& bodyLines)
{
    std::string platoons = "P 1\nP 2\n";
    std::string scrambled;
    std::istringstream in(platoons);
    for (std::string line; std::getline(in, line);) {
        scrambleLine(line);
        scrambled += line + '\n';
    }
    dir.write("platoon00.obx", scrambled);
    dir.write("company00.oob", "48 6 73 12 C100 6 Test Company\n" + bodyLines + "\n");
    std::ostringstream logText;
    ErrorLog log(logText);
    TemplateDatabase database;
    Loaded result;
    result.fatal = database.load(dir.path(), log);
    result.log = logText.str();
    result.templates = database.size();
    return result;
}

TEST(RecordReaderPaths, FirstProblemInReadingOrderIsReported)
{
    struct Case {
        const char* line;
        const char* message;
    } const cases[] = {
        // An unknown template in front of a malformed alternative is reported first.
        {"48 6 73 12 (50)P9 (50", "File company00.oob: line 2: Invalid unit reference number: 9"},
        {"48 6 73 12 (50)P9 (50)", "File company00.oob: line 2: Invalid unit reference number: 9"},
        // A malformed alternative behind known ones is reported as such.
        {"48 6 73 12 (50)P1 (", "File company00.oob: line 2: Invalid unit probability value"},
        {"48 6 73 12 (50)P1 (50 P2", "File company00.oob: line 2: Missing right parenthesis in unit probability"},
        {"48 6 73 12 (50)P1 (50)7", "File company00.oob: line 2: Missing unit type prefix"},
        {"48 6 73 12 P1 (50)P", "File company00.oob: line 2: Missing unit reference number"},
        // Of two unknown templates, the first.
        {"48 6 73 12 (50)P8 (50)P9", "File company00.oob: line 2: Invalid unit reference number: 8"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const Loaded loaded = loadCompanyLine(dir, c.line);
        EXPECT_EQ(loaded.fatal, std::optional<std::string>(c.message)) << c.line;
        EXPECT_EQ(loaded.templates, 2u) << c.line;
    }
}

TEST(RecordReaderPaths, LongNumbersAreHeldAtTheLargestValue)
{
    test::TempDir dir;
    dir.write("platoon00.obx", "");
    dir.write("company00.oob", "48 6 73 12 C99999999999999999999 6 Big\n\n"
                               "48 6 73 12 C4294967296 6 Also big\n\n"
                               "48 6 73 12 C000000000000000000000123 123456789012345678901 Zeros\n");
    std::ostringstream logText;
    ErrorLog log(logText);
    TemplateDatabase database;
    ASSERT_EQ(database.load(dir.path(), log), std::nullopt);
    ASSERT_EQ(database.size(), 3u);
    const auto& t = database.templates();
    EXPECT_EQ(t[0]->referenceNumber, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(t[1]->referenceNumber, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(t[2]->referenceNumber, 123u);
    EXPECT_EQ(t[2]->defaultMorale(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(logText.str(), "Duplicate id:\n    Also big: 4294967295\n");
}

// An end month or year held at the largest int is followed by a month that
// does not fit an int; the gap check must still compare it correctly.
TEST(RecordReaderPaths, GapCheckAtTheLargestDates)
{
    struct Case {
        const char* lines;
        bool gap;
    } const cases[] = {
        {"48 6 73 99999999999 + P1 a\n73 1 73 12 P1 a", false}, {"48 6 99999999999 12 + P1 a\n48 6 73 12 P1 a", false},
        {"48 6 72 99999999999 + P1 a\n73 1 73 12 P1 a", true},  {"48 6 56 10 + P1 a\n56 12 73 12 P1 a", true},
        {"48 6 56 12 + P1 a\n57 1 73 12 P1 a", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const Loaded loaded = loadCompanyLine(dir, c.lines);
        EXPECT_EQ(loaded.fatal, std::nullopt) << c.lines;
        EXPECT_EQ(loaded.log.find("Gap in promotions") != std::string::npos, c.gap) << c.lines << "\n" << loaded.log;
    }
}

// The look-ahead that sizes a record's entry list counts what readLine would
// hand out up to the first blank line, pieces of long lines included, and
// consumes nothing.
TEST(RecordReaderPaths, LinesBeforeBlankAreCountedWithoutReading)
{
    TextFile file("head\r\n[comment]\n" + std::string(2100, 'x') + "\nlast\n \t\r\nafter\n");
    std::string_view line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(file.countLinesBeforeBlank(), 5u); // comment, three pieces, last
    EXPECT_EQ(file.countLinesBeforeBlank(), 5u);
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "[comment]");
    EXPECT_EQ(TextFile("").countLinesBeforeBlank(), 0u);
    EXPECT_EQ(TextFile("a\nb").countLinesBeforeBlank(), 2u);
}

} // namespace
} // namespace kestrel
