// Folders and documents made to exhaust the program: a chain of companies
// that doubles with every link, pipes and devices in place of the files read
// at start-up, and a document nested ten thousand deep. orgtool (and the
// catalogue and builder behind it and the editor) answers each in bounded
// time and memory.
#include "support/AvailableFixture.h"
#include "support/DoublingChain.h"
#include "support/OrgtoolRun.h"
#include "support/PosixFiles.h"
#include "support/TemplateKit.h"

#include "builder/AvailableCatalog.h"
#include "builder/OrganizationBuilder.h"
#include "model/OrgFileWriter.h"
#include "templates/ErrorLog.h"

#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>

#include <sstream>

namespace kestrel {
namespace {

using test::runOrgtool;

class DoublingFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("platoon.obx", test::platoonLine("22101", 30, "48 6 73 12", "Rifle Platoon")
                                     + test::platoonLine("22103", 50, "67 1 73 12", "Late Platoon"));
        dir.write("company.oob", test::doublingCompanies(40));
    }
    std::string folder() const { return dir.path().string(); }
    test::TempDir dir;
};

TEST_F(DoublingFolder, TheFixtureIsSmall)
{
    EXPECT_LT(dir.read("company.oob").size(), 4000u);
}

// 2^40 - 1 appearances of the bad entry: the first thousand are reported as
// ever, then one line counts the rest; the tree stops at the depth asked for.
TEST_F(DoublingFolder, TreeReportsAThousandAndCountsTheRest)
{
    const auto run = runOrgtool({"tree", "-C", folder(), "--depth", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Available Units and Organizations\n  Israel\n    Platoons\n    Companies\n    Battalions\n"
                       "    Regiments\n    Brigades\n    Divisions\n    Corps\n    Armies\n");
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "Internal Data Error: Missing subunits for: Gone, Doubling 0\n";
    expected += "Internal Data Error: ... and 1099511626775 more reports\n";
    EXPECT_EQ(run.err, expected);
}

TEST_F(DoublingFolder, CatalogueCountsWithoutWalkingEveryAppearance)
{
    TemplateDatabase database;
    ErrorLog log;
    ASSERT_EQ(database.load(dir.path(), log), std::nullopt);
    AvailableCatalog catalog(database);
    const auto reports = catalog.nationReports(22);
    ASSERT_EQ(reports.size(), 1001u);
    EXPECT_EQ(reports.back(), "... and 1099511626775 more reports");
    // 1 + 2 (Slot and Gone, Gone without alternatives shown) for the first
    // company; each next one adds itself, two entries and two alternatives.
    EXPECT_GT(catalog.logicalRowCount(22), std::uint64_t{1} << 40);
    catalog.setDate({6, 67});
    EXPECT_TRUE(catalog.nationReports(22).empty());
}

TEST_F(DoublingFolder, BuildIsRefusedBeforeAnythingIsBuilt)
{
    const auto run = runOrgtool({"build", "-C", folder(), "--seed", "1", "P22101", "C2290039"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot build Doubling 39: it would create up to 2199023255551 units, more than the 10000000 "
                       "one build may create\n");
    const auto small = runOrgtool({"build", "-C", folder(), "--seed", "1", "C2290002"});
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(small.err, "");
}

// Three of a template of 4,194,303 units are more than one command may
// build, though each alone may be built.
TEST_F(DoublingFolder, TheTemplatesOfOneCommandShareOneBudget)
{
    const auto run = runOrgtool({"build", "-C", folder(), "C2290020", "C2290020", "C2290020"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot build Doubling 20, Doubling 20 and Doubling 20 together: they would create up to "
                       "12582909 units, more than the 10000000 one build may create\n");
}

// Without a depth the tree would print 2^42 rows; it is refused before a
// line is printed, and so is a depth that still reaches too far.
TEST_F(DoublingFolder, TreeTooLargeIsRefusedBeforePrinting)
{
    for (const std::vector<std::string>& depth : {std::vector<std::string>{}, {"--depth", "60"}}) {
        std::vector<std::string> args{"tree", "-C", folder()};
        args.insert(args.end(), depth.begin(), depth.end());
        const auto run = runOrgtool(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "The tree would show more than 10000000 rows; show fewer levels with --depth N\n");
    }
}

// Numbers near 2^31 drawn for Roman numeral markers are written in decimal:
// the names stay short and the largest template builds at once.
TEST(RomanFolder, NumbersBeyondTheNumeralsAreWrittenInDecimal)
{
    test::TempDir dir;
    dir.write("platoon.obx", test::platoonLine("22101", 30, "48 6 73 12", "Rifle Platoon"));
    dir.write("company.oob", test::romanCompanies(10));
    EXPECT_LT(dir.read("company.oob").size(), 6000u);
    const auto run = runOrgtool({"build", "-C", dir.path().string(), "--seed", "1", "C2290009"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::size_t items = 0;
    std::size_t longest = 0;
    while (std::getline(lines, line)) {
        const std::size_t text = line.size() - std::min(line.size(), line.find_first_not_of(' '));
        if (line.ends_with("End\r"))
            continue;
        ++items;
        longest = std::max(longest, text);
    }
    EXPECT_EQ(items, 3u + 2047u);
    EXPECT_LT(longest, 64u);
    EXPECT_NE(run.out.find("C2290009 0 6 214748"), std::string::npos);
    EXPECT_EQ(run.out.find("MM"), std::string::npos);
}

// The size is the template's own item and, per entry in date range, the
// largest alternative; 10,000,000 items may still be built, one more not.
TEST(BuildSize, LargestBuildPerEntryUpToTheLimit)
{
    test::TemplateKit kit;
    PlatoonTemplate* platoon = kit.platoon(22101, "Platoon");
    OrgTemplate* pair = kit.org(1, 2210001, "Pair");
    kit.entry(*pair, "a", {{platoon, 100}});
    kit.entry(*pair, "b", {{platoon, 100}});
    OrgTemplate* choice = kit.org(2, 2220001, "Choice");
    kit.entry(*choice, "either", {{platoon, 50}, {pair, 50}});
    kit.entry(*choice, "none", {{nullptr, 100}});
    SuborganizationEntry& late = kit.entry(*choice, "late", {{pair, 100}});
    late.startDate = {1, 70};
    OrgTemplate* empty = kit.org(1, 2210002, "Empty");

    const struct {
        const UnitTemplate* t;
        std::uint64_t size;
    } cases[] = {{platoon, 1}, {empty, 1}, {pair, 3}, {choice, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(largestBuildSize(*c.t, kDefaultFilterDate), c.size) << c.t->name;
    EXPECT_EQ(largestBuildSize(*choice, {1, 70}), 7u);

    // 1 + 3332 * 3001 + 667 items is the limit, which may be built; one more is over it.
    OrgTemplate* thousand = kit.org(2, 2220002, "Thousand Pairs");
    for (int i = 0; i < 1000; ++i)
        kit.entry(*thousand, "p", {{pair, 100}});
    OrgTemplate* limit = kit.org(3, 2230001, "Limit");
    for (int i = 0; i < 3332; ++i)
        kit.entry(*limit, "t", {{thousand, 100}});
    for (int i = 0; i < 667; ++i)
        kit.entry(*limit, "p", {{platoon, 100}});
    EXPECT_EQ(largestBuildSize(*limit, kDefaultFilterDate), kMaxBuildSize);
    EXPECT_EQ(oversizedBuildMessage(*limit, kDefaultFilterDate), std::nullopt);
    // The templates of one command share the budget.
    const UnitTemplate* const withOneMore[] = {limit, platoon};
    EXPECT_NE(oversizedBuildMessage(withOneMore, kDefaultFilterDate), std::nullopt);
    const UnitTemplate* const small[] = {pair, choice, platoon};
    EXPECT_EQ(oversizedBuildMessage(small, kDefaultFilterDate), std::nullopt);
    kit.entry(*limit, "one more", {{platoon, 100}});
    EXPECT_NE(oversizedBuildMessage(*limit, kDefaultFilterDate), std::nullopt);
}

// Each company of the chain holds two of the one before: company n builds to
// 2^(n+1) - 1 units. From the 64th on the count no longer fits and stays at
// the largest number instead of wrapping round to a small one.
TEST(BuildSize, ChainsDeeperThan64DoublingsSaturate)
{
    test::TemplateKit kit;
    const UnitTemplate* below = kit.platoon(22101, "Platoon");
    std::vector<const UnitTemplate*> chain;
    for (std::uint32_t n = 0; n < 70; ++n) {
        OrgTemplate* company = kit.org(1, 2290000 + n, "Doubling " + std::to_string(n));
        kit.entry(*company, "first", {{below, 100}});
        if (n > 0)
            kit.entry(*company, "second", {{below, 100}});
        chain.push_back(company);
        below = company;
    }
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(largestBuildSize(*chain[0], kDefaultFilterDate), 2u);
    EXPECT_EQ(largestBuildSize(*chain[62], kDefaultFilterDate),
              (std::uint64_t{1} << 63) - 1 + (std::uint64_t{1} << 62));
    for (const std::size_t n : {63u, 64u, 69u})
        EXPECT_EQ(largestBuildSize(*chain[n], kDefaultFilterDate), kLargest) << n;
}

// Pipes in place of error.log, a name list and a template file, and a link
// to an endless device in place of another: orgtool starts as without them.
TEST(HostileStartUp, PipesAndDevicesAreSkippedWithoutWaiting)
{
    KESTREL_POSIX_ONLY("named pipes and links to devices");
    test::TempDir dir;
    test::writeAvailableFixture(dir);
    ASSERT_EQ(test::makeFifo(dir / ErrorLog::kFileName), 0);
    ASSERT_EQ(test::makeFifo(dir / "leader22.oob"), 0);
    ASSERT_EQ(test::makeFifo(dir / "battalion22.oob"), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "company22.txt");
    const auto run = runOrgtool({"build", "-C", dir.path().string(), "--seed", "1", "C2210001"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("1st Company"), std::string::npos);
}

// A document nested ten thousand deep shows with indents that stop growing
// where the file writer's stop.
TEST(HostileDocument, ShowCapsTheIndentAsTheWriterDoes)
{
    test::TempDir dir;
    std::string text = "1\n10001\n6 48\n";
    // Each line inside the one before: one blank of indentation is enough.
    for (int i = 0; i < 10000; ++i)
        text += (i == 0 ? "" : " ") + std::string("C2210001 ") + std::to_string(i) + " 6 c\n";
    text += " P22101 10000 6 deepest\n";
    dir.write("deep.org", text);
    const auto run = runOrgtool({"show", "-C", dir.path().string(), (dir / "deep.org").string()});
    EXPECT_EQ(run.status, 0);
    const std::string indent(OrgFileWriter::kMaxIndent, ' ');
    EXPECT_NE(run.out.find("\n" + indent + "deepest\n"), std::string::npos);
    EXPECT_EQ(run.out.find(indent + " "), std::string::npos);
    EXPECT_LT(run.out.size(), 10002u * (OrgFileWriter::kMaxIndent + 10) + 100);
}

} // namespace
} // namespace kestrel
