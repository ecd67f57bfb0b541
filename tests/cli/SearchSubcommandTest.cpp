/*
 * Runs the search subcommand over the Available fixture. Each match is one tab-separated line of
 * reference, nation, echelon heading and name, printed in tree order. Only templates in range at
 * the filter date are listed.
 */
#include "support/AvailableFixture.h"
#include "support/OrgtoolRun.h"

#include <gtest/gtest.h>

namespace kestrel::cli {
namespace {

using test::runOrgtool;

class SearchSubcommandTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeAvailableFixture(dir); }
    std::string folder() const { return dir.path().string(); }
    test::TempDir dir;
};

TEST_F(SearchSubcommandTest, PrintsTheMatchingTemplatesOfTheDateInTreeOrder)
{
    // Matching ignores case: company finds names and b2220001 finds a reference. The late
    // templates are out of range at the default date, so LATE matches with --date 1/67, while late
    // without a date finds nothing and fails with empty output.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* out;
    } cases[] = {
        {{"company"},
         kExitSuccess,
         "C2210001\tIsrael\tCompanies\t1st Company\n"
         "C2210002\tIsrael\tCompanies\tGhost Company\n"
         "C2210004\tIsrael\tCompanies\tBad Company\n"
         "C2310001\tEgypt\tCompanies\tEgyptian Company\n"},
        {{"--date", "1/67", "LATE"},
         kExitSuccess,
         "P22103\tIsrael\tPlatoons\tLate Platoon\n"
         "C2210003\tIsrael\tCompanies\tLate Company\n"},
        {{"b2220001"}, kExitSuccess, "B2220001\tIsrael\tBattalions\t1st Battalion\n"},
        {{"late"}, kExitFailed, ""},
        {{"hidden"}, kExitFailed, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"search", "-C", folder()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = runOrgtool(args);
        // The last argument, the pattern, labels each failure.
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.out, c.out) << c.args.back();
        EXPECT_EQ(run.err, "") << c.args.back();
    }
}

TEST_F(SearchSubcommandTest, BadCommandLinesAreUsageErrors)
{
    // Every line here is refused before any search: no pattern, two patterns, a four-digit year
    // and an unknown option are among them. Each one gets the usage text on standard error and
    // nothing on standard output.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"search"},
                                               {"search", "a", "b"},
                                               {"search", "--date", "6/1948", "a"},
                                               {"search", "-x", "a"},
                                               {"search", "Tank \xE2\x82\xAC"}}) {
        const auto run = runOrgtool(args);
        EXPECT_EQ(run.status, kExitUsage) << args.size();
        EXPECT_NE(run.err.find("usage: orgtool search"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace kestrel::cli
