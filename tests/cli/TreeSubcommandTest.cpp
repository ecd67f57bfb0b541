/*
 * Runs the tree subcommand in-process on the folder that writeAvailableFixture fills, capturing
 * both output streams. The tree goes to standard output and each Internal Data Error report to
 * standard error. The tests pin how --depth and --date shape the tree, that a fatal loading error
 * still shows what loaded, and which command lines are usage errors.
 */
#include "cli/Orgtool.h"

#include "support/AvailableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kestrel::cli {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Hands runOrgtool an empty input stream, so any read of standard input meets its end at once, and
// returns what the two output streams collected.
ToolRun orgtool(const std::vector<std::string>& args)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runOrgtool(args, {in, out, err});
    return {status, out.str(), err.str()};
}

class TreeSubcommandTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeAvailableFixture(dir); }
    std::string folder() const { return dir.path().string(); }
    test::TempDir dir;
};

TEST_F(TreeSubcommandTest, PrintsTheExpandedTreeAndTheReportsOnStandardError)
{
    // Without --date the output must equal the fixture's 1948 tree, followed on standard error by
    // each of kIsraelReports1948 in order, each as its own prefixed line.
    const ToolRun run = orgtool({"tree", "-C", folder()});
    EXPECT_EQ(run.status, kExitSuccess);
    EXPECT_EQ(run.out, test::kAvailableFixtureTree1948);
    std::string expectedErr;
    for (const char* report : test::kIsraelReports1948)
        expectedErr += std::string("Internal Data Error: ") + report + "\n";
    EXPECT_EQ(run.err, expectedErr);
}

TEST_F(TreeSubcommandTest, DepthLimitsTheTreeButNotTheReports)
{
    // Depth counts levels under the title: Israel is 1, the echelon headings are 2 and the
    // templates are 3, so template rows are the deepest shown.
    const ToolRun run = orgtool({"tree", "-C", folder(), "--depth", "3", "--date", "6/48"});
    EXPECT_EQ(run.status, kExitSuccess);
    const std::string expectedStart = "Available Units and Organizations\n"
                                      "  Israel\n"
                                      "    Platoons\n"
                                      "      Rifle Platoon [30]\n"
                                      "      HQ Section\n"
                                      "      Mortar Section\n"
                                      "      Early Platoon [40]\n"
                                      "    Companies\n"
                                      "      1st Company\n"
                                      "      Ghost Company\n"
                                      "      Bad Company\n"
                                      "    Battalions\n"
                                      "      1st Battalion\n"
                                      "    Regiments\n"
                                      "    Brig";
    // Only a prefix is compared, cut inside the Brigades heading, so the rest of the tree is left
    // unpinned.
    EXPECT_EQ(run.out.substr(0, expectedStart.size()), expectedStart);
    // The reports still come out as five lines, because --depth cuts only standard output.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 5);
    EXPECT_EQ(orgtool({"tree", "-C", folder(), "--depth", "0"}).out, "Available Units and Organizations\n");
}

TEST_F(TreeSubcommandTest, DateSelectsTemplates)
{
    const ToolRun run = orgtool({"tree", "-C", folder(), "--date", "1/73", "--depth", "3"});
    EXPECT_NE(run.out.find("      Late Company\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Early Platoon"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST_F(TreeSubcommandTest, AFatalLoadingErrorIsPrintedAndWhatWasLoadedIsShown)
{
    // The second line's start year is not a number, which makes a fatal loading error, yet the
    // exit status stays success.
    dir.write("regiment.oob", "48 6 73 12 R2230001 6 1st Regiment\nxx 6 73 12 B2220001 A Battalion\n");
    const ToolRun run = orgtool({"tree", "-C", folder(), "--depth", "3"});
    EXPECT_EQ(run.status, kExitSuccess);
    // The 64 characters are exactly the 51-character error line plus the first 13 characters of
    // the next report, whose wording is not pinned.
    EXPECT_EQ(run.err.substr(0, 64), "File regiment.oob: line 2: Invalid unit date range\n"
                                     "Internal Data");
    EXPECT_NE(run.out.find("      1st Battalion\n"), std::string::npos);
}

TEST_F(TreeSubcommandTest, BadArgumentsAreUsageErrors)
{
    // Dates need a month from 1 to 12, a slash and a two-digit year; a negative depth, --depth
    // without a value and an extra word are refused as well.
    for (const auto& args : std::vector<std::vector<std::string>>{{"tree", "--date", "13/48"},
                                                                  {"tree", "--date", "6-48"},
                                                                  {"tree", "--date", "6/7"},
                                                                  {"tree", "--date", "6/048"},
                                                                  {"tree", "--depth", "-1"},
                                                                  {"tree", "--depth"},
                                                                  {"tree", "extra"}}) {
        const ToolRun run = orgtool(args);
        EXPECT_EQ(run.status, kExitUsage) << args.back();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: orgtool tree"), std::string::npos);
    }
}

} // namespace
} // namespace kestrel::cli
