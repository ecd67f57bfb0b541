/*
 * Tests the command-line parsing in ui/CommandLine. parseCommandLine splits one command string
 * into a start-up file name and a relaunch flag, and joinArguments rebuilds such a string from
 * argv. parseArguments reads the game folder, help and version requests, and usage errors out of
 * the leading switches. parseSeed accepts only plain decimal numbers that fit in 32 bits. Each
 * test runs a table of cases and prints the input next to any failure.
 */
#include "ui/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrel::ui {
namespace {

TEST(CommandLine, SwitchesThenTheFileName)
{
    struct Case {
        const char* line;
        const char* fileName;
        bool relaunch;
    };
    // The cases pin down these rules: leading blanks are skipped but trailing ones kept, a tab is
    // not skipped, and quotes stay in the name. Text joined onto a switch, as in -fmine.org,
    // becomes the file name. -f alone sets relaunch, while a lone -x or - does not, and any later
    // switches are skipped before the name.
    const Case cases[] = {
        {"", "", false},
        {"-f", "", true},
        {"C:\\Games\\mine.org", "C:\\Games\\mine.org", true},
        {"-f  /games/mine.org", "/games/mine.org", true},
        {"-x mine.org", "mine.org", true},
        {"-x", "", false},
        {"-fmine.org", "mine.org", true},
        {"   my file.org  ", "my file.org  ", true},
        {"-a -f -b x.org", "x.org", true},
        {"-", "", false},
        {"- f", "f", true},
        {"\t-f", "\t-f", true},
        {"\"quoted name.org\"", "\"quoted name.org\"", true},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = parseCommandLine(c.line);
        EXPECT_EQ(parsed.startupFileName, c.fileName) << '[' << c.line << ']';
        EXPECT_EQ(parsed.relaunch, c.relaunch) << '[' << c.line << ']';
    }
}

TEST(CommandLine, ArgumentsAreJoinedBySingleBlanks)
{
    // Arguments after argv[0] are joined with single blanks, so the blank inside my file.org can
    // no longer be told from a separator; argc 1 gives an empty string.
    const char* argv[] = {"orgedit", "-f", "my file.org", "x"};
    EXPECT_EQ(joinArguments(4, argv), "-f my file.org x");
    EXPECT_EQ(joinArguments(1, argv), "");
}

TEST(CommandLine, TheGameFolderAndTheRequestsComeOutOfTheLeadingSwitches)
{
    struct Case {
        std::vector<const char*> args;
        std::optional<std::string> folder;
        const char* fileName;
        bool relaunch;
        bool help;
        bool version;
    };
    const Case cases[] = {
        {{"-C", "/games"}, "/games", "", false, false, false},
        {{"-f", "-C", "/my games", "mine.org"}, "/my games", "mine.org", true, false, false},
        {{"-C", "/a", "-x", "my", "file.org"}, "/a", "my file.org", true, false, false},
        // After the first other argument everything belongs to the file name.
        {{"-fmine.org", "-C", "x"}, std::nullopt, "mine.org -C x", true, false, false},
        {{"mine.org", "--help"}, std::nullopt, "mine.org --help", true, false, false},
        {{"--help"}, std::nullopt, "", false, true, false},
        {{"-f", "--version"}, std::nullopt, "", true, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a program name in front, as a real argv has.
        std::vector<const char*> argv{"orgedit"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const StartArguments parsed = parseArguments(static_cast<int>(argv.size()), argv.data());
        const std::string line = joinArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.gameFolder, c.folder) << line;
        EXPECT_EQ(parsed.commandLine.startupFileName, c.fileName) << line;
        EXPECT_EQ(parsed.commandLine.relaunch, c.relaunch) << line;
        EXPECT_EQ(parsed.help, c.help) << line;
        EXPECT_EQ(parsed.version, c.version) << line;
        EXPECT_EQ(parsed.error, std::nullopt) << line;
    }
    // -C with no folder after it, or with an empty folder, is a usage error.
    for (std::vector<const char*> argv : {std::vector<const char*>{"orgedit", "-C"}, {"orgedit", "-f", "-C", ""}})
        EXPECT_NE(parseArguments(static_cast<int>(argv.size()), argv.data()).error, std::nullopt);
    // An unknown long option is a usage error, not a file to open.
    for (std::vector<const char*> argv :
         {std::vector<const char*>{"orgedit", "--bogus"}, {"orgedit", "-f", "--bogus", "mine.org"}}) {
        EXPECT_EQ(parseArguments(static_cast<int>(argv.size()), argv.data()).error,
                  std::optional<std::string>("unknown option '--bogus'"));
    }
}

TEST(CommandLine, SeedsAreDecimalNumbersOfThirtyTwoBits)
{
    // The limits are 0 and 4294967295. One more, a sign, a blank on either side, a hex prefix or
    // words all give nullopt.
    EXPECT_EQ(parseSeed("0"), 0u);
    EXPECT_EQ(parseSeed("4294967295"), 4294967295u);
    for (const char* bad : {"", "4294967296", "-1", "+1", " 1", "1 ", "0x10", "seven"})
        EXPECT_EQ(parseSeed(bad), std::nullopt) << '[' << bad << ']';
}

} // namespace
} // namespace kestrel::ui
