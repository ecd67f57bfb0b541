#include "templates/TextFile.h"
#include "templates/FieldScanner.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

std::vector<std::string> linesOf(std::string_view text)
{
    TextFile file(text);
    std::vector<std::string> lines;
    std::string_view line;
    while (file.readLine(line))
        lines.emplace_back(line);
    return lines;
}

std::vector<std::string> streamLinesOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(in, line))
        lines.push_back(line);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextFile, LineEndsAsInTextMode)
{
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\r\n", {"a\r"}},
        {"a\rb\n", {"a\rb"}},
        {"\n\n", {"", ""}},
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOf(c.text), c.lines);
        EXPECT_EQ(streamLinesOf(c.text), c.lines);
    }
}

TEST(TextFile, LongLinesComeInPiecesOf1023)
{
    const std::string exact(1023, 'a');
    const std::string longer = std::string(1023, 'b') + "cd";
    const std::string twice(2046, 'e');
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {exact + "\n" + "z\n", {exact, "z"}},
        {exact + "\r\nz", {exact, "z"}},
        {longer + "\n", {std::string(1023, 'b'), "cd"}},
        {twice + "\r\n", {std::string(1023, 'e'), std::string(1023, 'e')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOf(c.text), c.lines);
        EXPECT_EQ(streamLinesOf(c.text), c.lines);
    }
}

// Line ends are searched for in blocks of characters: a line end at every
// place in a block, before and after others and at the very end of the text.
TEST(TextFile, LineEndsAtEveryPlaceOfABlock)
{
    for (std::size_t before = 0; before <= 40; ++before) {
        for (std::size_t after = 0; after <= 18; ++after) {
            const std::string text = std::string(before, 'a') + "\n" + std::string(after, 'b');
            EXPECT_EQ(linesOf(text), streamLinesOf(text)) << before << " " << after;
            EXPECT_EQ(linesOf(text + "\r\n"), streamLinesOf(text + "\r\n")) << before << " " << after;
        }
    }
}

TEST(TextFile, MegabyteLineIsReadInLinearPieces)
{
    const std::string text(1 << 20, 'q');
    const Lines lines = linesOf(text);
    ASSERT_EQ(lines.size(), (text.size() + 1022) / 1023);
    EXPECT_EQ(lines.back().size(), text.size() % 1023);
}

// What findInLine gives for every line of the file, asked for each of the
// characters in turn, as "offset,offset|..." with -1 for none.
std::string foundInLines(TextFile& file, std::string_view characters)
{
    std::string found;
    std::string_view line;
    while (file.readLine(line)) {
        for (char c : characters) {
            const std::size_t at = file.findInLine(line, c);
            found += at == std::string_view::npos ? "-1" : std::to_string(at);
            found += ',';
        }
        found += '|';
    }
    return found;
}

TEST(TextFile, FindInLineFindsOnlyWithinTheLine)
{
    struct Case {
        std::string text;
        std::string characters;
        std::string found;
    } cases[] = {
        {"ab[c\nde\n[[\n", "[", "2,|-1,|0,|"},
        // The character right after a line, and one in its line end, are
        // not in the line.
        {"ab\n[\nx\r\n", "[", "-1,|0,|-1,|"},
        {"x\r\n\r\r\n", "\r", "-1,|0,|"},
        {std::string(1023, 'a') + "[", "[", "-1,|0,|"},
        {"a\n\n[\n", "[", "-1,|-1,|0,|"},
        // Two characters asked for by turns.
        {"a]b[\n[]\nxy\n]\n", "[]", "3,1,|0,1,|-1,-1,|-1,0,|"},
        {"", "[", ""},
        {"abc", "[", "-1,|"},
    };
    for (const Case& c : cases) {
        TextFile file(c.text);
        EXPECT_EQ(foundInLines(file, c.characters), c.found) << c.text;
    }
}

TEST(TextFile, FindInLineStartsAnewInTheNextFile)
{
    const test::TempDir dir;
    std::ofstream(dir.path() / "first.oob") << "abcdef[\n";
    std::ofstream(dir.path() / "second.oob") << "a\nbcdefgh\n";
    TextFile file;
    ASSERT_TRUE(file.open(dir.path() / "first.oob"));
    EXPECT_EQ(foundInLines(file, "["), "6,|");
    ASSERT_TRUE(file.open(dir.path() / "second.oob"));
    EXPECT_EQ(foundInLines(file, "["), "-1,|-1,|");
}

// The text of a file as readLine hands it out, lines joined by line feeds.
std::string joinedLines(TextFile& file)
{
    std::string joined;
    std::string_view line;
    while (file.readLine(line)) {
        joined += line;
        joined += '\n';
    }
    return joined;
}

// One text serves file after file: a larger file after a smaller one makes
// it grow, and a smaller one after that holds only its own lines.
TEST(TextFile, FilesOfAnySizeFollowEachOther)
{
    const test::TempDir dir;
    std::string large;
    for (int i = 0; i < 30'000; ++i)
        large += "line " + std::to_string(i) + "\n";
    dir.write("small.oob", "a\nb\n");
    dir.write("large.oob", large);
    dir.write("smaller.oob", "c\n");
    TextFile file;
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"small.oob", "a\nb\n"},
                                     {"large.oob", large},
                                     {"smaller.oob", "c\n"},
                                     {"large.oob", large}}) {
        ASSERT_TRUE(file.open(dir / name)) << name;
        EXPECT_FALSE(file.failed()) << name;
        EXPECT_EQ(joinedLines(file), text) << name;
    }
}

// A file whose size the system does not tell (it says 0) is read in pieces,
// the text growing after each, until the file ends.
TEST(TextFile, FileOfUntoldSizeIsReadWhole)
{
    const std::filesystem::path path = "/proc/kallsyms"; // megabytes, and a size of 0
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::file_size(path, ec) != 0)
        GTEST_SKIP() << "no file of untold size here";
    std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (expected.size() < (1u << 18))
        GTEST_SKIP() << "the file is too small to be read in several pieces";
    TextFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_FALSE(file.failed());
    const std::string read = joinedLines(file);
    ASSERT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected);
}

// A file whose reading fails (this process's memory, read from address 0)
// opens with a reading error; the next file reads as if nothing had been.
TEST(TextFile, AReadThatBreaksOffIsAFailure)
{
    const std::filesystem::path path = "/proc/self/mem";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        GTEST_SKIP() << "no file here whose reading fails";
    TextFile file;
    ASSERT_TRUE(file.open(path));
    EXPECT_TRUE(file.failed());
    std::string_view line;
    EXPECT_FALSE(file.readLine(line));

    const test::TempDir dir;
    dir.write("after.oob", "a\nb\n");
    ASSERT_TRUE(file.open(dir / "after.oob"));
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(joinedLines(file), "a\nb\n");
}

TEST(TextFile, FoldersAndMissingFilesDoNotOpen)
{
    TextFile file;
    EXPECT_FALSE(file.open("/"));
    EXPECT_FALSE(file.open("/nonexistent/kestrel/file.oob"));
}

TEST(FieldScanner, IntegersWithAutomaticBase)
{
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
        std::size_t consumed;
    } cases[] = {
        {"17", true, 17, 2},
        {"  -5x", true, -5, 4},
        {"010", true, 8, 3},
        {"08", true, 0, 1},
        {"0x1F", true, 31, 4},
        {"0xg", true, 0, 1},
        {"+12", true, 12, 3},
        {"", false, 0, 0},
        {"-", false, 0, 0},
        {"abc", false, 0, 0},
        {"99999999999", true, 2147483647, 11},
        // The longest number read in line, and one digit more, read in full.
        {"123456789012345678 1", true, 2147483647, 18},
        {"1234567890123456789 1", true, 2147483647, 19},
        {"\t\n\v\f\r 7", true, 7, 7},
        {"\x08"
         "7",
         false, 0, 0},
        {"\x1c"
         "7",
         false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = -1;
        std::size_t consumed = 0;
        EXPECT_EQ(parseAutoBaseInt(c.text, value, &consumed), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(consumed, c.consumed) << c.text;
        }
    }
}

TEST(FieldScanner, BlankCharactersAreSpaceAndTabToCarriageReturn)
{
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == ' ' || (code >= '\t' && code <= '\r');
        EXPECT_EQ(isBlankChar(static_cast<char>(code)), blank) << code;
    }
}

TEST(FieldScanner, DroppedZeros)
{
    FieldScanner s("C0123 0 6");
    s.skip(1);
    s.dropZeros();
    std::uint32_t number = 0;
    ASSERT_TRUE(s.readUnsigned(number));
    EXPECT_EQ(number, 123u);
    s.dropOneZero();
    std::int32_t month = -1;
    EXPECT_TRUE(s.readInt(month)); // the lone zero was dropped, the 6 after it is read
    EXPECT_EQ(month, 6);
}

} // namespace
} // namespace kestrel
