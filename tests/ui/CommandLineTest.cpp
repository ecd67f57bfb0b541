#include "ui/CommandLine.h"

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

TEST(CommandLine, SwitchesThenTheFileName)
{
    struct Case {
        const char* line;
        const char* fileName;
        bool relaunch;
    };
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
    const char* argv[] = {"orgedit", "-f", "my file.org", "x"};
    EXPECT_EQ(joinArguments(4, argv), "-f my file.org x");
    EXPECT_EQ(joinArguments(1, argv), "");
}

TEST(CommandLine, SeedsAreDecimalNumbersOfThirtyTwoBits)
{
    EXPECT_EQ(parseSeed("0"), 0u);
    EXPECT_EQ(parseSeed("4294967295"), 4294967295u);
    for (const char* bad : {"", "4294967296", "-1", "+1", " 1", "1 ", "0x10", "seven"})
        EXPECT_EQ(parseSeed(bad), std::nullopt) << '[' << bad << ']';
}

} // namespace
} // namespace kestrel::ui
