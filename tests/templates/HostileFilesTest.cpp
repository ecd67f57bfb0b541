// Game folders made to hurt: pipes and devices in place of files, files
// larger than any game data, records of millions of lines and endless
// duplicates. Each must load in bounded time and memory with a clear result.
#include "templates/ErrorLog.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"
#include "templates/TextFile.h"

#include "support/PosixFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

namespace kestrel {
namespace {

using test::TempDir;

void makeFifo(const std::filesystem::path& path)
{
    ASSERT_EQ(test::makeFifo(path), 0) << path;
}

std::size_t occurrences(const std::string& text, std::string_view word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Opening a pipe would wait for a writer and a device never ends: neither is
// opened, and a folder full of them loads as one without those files.
TEST(HostileFiles, PipesAndDevicesCountAsFilesThatCannotBeOpened)
{
    KESTREL_POSIX_ONLY("named pipes and links to devices");
    TempDir dir;
    makeFifo(dir / "company22.oob");
    makeFifo(dir / "error.log");
    std::filesystem::create_symlink("/dev/zero", dir / "platoon22.obx");
    std::filesystem::create_symlink("/dev/null", dir / "battalion22.oob");

    for (const char* name : {"company22.oob", "platoon22.obx", "battalion22.oob"}) {
        TextFile file;
        EXPECT_FALSE(file.open(dir / name)) << name;
    }

    dir.write("brigade22.oob", "48 6 73 12 A2220001 6 Brigade\n\n");
    ErrorLog log(dir / "error.log"); // would wait for a reader if it opened the pipe
    log.write("nowhere");
    TemplateDatabase database;
    EXPECT_EQ(database.load(dir.path(), log), std::nullopt);
    EXPECT_EQ(database.size(), 1u);
    EXPECT_EQ(std::filesystem::status(dir / "error.log").type(), std::filesystem::file_type::fifo);
}

// A file larger than any game data is not read at all, even when it costs
// the disk nothing (a sparse file); loading stops with a reading error.
TEST(HostileFiles, AFileBeyondTheSizeLimitIsAReadingError)
{
    TempDir dir;
    dir.write("company.oob", "");
    std::filesystem::resize_file(dir / "company.oob", TextFile::kMaxFileSize + 1);

    TextFile file;
    ASSERT_TRUE(file.open(dir / "company.oob"));
    EXPECT_TRUE(file.failed());
    EXPECT_TRUE(file.atEnd());

    std::ostringstream sink;
    ErrorLog log(sink);
    TemplateDatabase database;
    EXPECT_EQ(database.load(dir.path(), log), "File company.oob: line 0: error reading data");
}

// A platoon file of 10 MB of empty lines would be ten million platoons: the
// limit per file stops it with a fatal error naming the file and the line.
TEST(HostileFiles, AFileOfEmptyLinesStopsAtTheLimitPerFile)
{
    TempDir dir;
    // Ten million empty lines, on purpose: a file of records that cost nothing to write.
    dir.write("platoon22.obx", std::string(10'000'000, '\n')); // NOLINT(bugprone-string-constructor)
    std::ostringstream sink;
    ErrorLog log(sink);
    TemplateDatabase database;
    const std::size_t limit = TemplateDatabase::Limits{}.perFile;
    EXPECT_EQ(database.load(dir.path(), log), "File platoon22.obx: line " + std::to_string(limit + 1) + ": more than "
                                                  + std::to_string(limit) + " templates in one file");
    EXPECT_EQ(database.size(), limit);
}

// Both limits count exactly: organizations of one file, and templates of
// all files together.
TEST(HostileFiles, TheLimitsPerFileAndInAllFilesCountExactly)
{
    TempDir dir;
    std::string companies;
    for (int i = 1; i <= 3; ++i)
        companies += "48 6 73 12 C221000" + std::to_string(i) + " 6 C\n\n";
    dir.write("company22.oob", companies);
    dir.write("company23.oob", companies);
    struct Case {
        TemplateDatabase::Limits limits;
        std::optional<std::string> fatal;
        std::size_t loaded;
    };
    const Case cases[] = {
        {{3, 6}, std::nullopt, 6},
        {{2, 6}, "File company22.oob: line 6: more than 2 templates in one file", 2},
        {{3, 5}, "File company23.oob: line 6: more than 5 templates in all files", 5},
    };
    for (const Case& c : cases) {
        std::ostringstream sink;
        ErrorLog log(sink);
        TemplateDatabase database;
        database.setLimits(c.limits);
        EXPECT_EQ(database.load(dir.path(), log), c.fatal);
        EXPECT_EQ(database.size(), c.loaded);
    }
}

// A header followed by a million lines that are no entries fails at the
// first of them, with no room taken for the others.
TEST(HostileFiles, ARecordOfMillionsOfLinesIsNotSizedAheadOfReading)
{
    std::string text = "48 6 73 12 C2210001 6 Company\n";
    for (int i = 0; i < 1'000'000; ++i)
        text += "x\n";
    TextFile file(text);
    OrgTemplate org(1);
    int lineCounter = 0;
    TemplateDatabase database;
    std::ostringstream sink;
    ErrorLog log(sink);
    OrgRecordScratch scratch;
    EXPECT_EQ(readOrgRecord(file, org, lineCounter, database, log, scratch), "Invalid unit date range");
    EXPECT_EQ(lineCounter, 2);
    EXPECT_TRUE(org.entries.empty());
    EXPECT_LE(scratch.entries.capacity(), 1u);
}

// Template k of n with one number has k earlier duplicates; at most 100 of
// them are written out, the rest counted in one more entry.
TEST(HostileFiles, DuplicateEntriesStopAtAHundredPerTemplate)
{
    TempDir dir;
    std::string company;
    for (int i = 0; i < 150; ++i)
        company += "48 6 73 12 C2210001 6 Same\n\n";
    dir.write("company.oob", company);
    std::ostringstream sink;
    ErrorLog log(sink);
    TemplateDatabase database;
    ASSERT_EQ(database.load(dir.path(), log), std::nullopt);
    EXPECT_EQ(database.size(), 150u);

    const std::string text = sink.str();
    // 0 + 1 + ... + 100 entries of templates 0 to 100, then 100 + 1 each for the 49 others.
    EXPECT_EQ(occurrences(text, "Duplicate id:\n"), 5050u + 49u * 101u);
    EXPECT_EQ(occurrences(text, "more duplicate"), 49u);
    const std::string last = "Duplicate id:\n    Same: 2210001\n    ... and 49 more duplicates\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    const std::string firstSummary = "Duplicate id:\n    Same: 2210001\n    ... and 1 more duplicate\n";
    EXPECT_EQ(occurrences(text, firstSummary), 1u);
}

} // namespace
} // namespace kestrel
