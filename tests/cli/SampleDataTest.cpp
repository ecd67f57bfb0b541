// The sample game data in data/sample: it loads as the editor loads it, with
// nothing in error.log, its scrambled platoon files are what the encoder makes
// of data/sample-src, and the Available tree would show it without any
// "Internal Data Error" at every filter date.
#include "cli/Orgtool.h"
#include "support/TempDir.h"
#include "templates/DomainCodes.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// The nations the sample fields.
const int kSampleNations[] = {22, 23, 25, 26, 28};

fs::path sourceDir()
{
    const char* dir = std::getenv("KESTREL_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path();
}

struct OrgtoolRun {
    int status;
    std::string out;
    std::string err;
};

OrgtoolRun orgtool(const std::vector<std::string>& args)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runOrgtool(args, {in, out, err});
    return {status, out.str(), err.str()};
}

class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(sourceDir().empty()) << "KESTREL_SOURCE_DIR is not set";
        sample_ = sourceDir() / "data" / "sample";
        ASSERT_TRUE(fs::is_directory(sample_)) << sample_;
        // A copy, so that error.log is never written into the source tree.
        for (const auto& entry : fs::directory_iterator(sample_)) {
            if (entry.is_regular_file() && entry.path().filename() != ErrorLog::kFileName)
                fs::copy_file(entry.path(), copy_ / entry.path().filename().string());
        }
    }

    fs::path sample_;
    test::TempDir copy_;
};

TEST_F(SampleDataTest, LoadsWithoutFatalErrorAndWithAnEmptyErrorLog)
{
    const OrgtoolRun run = orgtool({"check", "-C", copy_.path().string()});
    EXPECT_EQ(run.status, cli::kExitSuccess) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(fs::exists(copy_ / ErrorLog::kFileName));
    EXPECT_EQ(copy_.read(ErrorLog::kFileName), "");
}

TEST_F(SampleDataTest, ScrambledPlatoonFilesAreTheEncodedSources)
{
    const fs::path sources = sourceDir() / "data" / "sample-src";
    std::set<std::string> encoded;
    for (const auto& entry : fs::directory_iterator(sources)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".obx")
            continue;
        encoded.insert(name);
        const OrgtoolRun run = orgtool({"obx", "encode", entry.path().string()});
        ASSERT_EQ(run.status, cli::kExitSuccess) << name << ": " << run.err;
        EXPECT_EQ(copy_.read(name), run.out) << name << " is stale: run `make sample-data`";
    }
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(sample_)) {
        if (entry.path().extension() == ".obx")
            shipped.insert(entry.path().filename().string());
    }
    EXPECT_EQ(shipped, encoded);
    EXPECT_EQ(encoded.size(), std::size(kSampleNations));
}

// Every nation has its platoon file, the five leader ratings and its name lists;
// Israel and Egypt field every echelon from platoon to army.
TEST_F(SampleDataTest, CoversEveryNationEchelonAndNameList)
{
    std::ostringstream logText;
    ErrorLog log(logText);
    TemplateDatabase database;
    ASSERT_EQ(database.load(copy_.path(), log), std::nullopt);

    for (int nation : kSampleNations) {
        SCOPED_TRACE(nation);
        EXPECT_TRUE(database.hasNation(nation));
        std::set<UnitLevel> levels;
        std::set<int> kinds;
        std::set<std::uint32_t> leaderRatings;
        for (const auto& t : database) {
            if (t->nation() != nation)
                continue;
            levels.insert(t->level);
            if (t->level == 0) {
                kinds.insert(t->kindDigit());
                if (t->kindDigit() == 4)
                    leaderRatings.insert(t->referenceNumber % 100);
            }
        }
        EXPECT_EQ(leaderRatings, (std::set<std::uint32_t>{1, 2, 3, 4, 5}));
        EXPECT_TRUE(kinds.count(3) && kinds.count(5)) << "staff (3) and hidden (5) platoons";
        if (nation == 22 || nation == 23)
            EXPECT_EQ(levels.size(), static_cast<std::size_t>(kLevelCount));
        else
            EXPECT_GE(levels.size(), 4u);

        EXPECT_TRUE(fs::is_regular_file(copy_ / ("leader" + std::to_string(nation) + ".oob")));
        for (UnitLevel level = 1; level < kLevelCount; ++level) {
            const std::string list = std::string(fileStem(level)) + std::to_string(nation) + ".txt";
            EXPECT_TRUE(fs::is_regular_file(copy_ / list)) << list;
        }
    }
}

// At every month of the five filter years, an organization that exists has at
// least one suborganization entry that exists, and such an entry has at least
// one alternative that exists: the Available tree then never reports missing
// subunits.
TEST_F(SampleDataTest, AvailableTreeFindsSubunitsAtEveryFilterDate)
{
    std::ostringstream logText;
    ErrorLog log(logText);
    TemplateDatabase database;
    ASSERT_EQ(database.load(copy_.path(), log), std::nullopt);

    std::set<int> yearsWithTemplates;
    for (int year : kFilterYears) {
        for (int month = 1; month <= 12; ++month) {
            for (const auto& t : database) {
                const OrgTemplate* org = t->asOrgTemplate();
                if (!t->inDateRange(month, year))
                    continue;
                yearsWithTemplates.insert(year);
                if (!org)
                    continue;
                bool anyEntry = false;
                for (const SuborganizationEntry& entry : org->entries) {
                    if (!entry.inDateRange(month, year))
                        continue;
                    anyEntry = true;
                    bool anyAlternative = false;
                    for (const UnitAlternative& alternative : entry.alternatives)
                        anyAlternative = anyAlternative || alternative.unitTemplate->inDateRange(month, year);
                    EXPECT_TRUE(anyAlternative)
                        << "entry " << entry.label << " of " << org->referenceNumber << " at " << month << "/" << year;
                }
                EXPECT_TRUE(anyEntry) << org->referenceNumber << " at " << month << "/" << year;
            }
        }
    }
    EXPECT_EQ(yearsWithTemplates.size(), static_cast<std::size_t>(kFilterYearCount));
}

} // namespace
} // namespace kestrel
