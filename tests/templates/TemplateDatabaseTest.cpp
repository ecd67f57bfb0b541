/*
 * Loads template folders written into a temporary directory and checks what TemplateDatabase
 * keeps, finds and reports. Platoon .obx files hold scrambled lines ending in CR LF, and the .oob
 * files hold records for the higher levels, named by level and nation number. The DatabaseLoad
 * fixture owns the folder, a database and an ErrorLog that writes into a string stream. Its load()
 * empties that stream and loads the folder, and names() lists the templates in the database's own
 * order. A fatal error comes back as the load's message, while warnings are written to the log and
 * also kept as problems.
 */
#include "support/PosixFiles.h"
#include "support/TempDir.h"

#include "templates/ErrorLog.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace kestrel {
namespace {

using namespace std::string_literals;

using test::TempDir;

// A platoon line in plain text, as a modder writes it before scrambling.
std::string platoonLine(std::uint32_t ref, const std::string& name, const std::string& dates = "48 6 73 12")
{
    // The dates are passed in so a test can give a platoon a shorter span. With "48 6 50 12" a
    // company line that runs to 60 draws "Suborganization out of range".
    return "P " + std::to_string(ref) + " 10 0 0 100 100 100 0 0 0 1 0 0 0 0 0 0 0 w 0 0 0 0 0 0 " + dates + " 0 0 0 "
           + name;
}

std::string scrambled(std::initializer_list<std::string> lines)
{
    std::string text;
    // Taken by value because scrambleLine changes its argument, and the caller's list stays
    // untouched.
    for (std::string line : lines) {
        scrambleLine(line);
        text += line + "\r\n";
    }
    return text;
}

class DatabaseLoad : public ::testing::Test {
protected:
    std::optional<std::string> load()
    {
        // Swapping in a fresh stream empties the captured text, so each load is compared only with
        // its own log.
        std::ostringstream().swap(logText);
        return database.load(dir.path(), log);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        // Each name is a level letter followed by the number, so a level-1 template numbered
        // 2210001 reads "C2210001".
        for (const auto& t : database)
            result.push_back(std::string(1, levelLetter(t->level)) + std::to_string(t->referenceNumber));
        return result;
    }

    TempDir dir;
    TemplateDatabase database;
    std::ostringstream logText;
    ErrorLog log{logText};
};

TEST_F(DatabaseLoad, LoadsLevelsInOrderAndFindsTheFirstMatch)
{
    dir.write("platoon22.obx", scrambled({platoonLine(22101, "Rifle Platoon"), platoonLine(22405, "Leader")}));
    dir.write("platoon23.obx", scrambled({platoonLine(23101, "Rifle Platoon")}));
    // The battalion file is written before the company file, yet its template comes last in
    // names(), so the load order follows level and not the order the files were written.
    dir.write("battalion22.oob", "48 6 73 12 B2220001 7 1st Battalion\n48 6 73 12 C2210001 A Company\n"
                                 "48 6 73 12 P22405 HQ\n");
    // The blank line ends a record. The second company may then refer to the first because that
    // one is already loaded.
    dir.write("company22.oob", "48 6 73 12 C2210001 6 Rifle Company\n48 6 73 12 P22101 1st\n\n"
                               "48 6 73 12 C2210002 6 Second\n48 6 73 12 C2210001 Nested\n");
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(names(), (std::vector<std::string>{"P22101", "P22405", "P23101", "C2210001", "C2210002", "B2220001"}));
    EXPECT_TRUE(database.hasNation(22));
    EXPECT_TRUE(database.hasNation(23));
    EXPECT_FALSE(database.hasNation(24));
    // Lookups take a level and a number: 2210001 exists at level 1 but not at level 0.
    ASSERT_NE(database.find(1, 2210001), nullptr);
    EXPECT_EQ(database.find(1, 2210001)->name, "Rifle Company");
    EXPECT_EQ(database.find(0, 2210001), nullptr);
    EXPECT_EQ(logText.str(), "");
}

TEST_F(DatabaseLoad, NumberedFilesKeepTheGenericFileFromBeingRead)
{
    // While this generic file is the only company file, it is read.
    dir.write("company.oob", "48 6 73 12 C100 6 Generic\n");
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(names(), (std::vector<std::string>{"C100"}));

    dir.write("company03.oob", "48 6 73 12 C300 6 Numbered\n");
    TemplateDatabase second;
    ASSERT_EQ(second.load(dir.path(), log), std::nullopt);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.find(1, 300)->name, "Numbered");

    std::filesystem::remove(dir / "company03.oob");
    // Even an empty numbered file keeps the generic one from being read, which leaves no templates
    // at all.
    dir.write("company05.oob", "");
    TemplateDatabase third;
    ASSERT_EQ(third.load(dir.path(), log), std::nullopt);
    EXPECT_EQ(third.size(), 0u);
}

TEST_F(DatabaseLoad, FatalErrorStopsLoadingAndKeepsWhatCameBefore)
{
    dir.write("platoon22.obx", scrambled({platoonLine(22101, "Rifle Platoon")}));
    dir.write("company22.oob", "48 6 73 12 C2210001 6 Rifle Company\n48 6 73 12 P22101 1st\n");
    std::string division = "48 6 73 12 D2250001 6 1st Division\n48 6 73 12 C2210001 A\n\n";
    for (int i = 4; i < 16; ++i)
        division += "[padding]\n";
    division += "48 6 73 12 D2250002 6 Broken\n48 6 x\n";
    dir.write("division22.oob", division);
    dir.write("army22.oob", "48 6 73 12 A2270001 6 Army\n48 6 73 12 D2250001 a\n");
    EXPECT_EQ(load(), "File division22.oob: line 17: Invalid unit date range");
    // The second division and the whole army file are never read once the error stops the load,
    // but the templates read earlier stay.
    EXPECT_EQ(names(), (std::vector<std::string>{"P22101", "C2210001", "D2250001"}));
    ASSERT_EQ(log.problems().size(), 1U);
    const TemplateProblem& fatal = log.problems().front();
    EXPECT_EQ(fatal.severity, TemplateProblem::Severity::Error);
    EXPECT_EQ(fatal.file, "division22.oob");
    EXPECT_EQ(fatal.line, 17);
    EXPECT_EQ(fatal.text, "Invalid unit date range");
}

// A load after clear() starts anew: nothing of the first load is found,
// counted as a duplicate or kept in the arena.
TEST_F(DatabaseLoad, ClearForgetsEverything)
{
    dir.write("platoon22.obx", scrambled({platoonLine(22101, "Rifle Platoon")}));
    dir.write("company22.oob", "48 6 73 12 C2210001 6 Alpha\n48 6 73 12 P22101 1st\n");
    ASSERT_EQ(load(), std::nullopt);
    // After clear() nothing of the first load remains: no templates, no nations and no arena
    // bytes. The second load therefore logs no duplicates.
    database.clear();
    EXPECT_EQ(database.size(), 0U);
    EXPECT_EQ(database.find(1, 2210001), nullptr);
    EXPECT_FALSE(database.hasNation(22));
    EXPECT_EQ(database.arena().bytes(), 0U);
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(names(), (std::vector<std::string>{"P22101", "C2210001"}));
    EXPECT_EQ(logText.str(), "");
    EXPECT_EQ(database.find(1, 2210001)->name, "Alpha");
}

TEST_F(DatabaseLoad, ReferencesReachOnlyEarlierTemplates)
{
    dir.write("company22.oob", "48 6 73 12 C2210001 6 First\n48 6 73 12 C2210002 Later\n\n"
                               "48 6 73 12 C2210002 6 Second\n");
    EXPECT_EQ(load(), "File company22.oob: line 2: Invalid unit reference number: 2210002");
    TempDir other;
    // A company cannot refer to a battalion, because battalion files load after company files.
    other.write("company22.oob", "48 6 73 12 C2210001 6 First\n48 6 73 12 B2220001 Up\n");
    other.write("battalion22.oob", "48 6 73 12 B2220001 6 Bn\n");
    TemplateDatabase db;
    EXPECT_EQ(db.load(other.path(), log), "File company22.oob: line 2: Invalid unit reference number: 2220001");
}

TEST_F(DatabaseLoad, DuplicatesAreLoggedOncePerEarlierTemplateAndAppended)
{
    dir.write("platoon22.obx", scrambled({platoonLine(777, "Platoon 777")}));
    // Every template numbered 777 logs one entry per earlier template with that number, across
    // levels: Alpha 1, Bravo 2 and Charlie 3, six entries in all.
    dir.write("company22.oob", "48 6 73 12 C777 6 Alpha\n\n48 6 73 12 C777 6 Bravo\n\n");
    dir.write("battalion22.oob", "48 6 73 12 B777 6 Charlie\n[trailing comment]\n\n\n");
    ASSERT_EQ(load(), std::nullopt);
    // Duplicates are still appended, and find returns the first match at the level asked for,
    // Alpha.
    EXPECT_EQ(names(), (std::vector<std::string>{"P777", "C777", "C777", "B777"}));
    EXPECT_EQ(database.find(1, 777)->name, "Alpha");
    EXPECT_EQ(logText.str(), "Duplicate id:\n    Alpha: 777\n"
                             "Duplicate id:\n    Bravo: 777\nDuplicate id:\n    Bravo: 777\n"
                             "Duplicate id:\n    Charlie: 777\nDuplicate id:\n    Charlie: 777\n"
                             "Duplicate id:\n    Charlie: 777\n");
}

// Each entry the log writes is kept as a problem with the file, the line
// being read when it arose (a duplicate: its record's first line) and the
// template it is about; the file's text stays what it always was.
TEST_F(DatabaseLoad, EveryEntryIsKeptWithItsFileLineAndTemplate)
{
    dir.write("platoon22.obx",
              scrambled({platoonLine(22101, "Rifle Platoon"), platoonLine(22102, "Old Platoon", "48 6 50 12")}));
    dir.write("company22.oob", "[the first company]\n"
                               "48 6 73 12 C2210001 6 Alpha\n"
                               "48 6 73 12 P22101 1st Platoon [open comment\n"
                               "48 6 60 12 P22102 2nd Platoon\n"
                               "48 6 73 12 (50)P22101 (40)P22101 Mixed\n"
                               "\n"
                               "\n"
                               "48 6 73 12 C2210001 6 Bravo\n"
                               "48 6 73 12 P22101 1st Platoon\n"
                               "\n"
                               "48 6 73 12 C2210003 6 Charlie\n"
                               "48 6 56 10 + P22101 A Platoon\n"
                               "56 12 73 12 P22101 A Platoon\n"
                               "48 6 73 12 + P22101 B Platoon\n");
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(logText.str(), "Missing closing bracket on line: 3\n    48 6 73 12 P22101 1st Platoon [open comment\n"
                             "Suborganization out of range:\n    22102 Old Platoon\n    in: 2nd Platoon\n"
                             "    in: 2210001 Alpha\n"
                             "Probabilities do not add to 100:\n    Mixed\n    in: 2210001 Alpha\n"
                             "Duplicate id:\n    Bravo: 2210001\n"
                             "Gap in promotions: 2210003 Charlie\n    10/56 to 12/56\n"
                             "List of suborganizations ends in promotion:\n    2210003 Charlie\n");
    struct Expected {
        int line;
        UnitLevel level;
        std::uint32_t reference;
        std::string text;
    };
    const std::vector<Expected> expected = {
        {3, -1, 0, "Missing closing bracket on line: 3; 48 6 73 12 P22101 1st Platoon [open comment"},
        {4, 1, 2210001, "Suborganization out of range: 22102 Old Platoon; in: 2nd Platoon; in: 2210001 Alpha"},
        {5, 1, 2210001, "Probabilities do not add to 100: Mixed; in: 2210001 Alpha"},
        {8, 1, 2210001, "Duplicate id: Bravo: 2210001"},
        {13, 1, 2210003, "Gap in promotions: 2210003 Charlie; 10/56 to 12/56"},
        {11, 1, 2210003, "List of suborganizations ends in promotion: 2210003 Charlie"},
    };
    const auto& problems = log.problems();
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(problems[i].severity, TemplateProblem::Severity::Warning);
        EXPECT_EQ(problems[i].file, "company22.oob");
        EXPECT_EQ(problems[i].line, expected[i].line);
        EXPECT_EQ(problems[i].level, expected[i].level);
        EXPECT_EQ(problems[i].referenceNumber, expected[i].reference);
        EXPECT_EQ(problems[i].text, expected[i].text);
    }
}

// 151 templates of one number write 5,050 + 50 x 100 duplicate entries and
// 50 counting ones: the log stops at 10,000 and counts the other 100.
TEST_F(DatabaseLoad, TheWholeLogIsBoundedPerLoad)
{
    std::string companies;
    for (int i = 0; i < 151; ++i)
        companies += "48 6 73 12 C777 6 C\n\n";
    dir.write("company22.oob", companies);
    ASSERT_EQ(load(), std::nullopt);
    const std::string text = logText.str();
    std::size_t entries = 0;
    // Each "Duplicate id:" heading starts one entry, so counting headings counts the entries
    // written.
    for (auto at = text.find("Duplicate id:"); at != std::string::npos; at = text.find("Duplicate id:", at + 1))
        ++entries;
    EXPECT_EQ(entries, ErrorLog::kMaxEntries);
    const std::string last = "\n... and 100 more entries\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    // The problems follow the file: the entries written, then the count.
    ASSERT_EQ(log.problems().size(), ErrorLog::kMaxEntries + 1);
    // The closing count belongs to no file.
    EXPECT_EQ(log.problems().back().file, "");
    EXPECT_EQ(log.problems().back().text, "... and 100 more entries");
}

TEST_F(DatabaseLoad, PlatoonFileEdgeCases)
{
    // A blank line is a template with reference number 0; the last line needs no line feed.
    std::string lastLine = platoonLine(22102, "Last");
    scrambleLine(lastLine);
    // An empty line between two scrambled lines, and a last line with no line end at all.
    dir.write("platoon22.obx", scrambled({platoonLine(22101, "First")}) + "\n" + lastLine);
    ASSERT_EQ(load(), std::nullopt);
    // The empty line still becomes a platoon, with reference number 0.
    EXPECT_EQ(names(), (std::vector<std::string>{"P22101", "P0", "P22102"}));
    EXPECT_EQ(database.find(0, 22102)->name, "Last");
}

TEST_F(DatabaseLoad, BadFilesNeitherCrashNorHang)
{
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
    // The bytes follow a fixed formula, so every run reads the same garbage. The second file is a
    // single line of a megabyte.
    dir.write("platoon22.obx", garbage);
    dir.write("platoon23.obx", std::string(1 << 20, 'x'));
    std::filesystem::create_directory(dir / "company22.oob");
    dir.write("company.oob", "48 6 73 12 C2310001 6 Generic\n");
    // The "s" suffix builds a std::string whose length counts the embedded NUL, which the name
    // then keeps, as checked below.
    dir.write("battalion22.oob",
              std::string("48 6 73 12 B2320001 6 N\0L\n48 6 73 12 C2310001 x\n\n"s) + std::string(1 << 20, '9'));
    const auto message = load();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, "File battalion22.oob: line 5: Invalid unit date range");
    // The folder named like a company file counts as missing, so the generic file was read.
    EXPECT_NE(database.find(1, 2310001), nullptr);
    // The battalion before the broken line was kept, and its three-byte name includes the NUL.
    ASSERT_NE(database.find(2, 2320001), nullptr);
    EXPECT_EQ(database.find(2, 2320001)->name, std::string("N\0L", 3));
}

TEST_F(DatabaseLoad, UnreadableFilesAreSkipped)
{
    KESTREL_POSIX_ONLY("permission bits");
    if (test::runsAsRoot())
        GTEST_SKIP() << "permissions do not keep root from reading";
    dir.write("company22.oob", "48 6 73 12 C2210001 6 Hidden\n");
    // With no permission bits the file cannot be opened. It is skipped like a missing file, so the
    // generic file is read in its place.
    std::filesystem::permissions(dir / "company22.oob", std::filesystem::perms::none);
    dir.write("company.oob", "48 6 73 12 C2310001 6 Generic\n");
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(names(), (std::vector<std::string>{"C2310001"}));
}

TEST(ErrorLogFile, IsCreatedAnew)
{
    TempDir dir;
    dir.write("error.log", "old content\n");
    {
        // The inner scope ends the log before the file is read back. The old content is gone, so
        // the log opened the file anew.
        ErrorLog log(dir / "error.log");
        log.endsInPromotion([] {
            // The template is static, so the reference returned by the lambda stays valid while
            // the log uses it.
            static OrgTemplate org(1);
            org.referenceNumber = 5;
            org.setName("Org");
            return std::cref(org);
        }());
    }
    EXPECT_EQ(dir.read("error.log"), "List of suborganizations ends in promotion:\n    5 Org\n");
    ErrorLog nowhere(dir / "missing-folder" / "error.log");
    nowhere.write("ignored"); // writes nothing and reports nothing
}

} // namespace
} // namespace kestrel
