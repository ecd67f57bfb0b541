/*
 * Runs the orgtool build subcommand in-process and checks its exit status, standard output and
 * error stream. The test fixture copies the brigade templates into a scratch folder. build
 * prefixes each argument list with the subcommand and -C to that folder, feeds the given text as
 * standard input, and captures both output streams. fixture reads an expected document byte for
 * byte. The tests cover seeded repeatability, output files, the date filter, missing templates,
 * loading errors, usage errors, and interactive name and choice answers.
 */
#include "cli/Orgtool.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::cli {
namespace {

// The result of one run: the exit status and everything written to standard output and to the
// error stream.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The brigade fixture copied into a scratch folder, since loading writes
// error.log beside the templates.
class BuildSubcommand : public ::testing::Test {
protected:
    BuildSubcommand()
    {
        // Only the folder's direct entries are copied, and copy_file throws on a subdirectory, so
        // the fixture folder must hold plain files.
        for (const auto& file : std::filesystem::directory_iterator(KESTREL_FIXTURES "/brigade"))
            std::filesystem::copy_file(file.path(), dir.path() / file.path().filename());
    }

    Outcome build(std::vector<std::string> args, const std::string& input = "")
    {
        // -C points the tool at the scratch folder; args is taken by value, so the caller's list
        // stays as it was.
        args.insert(args.begin(), {"build", "-C", dir.path().string()});
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        // The captured streams are read back only after runOrgtool returns.
        const int status = runOrgtool(args, {in, out, err});
        return {status, out.str(), err.str()};
    }

    static std::string fixture(const char* name)
    {
        std::ifstream in(std::string(KESTREL_FIXTURES "/") + name, std::ios::binary);
        // Binary mode and istreambuf_iterator read the file exactly, keeping the CRLF line ends
        // the tool writes.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::TempDir dir;
};

TEST_F(BuildSubcommand, AutomaticChoicesWithASeedAreRepeatable)
{
    // Seed 1 with these two references must reproduce the stored document exactly; loading also
    // leaves error.log in the folder.
    const Outcome first = build({"--seed", "1", "G2240001", "C2110001"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, fixture("brigade-seed1.org"));
    EXPECT_TRUE(std::filesystem::exists(dir / "error.log"));

    // The --seed=1 spelling must act the same as --seed 1.
    EXPECT_EQ(build({"--seed=1", "G2240001", "C2110001"}).out, first.out);
}

TEST_F(BuildSubcommand, WritesTheDocumentToTheOutputFile)
{
    const Outcome run = build({"--seed", "1", "-o", (dir / "out.org").string(), "G2240001", "C2110001"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // With -o, nothing goes to standard output.
    EXPECT_EQ(dir.read("out.org"), fixture("brigade-seed1.org"));
}

TEST_F(BuildSubcommand, UnwritableOutputFileFails)
{
    // The failed open is reported first, then the tool's own error naming the path, with status 1.
    const Outcome run = build({"-o", (dir / "no-such-folder" / "out.org").string(), "C2210003"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Unable to open file\norgtool: " + (dir / "no-such-folder" / "out.org").string()
                           + ": No such file or directory\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(BuildSubcommand, DocumentTakesTheFilterDate)
{
    const Outcome run = build({"--seed", "1", "--date", "11/56", "C2210003"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Lines end in CRLF, and the header's third line holds the filter date with a space between
    // its parts.
    EXPECT_EQ(run.out, "1\r\n3\r\n11 56\r\n"
                       "C2210003 0 6 Rifle Company\r\n"
                       "    P22101 1 6 1st Platoon\r\n"
                       "    P22101 2 6 2nd Platoon\r\n"
                       "    End\r\n");
}

TEST_F(BuildSubcommand, MissingTemplateWritesNothing)
{
    // Every unknown reference is reported, not only the first, and the -o file is not created when
    // any is missing.
    const Outcome run = build({"-o", (dir / "out.org").string(), "G2240001", "B2212001", "P99999"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "No template B2212001\nNo template P99999\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.org"));
}

TEST_F(BuildSubcommand, FatalLoadingErrorIsShownAndTheBuildGoesOn)
{
    // A corps file with a bad line makes the loader print one message, yet the build goes on and
    // exits with status 0.
    dir.write("corps.oob", "48 6 73 12 K2260001 6 Corps\n48 x\n");
    const Outcome run = build({"--seed", "1", "C2210003"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "File corps.oob: line 2: Invalid unit date range\n");
    EXPECT_NE(run.out.find("Rifle Company"), std::string::npos);
}

TEST_F(BuildSubcommand, BadUsage)
{
    // Each list must fail with status 2 and show the usage text. The cases are: no arguments,
    // malformed dates, seeds below zero or past the 32-bit unsigned range, a missing seed value,
    // references with no letter or no digits, and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--date", "13/48", "C2210003"},
        {"--date", "6/1948", "C2210003"},
        {"--date", "6-48", "C2210003"},
        {"--seed", "-1", "C2210003"},
        {"--seed", "4294967296", "C2210003"},
        {"--seed"},
        {"2210003"},
        {"C22x"},
        {"C"},
        {"--bogus", "C2210003"},
    };
    for (const auto& args : cases) {
        const Outcome run = build(args);
        // Names the first argument when the check fails, or nothing for the empty list.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: orgtool build"), std::string::npos);
    }
}

TEST_F(BuildSubcommand, UserChoicesAskOnTheErrorStream)
{
    // Answers are read a line at a time, ended by CRLF or LF: the brigade's name, the battalion
    // choice, then three battalion names.
    const Outcome run = build({"--user-choices", "G2240001"}, "7th\r\n2\n1st\n2nd\n3rd\n");
    ASSERT_EQ(run.status, 0);
    // Prompts and the choice menu go to the error stream, leaving standard output for the
    // document.
    EXPECT_EQ(run.err, "Enter description for:  Armoured Brigade\n"
                       "In: 7th Armoured Brigade\n"
                       "Select: @ Battalion\n"
                       "  1. (60%) Tank Battalion\n"
                       "  2. (40%) Infantry Battalion\n"
                       "Enter description for:  Battalion\n"
                       "Enter description for:  Battalion\n"
                       "Enter description for:  Battalion\n");
    EXPECT_NE(
        run.out.find("G2240001 0 7 7th Armoured Brigade\r\n    P22403 1 7 HQ\r\n    B2220002 2 7 1st Battalion\r\n"),
        std::string::npos);
    EXPECT_NE(run.out.find("B2220002 16 7 3rd Battalion\r\n"), std::string::npos);
}

// Names answered on standard input are the user's UTF-8, stored as Latin-1;
// one that Latin-1 cannot hold is a usage error, and nothing is written.
TEST_F(BuildSubcommand, NameAnswersAreTheUsersText)
{
    // The UTF-8 answer appears in the document as the single Latin-1 byte for the same character.
    const Outcome run = build({"--user-choices", "G2240001"}, "7\xC3\xA8me\n2\n1st\n2nd\n3rd\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("G2240001 0 7 7\xE8me Armoured Brigade\r\n"), std::string::npos);

    // The fourth answer holds a character outside Latin-1. The run stops with status 2, quotes the
    // character with its code point, and creates no output file.
    const Outcome refused = build({"--user-choices", "-o", (dir / "out.org").string(), "G2240001"},
                                  "7th\n2\n1st\n\xCE\xA9\n3rd\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("'\xCE\xA9' (U+03A9)"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.org"));
}

TEST_F(BuildSubcommand, ChoiceAnswers)
{
    // battalions is the number of battalion lines expected in the document, and kind their
    // reference number, empty when there are none.
    struct Case {
        const char* answer;
        int battalions;
        const char* kind; // reference number of the battalions built
    };
    // 60 and 40 make 100, so the first line is preselected; a line of
    // blanks is an empty answer.
    const Case cases[] = {
        {"1", 3, "B2220001"},  {"2", 3, "B2220002"},   {" 2 ", 3, "B2220002"}, {"", 3, "B2220001"},
        {"  ", 3, "B2220001"}, {" \t", 3, "B2220001"}, {"0", 0, ""},           {"3", 0, ""},
        {"x", 0, ""},          {"1x", 0, ""},
    };
    for (const Case& c : cases) {
        // After the brigade's name and the answer come three battalion names. An answer outside
        // the menu, or not a whole number, builds no battalions, yet the run still succeeds.
        const Outcome run = build({"--user-choices", "G2240001"}, std::string("7th\n") + c.answer + "\nI\nII\nIII\n");
        ASSERT_EQ(run.status, 0);
        int found = 0;
        // Each line indented four spaces and starting with B2 is a battalion; the eight characters
        // after the indent are its reference number.
        for (auto at = run.out.find("    B2"); at != std::string::npos; at = run.out.find("    B2", at + 1)) {
            EXPECT_EQ(run.out.substr(at + 4, 8), c.kind) << "answer '" << c.answer << "'";
            ++found;
        }
        EXPECT_EQ(found, c.battalions) << "answer '" << c.answer << "'";
    }
}

TEST_F(BuildSubcommand, EndOfInputKeepsThePreselectionAndGivesEmptyDescriptions)
{
    // With no input at all, the preselected first choice is taken and every name is empty, which
    // leaves a double space before the template's text.
    const Outcome run = build({"--user-choices", "G2240001"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("G2240001 0 7  Armoured Brigade\r\n"), std::string::npos);
    EXPECT_NE(run.out.find("    B2220001 2 7  Battalion\r\n"), std::string::npos);
    EXPECT_NE(run.out.find("    C2210001 26 7 Recce Company\r\n        P22111 27 7  Recce Platoon\r\n"),
              std::string::npos);
}

TEST_F(BuildSubcommand, DescriptionsAreCutAfter79Characters)
{
    // The first line is 100 characters long and only its first 79 are kept; the second line
    // answers the battalion choice, and only the brigade's line is checked.
    const Outcome run = build({"--user-choices", "--seed", "1", "G2240001"}, std::string(100, 'x') + "\n1\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("G2240001 0 7 " + std::string(79, 'x') + " Armoured Brigade\r\n"), std::string::npos);
}

} // namespace
} // namespace kestrel::cli
