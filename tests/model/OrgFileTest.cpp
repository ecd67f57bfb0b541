/*
 * Checks the reader and writer of the org text format. Its header holds a version, the next serial
 * number and a month and year. Each item then takes a line with a level letter, a reference
 * number, a serial number, morale and a name, and an organization's children follow it up to an
 * End line or a blank line. Writing must reproduce the example byte for byte with CRLF line ends.
 * Reading tolerates LF line ends, missing End lines, odd spacing and C-style number prefixes, and
 * a broken line fails the read while the items completed before it are kept. A ChunkedBuffer feeds
 * the same text in pieces of various sizes, to show that the reader's fast path and its
 * character-by-character path agree, and the number parsing is compared against stream extraction.
 */
#include "support/ModelTestSupport.h"
#include "support/OrgExample.h"

#include "model/OrgFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace kestrel {
namespace {

using test::readText;
using test::shape;
using test::writeText;

const std::string& kExample = test::kOrgExample;

// Removes every carriage return, so the same document can be read with bare line feeds.
std::string withLf(std::string text)
{
    std::erase(text, '\r');
    return text;
}

TEST(OrgFileTest, ReadsAndRewritesTheEditorsFileByteForByte)
{
    CreatedList list;
    // The example holds a battalion with a headquarters and a company of two platoons, followed by
    // an independent unit; the header sets the next serial number to 6 and the date to June 48.
    ASSERT_TRUE(readText(list, kExample));
    EXPECT_EQ(list.nextSerialNumber, 6);
    EXPECT_EQ(list.date, (MonthYear{6, 48}));
    EXPECT_EQ(shape(list.items()), "1st Battalion(HQ 1st Company(1st Platoon 2nd Platoon)) Independent Unit");
    const CreatedUnit& battalion = *list.items()[0];
    EXPECT_EQ(battalion.level, 2);
    EXPECT_EQ(battalion.referenceNumber, 2220001u);
    const CreatedUnit& independent = *list.items()[1];
    EXPECT_EQ(independent.serialNumber, 5);
    EXPECT_EQ(independent.morale, 7);
    EXPECT_EQ(writeText(list), kExample);

    // Line feeds alone read the same.
    CreatedList fromLf;
    ASSERT_TRUE(readText(fromLf, withLf(kExample)));
    // Line ends are always written as CRLF, whatever the input used.
    EXPECT_EQ(writeText(fromLf), kExample);
}

// An organization with no children is still closed by an indented End line. Morale is written with
// its sign. The name follows a single separating space exactly as stored, so an empty name leaves
// a trailing space and leading spaces survive. The version line reads 1 even though formatVersion
// holds 7.
TEST(OrgFileTest, WritesEmptyOrganizationsAndNamesAsStored)
{
    CreatedList list;
    list.nextSerialNumber = 3;
    list.date = {11, 73};
    list.formatVersion = 7;
    auto company = test::makeItem(1, 2210001, "");
    company->serialNumber = 1;
    company->morale = -2;
    list.appendItem(std::move(company));
    list.appendItem(test::makeItem(0, 0, "  spaced (kept) name"));
    // The name is assigned straight to the field, so it is stored exactly, spaces and all.
    list.items().back()->name = "  spaced (kept) name";
    EXPECT_EQ(writeText(list), "1\r\n3\r\n11 73\r\nC2210001 1 -2 \r\n    End\r\nP0 0 0   spaced (kept) name\r\n");
}

// A plain CreatedUnit at level 3 is written with the letter R and an End line, as an empty
// organization would be. Reading that back and writing it again gives the same bytes.
TEST(OrgFileTest, APlainUnitWithAnOrganizationsLevelReadsBackAsAnEmptyOne)
{
    CreatedList list;
    list.appendItem(std::make_unique<CreatedUnit>(3, nullptr));
    list.appendItem(test::makeItem(0, 22101, "after"));
    const std::string written = writeText(list);
    EXPECT_EQ(written, "1\r\n0\r\n6 48\r\nR0 0 0 \r\n    End\r\nP22101 0 0 after\r\n");
    CreatedList again;
    ASSERT_TRUE(readText(again, written));
    EXPECT_EQ(again.items().size(), 2u);
    EXPECT_EQ(writeText(again), written);
}

// good is the expected result of the read; shape lists the items kept, whether the read succeeded
// or failed.
struct ReadCase {
    const char* title;
    std::string text;
    bool good;
    std::string shape;
};

TEST(OrgFileTest, ReadingTolerantAndBrokenFiles)
{
    // The header gives version 1, next serial number 9, and June 48.
    const std::string header = "1\n9\n6 48\n";
    const ReadCase cases[] = {
        {"empty file", "", false, ""},
        {"only the version", "1", false, ""},
        {"another version", "2\n9\n6 48\nP22101 0 6 a\n", false, ""},
        {"version 0", "0", false, ""},
        {"no version", "P22101 0 6 a\n", false, ""},
        {"header only", header, true, ""},
        {"header without line end", "1 9 6 48", true, ""},
        {"header cut short", "1\n9\n6", false, ""},
        {"header not a number", "x", false, ""},
        {"missing End", header + "B1 0 6 b\n    P22101 1 6 p\n    C2 2 6 c\n        P3 3 6 q\n", true, "b(p c(q))"},
        {"empty line closes the innermost only",
         header + "B1 0 6 b\n    C2 1 6 c\n        P3 2 6 q\n\n    P4 3 6 r\n    End\nP5 4 6 s\n", true, "b(c(q) r) s"},
        {"blank lines between top-level items", header + "\n\nP1 0 6 a\n\n\n  \nP2 1 6 b\n", true, "a b"},
        {"child without indentation is misread", header + "C1 0 6 c\nP2 1 6 p\nEnd\n", false, ""},
        {"End at the top level", header + "P1 0 6 a\nEnd\n", false, "a"},
        {"broken item keeps the earlier ones", header + "P1 0 6 a\nB2 1 6 b\n    P3 2 6 q\n    P4 x\nP5 3 6 c\n", false,
         "a"},
        {"broken grandchild", header + "P1 0 6 a\nB2 1 6 b\n    C3 2 6 c\n        P4\n", false, "a"},
        {"unknown letters give platoons", header + "X1 0 6 x\nc2 1 6 y\n", true, "x y"},
        {"last line without line end", header + "P1 0 6 a", true, "a"},
        {"last line without name", header + "P1 0 6", true, ""},
        {"last line without morale", header + "P1 0", false, ""},
        {"End without line end at the end", header + "C1 0 6 c\n    P2 1 6 p\n    End", true, "c(p)"},
        {"End written in any way", header + "C1 0 6 c\n Ende und aus\nP2 1 6 p\n", true, "c p"},
        {"carriage returns", "1\r\n9\r\n6 48\r\nC1 0 6 c\r\n    P2 1 6 p\r\n\r\nP3 2 6 q\r\n", true, "c(p) q"},
    };
    // A fresh list for each case, so items from one case cannot show up in the next.
    for (const ReadCase& c : cases) {
        CreatedList list;
        EXPECT_EQ(readText(list, c.text), c.good) << c.title;
        EXPECT_EQ(shape(list.items()), c.shape) << c.title;
    }
}

// Reading first resets the header to its defaults. Values read before a failure stay: here the
// next serial number becomes 12 and the month 9, but the year fails to read, so it keeps the
// default 48. Earlier items are dropped.
TEST(OrgFileTest, HeaderValuesReadBeforeAFailureStay)
{
    CreatedList list;
    list.addItem(test::makeItem(0, 1, "old"), 6);
    EXPECT_FALSE(readText(list, "1\n12\n9 x"));
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.nextSerialNumber, 12);
    EXPECT_EQ(list.date, (MonthYear{9, 48}));

    // Another version fails before anything else is read.
    EXPECT_FALSE(readText(list, "3\n12\n9 56\nP1 0 6 a\n"));
    // The version is stored before it is rejected; everything after it keeps the reset values.
    EXPECT_EQ(list.formatVersion, 3);
    EXPECT_TRUE(list.items().empty());
    EXPECT_EQ(list.nextSerialNumber, 0);
    EXPECT_EQ(list.date, kDefaultFilterDate);
}

struct LineCase {
    const char* line;
    std::uint32_t referenceNumber;
    int serialNumber;
    int morale;
    std::string name;
};

// Numbers follow C-style prefixes: "010" is octal 8 and "0x1f" is 31. "-1" read as unsigned wraps
// to 4294967295. In "08" only the 0 is taken as octal, the 8 then serves as the single character
// between morale and name, and the name becomes " A". Any whitespace, including a line feed,
// separates the numbers, and only the final line end is stripped from a name.
TEST(OrgFileTest, ItemLinesFollowTheNumberRules)
{
    const LineCase cases[] = {
        {"P0022101 3 6 A", 22101, 3, 6, "A"},
        {"P 010 3 6 A", 8, 3, 6, "A"},
        {"P22101 010 6 A", 22101, 8, 6, "A"},
        {"P22101 0x1f -6 A", 22101, 31, -6, "A"},
        {"P22101 +3 08 A", 22101, 3, 0, " A"},
        {"P-1 3 6 A", 4294967295u, 3, 6, "A"},
        {"P22101\t3\n6 A", 22101, 3, 6, "A"},
        {"P22101 3 6   Reserve", 22101, 3, 6, "  Reserve"},
        {"P22101 3 6 ", 22101, 3, 6, ""},
        {"P22101 3 6 A\rB", 22101, 3, 6, "A\rB"},
        {"P22101 3 6 tail\r", 22101, 3, 6, "tail\r"},
        {"P0 3 6 Zero", 0, 3, 6, "Zero"},
        {"P000 3 6 Zero", 0, 3, 6, "Zero"},
        {"P4294967295 -2147483648 2147483647 Max", 4294967295u, -2147483648, 2147483647, "Max"},
    };
    for (const LineCase& c : cases) {
        CreatedList list;
        // The whole header fits on one line, since whitespace of any kind separates its values.
        ASSERT_TRUE(readText(list, std::string("1 0 6 48\n") + c.line + "\r\n")) << c.line;
        ASSERT_EQ(list.items().size(), 1u) << c.line;
        const CreatedUnit& item = *list.items()[0];
        EXPECT_EQ(item.referenceNumber, c.referenceNumber) << c.line;
        EXPECT_EQ(item.serialNumber, c.serialNumber) << c.line;
        EXPECT_EQ(item.morale, c.morale) << c.line;
        EXPECT_EQ(item.name, c.name) << c.line;
    }
}

// A value that overflows its 32-bit type, a missing number, or a prefix or sign with no digits
// fails the item, and nothing of it is kept.
TEST(OrgFileTest, NumbersThatCannotBeReadFailTheItem)
{
    const char* lines[] = {
        "P22101 x 6 A",           "P22101 3 A",    "P4294967296 3 6 A", "P22101 2147483648 6 A",
        "P22101 3 -2147483649 A", "P22101 0x 6 A", "P22101 - 6 A",      "P22101 99999999999999999999999 6 A",
    };
    for (const char* line : lines) {
        CreatedList list;
        EXPECT_FALSE(readText(list, std::string("1 0 6 48\n") + line + "\n")) << line;
        EXPECT_TRUE(list.items().empty()) << line;
    }
}

TEST(OrgFileTest, LineEndRightAfterTheMoraleTakesTheNextLineAsName)
{
    CreatedList list;
    // The line end right after the morale is taken as the gap before the name, so the whole next
    // line becomes the name and only one item is read.
    ASSERT_TRUE(readText(list, "1 0 6 48\r\nP22101 3 6\r\nP22102 4 6 B\r\n"));
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0]->name, "P22102 4 6 B");
}

TEST(OrgFileTest, LongLinesAreCutAtTheNameLimit)
{
    // A line longer than this is cut at this length.
    const std::string limit(CreatedUnit::kMaxNameLength, 'n');
    CreatedList list;
    // A name of exactly the limit takes its line end with it.
    ASSERT_TRUE(readText(list, "1 0 6 48\nP1 0 6 " + limit + "\r\nP2 1 6 b\n"));
    // The name fills the limit and the CRLF after it is consumed, so P2 is read as its own item.
    EXPECT_EQ(shape(list.items()), limit + " b");
    // One more character is left over and read as the next record.
    EXPECT_FALSE(readText(list, "1 0 6 48\nP1 0 6 " + limit + "X\nP2 1 6 b\n"));
    // The extra X starts the next record. "X\n" is no valid item, so the read fails, and only the
    // first item is kept.
    EXPECT_EQ(shape(list.items()), limit);
    // A carriage return at the cut that does not end the line stays behind.
    ASSERT_TRUE(readText(list, "1 0 6 48\nP1 0 6 " + limit + "\rP2 1 6 b\n"));
    // The lone CR left at the cut is skipped as whitespace before the next record.
    EXPECT_EQ(shape(list.items()), limit + " b");
}

TEST(OrgFileTest, EveryNameThatIsWrittenReadsBack)
{
    // Names set by renaming never exceed the limit, and a reference number of
    // 0 survives the round trip.
    CreatedList list;
    auto company = test::makeItem(1, 0);
    company->setName(std::string(1500, 'a') + "\rb");
    test::addChild(*company, 0, 0).setName("child\r");
    list.addItem(std::move(company), 6);
    list.addItem(test::makeItem(0, 22101, "after"), 6);

    // The long name with an inner CR, and the child name that ends in CR, must both survive
    // writing and reading back.
    const std::string written = writeText(list);
    CreatedList again;
    ASSERT_TRUE(readText(again, written));
    EXPECT_EQ(shape(again.items()), shape(list.items()));
    EXPECT_EQ(again.items()[0]->referenceNumber, 0u);
    EXPECT_EQ(again.items()[0]->asOrg()->children()[0]->referenceNumber, 0u);
    EXPECT_EQ(writeText(again), written);
}

// Ninety-nine nested organizations are written. Indentation grows by four spaces a level, but
// stops at 256 spaces from depth 64 on, and reading does not depend on it, so the text still reads
// back to the same bytes.
TEST(OrgFileTest, IndentationStopsGrowingAtDepth)
{
    CreatedList list;
    auto top = test::makeItem(7, 2270001, "top");
    CreatedUnit* org = top.get();
    for (int depth = 1; depth < 100; ++depth)
        org = &test::addChild(*org, 7, 2270001, "o");
    list.addItem(std::move(top), 6);
    const std::string written = writeText(list);
    std::istringstream lines(written);
    std::string line;
    std::size_t widest = 0;
    while (std::getline(lines, line))
        widest = std::max(widest, line.find_first_not_of(' '));
    EXPECT_EQ(widest, static_cast<std::size_t>(256));
    CreatedList again;
    ASSERT_TRUE(readText(again, written));
    EXPECT_EQ(writeText(again), written);
}

// Hands out its text a few characters at a time, or, with a chunk size of 0,
// one character per call without any buffer of its own.
class ChunkedBuffer : public std::streambuf {
public:
    ChunkedBuffer(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}

protected:
    // With a chunk size of 0 there is no get area: each character is only peeked at pos_, so the
    // stream must call uflow and underflow for every character. Otherwise a new get area is set up
    // only when the current one is used up. It starts where the previous one ended, or at 0 the
    // first time.
    int_type underflow() override
    {
        if (chunk_ == 0)
            return pos_ < text_.size() ? traits_type::to_int_type(text_[pos_]) : traits_type::eof();
        if (gptr() != nullptr && gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        pos_ = gptr() == nullptr ? 0 : static_cast<std::size_t>(egptr() - text_.data());
        if (pos_ >= text_.size())
            return traits_type::eof();
        char* begin = text_.data() + pos_;
        // The get area always starts at the beginning of the text, so characters from earlier
        // chunks can still be put back. With 10 characters and a chunk size of 3, the readable
        // ranges are [0,3), [3,6), [6,9) and [9,10).
        setg(text_.data(), begin, begin + std::min(chunk_, text_.size() - pos_));
        return traits_type::to_int_type(*gptr());
    }
    // In chunked mode the base class calls underflow and advances gptr; in character mode this
    // returns the character and moves pos_ on by one.
    int_type uflow() override
    {
        if (chunk_ != 0)
            return std::streambuf::uflow();
        return pos_ < text_.size() ? traits_type::to_int_type(text_[pos_++]) : traits_type::eof();
    }
    // Only character mode steps pos_ back. In chunked mode a putback stays within the get area,
    // which reaches back to the text's start, so this is called only at the very start and refuses
    // there.
    int_type pbackfail(int_type c) override
    {
        if (chunk_ != 0 || pos_ == 0)
            return traits_type::eof();
        --pos_;
        return traits_type::not_eof(c);
    }

private:
    std::string text_;
    std::size_t chunk_;
    std::size_t pos_ = 0;
};

TEST(OrgFileTest, ReadsTheSameWhateverTheBufferHandsOut)
{
    const std::string limit(CreatedUnit::kMaxNameLength, 'n');
    // The texts include octal and hex numbers, odd indentation, a name cut at the limit followed
    // by a CR, a line one character over the limit, and a serial number that overflows.
    const std::string texts[] = {
        kExample,
        withLf(kExample),
        "1 7 6 48\r\nP0022101 010 -0x1f   spaced\r\n C1 2 3\r\n\r\nP0 0 6 a\rb\r\r\nC4 5 6 c\n E\nP1 0 6 " + limit
            + "\r\r\nP2",
        "1 7 6 48\nP1 0 6 " + limit + "\r\nP1 0 6 " + limit + "X\n",
        "1 7 6 48\nC1 0 6 c\n    P22101 4294967295 6 over\n",
    };
    for (const std::string& text : texts) {
        CreatedList whole;
        const bool good = readText(whole, text);
        // Sizes 1 to 3 split lines and numbers at every point, 64 holds whole lines, and 0 forces
        // the character-by-character path.
        for (std::size_t chunk : {0, 1, 2, 3, 7, 64}) {
            ChunkedBuffer buffer(text, chunk);
            std::istream in(&buffer);
            CreatedList list;
            EXPECT_EQ(list.read(in).good(), good) << "chunk " << chunk << ": " << text.substr(0, 40);
            EXPECT_EQ(writeText(list), writeText(whole)) << "chunk " << chunk << ": " << text.substr(0, 40);
        }
    }
}

// Lines in the usual form are read straight from the characters at hand,
// everything else by the general rules one character at a time: random
// documents made of usual and unusual pieces must read the same both ways.
TEST(OrgFileTest, UsualLinesReadAsTheGeneralRulesReadThem)
{
    const char* const indents[] = {"", " ", "    ", "\t", "        ", " \n "};
    const char* const letters[] = {"P", "C", "B", "A", "K", "E", "X"};
    const char* const numbers[] = {"0",
                                   "7",
                                   "22101",
                                   "2210001",
                                   "010",
                                   "08",
                                   "0x1f",
                                   "-3",
                                   "+4",
                                   "4294967295",
                                   "4294967296",
                                   "2147483647",
                                   "2147483648",
                                   "99999999999",
                                   "1234567890",
                                   "012345670",
                                   "0012345678",
                                   "x",
                                   ""};
    const char* const gaps[] = {" ", " ", " ", "  ", "\t", ""};
    const char* const names[] = {"", "a", "1st Rifle Platoon", " lead", "a\rb", "(x) y", "Col. Avner Shapiro"};
    const char* const lineEnds[] = {"\n", "\r\n", "\r\n", "\r\r\n", "\r"};
    // A fixed seed makes every round repeat the same way from run to run.
    std::mt19937 random(1973);
    auto pick = [&random](const auto& table) { return std::string(table[random() % std::size(table)]); };
    for (int round = 0; round < 1000; ++round) {
        std::string text = "1\r\n5\r\n6 48\r\n";
        const int lines = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < lines; ++i) {
            std::string line = pick(indents) + pick(letters);
            // One line in four is the letter followed by "nd", which with the letter E makes an
            // End line, and with any other letter makes a line that does not parse.
            if (random() % 4 != 0) {
                // Mostly the usual form, now and then with an unusual number
                // or gap in it.
                const bool usual = random() % 3 != 0;
                // Numbers of one to ten digits, up to the largest unsigned one.
                auto number = [&random](std::uint32_t limit) {
                    // Half the time the value is below the limit; otherwise it is a random 32-bit
                    // value shifted right by 0 to 31 bits, which gives anything from one to ten
                    // digits, up to 4294967295.
                    return std::to_string(random() % 2 == 0 ? random() % limit : random() >> (random() % 32));
                };
                // Usual lines use plain decimals with single spaces; the others take prefixed,
                // signed, overflowing or empty numbers from the table and odd gaps.
                line += usual ? number(3000000) : pick(numbers);
                line += usual ? std::string(" ") : pick(gaps);
                line += usual ? number(50) : pick(numbers);
                line += usual ? std::string(" ") : pick(gaps);
                line += usual ? number(11) : pick(numbers);
                line += usual ? std::string(" ") : pick(gaps);
                line += pick(names);
            } else {
                line += "nd";
            }
            // One time in four the last line has no line end, so the text ends in the middle of a
            // record.
            text += line + (i + 1 == lines && random() % 4 == 0 ? std::string() : pick(lineEnds));
        }
        CreatedList atHand;
        const bool good = readText(atHand, text);
        // Chunk size 0 gives the reader no characters at hand, so every line goes through the
        // general rules.
        ChunkedBuffer buffer(text, 0);
        std::istream in(&buffer);
        CreatedList byCharacter;
        EXPECT_EQ(byCharacter.read(in).good(), good) << text;
        EXPECT_EQ(writeText(atHand), writeText(byCharacter)) << text;
        EXPECT_EQ(shape(atHand.items()), shape(byCharacter.items())) << text;
    }
}

// An organization read by itself keeps the children it completed before a
// broken line; the open organization that held the line goes with it.
TEST(OrgFileTest, ABrokenLineInAnOrganizationLeavesItsCompletedChildren)
{
    // The input starts after the level letter, since readItem is given the organization itself. HQ
    // and c are completed before "P5 x" breaks. d was still open, so it is dropped together with
    // its child p, and q after it is never read.
    CreatedOrg battalion(2, nullptr);
    std::istringstream in("2220001 0 6 b\r\n    P22403 1 6 HQ\r\n    C2 2 6 c\r\n        End\r\n"
                          "    C3 3 6 d\r\n        P4 4 6 p\r\n        P5 x\r\n    P6 6 6 q\r\n");
    EXPECT_FALSE(OrgFileReader(*in.rdbuf()).readItem(battalion));
    EXPECT_EQ(battalion.name, "b");
    EXPECT_EQ(test::shape(battalion.children(), &battalion), "HQ c");
}

TEST(OrgFileTest, ReadingFromAFailedStreamFails)
{
    std::istringstream in(kExample);
    in.setstate(std::ios::failbit);
    CreatedList list;
    // The failure is already set on the stream, so read fails at once and adds no items.
    EXPECT_TRUE(list.read(in).fail());
    EXPECT_TRUE(list.items().empty());
}

// The reader takes numbers as classic stream extraction does; compare the two
// on the same text, including what each leaves for the next read.
template <class Number>
void expectSameAsStream(const std::string& text)
{
    std::istringstream stream(text);
    // Clearing the base field lets the stream choose the base from a 0 or 0x prefix, as the reader
    // does.
    stream.unsetf(std::ios::basefield);
    Number expected{};
    const bool streamGood = static_cast<bool>(stream >> expected);
    // The failure state is cleared so the characters left after a failed extraction can still be
    // collected.
    stream.clear();
    const std::string streamRest(std::istreambuf_iterator<char>(stream), {});

    std::istringstream ours(text);
    Number value{};
    bool good = false;
    {
        // The reader hands back what it did not take when it goes.
        OrgFileReader reader(*ours.rdbuf());
        if constexpr (std::is_signed_v<Number>)
            good = reader.readInt(value);
        else
            good = reader.readUnsigned(value);
    }
    ASSERT_EQ(good, streamGood) << '"' << text << '"';
    // Both failed, so the value and the rest of the text are not compared.
    if (!good)
        return;
    const std::string rest(std::istreambuf_iterator<char>(ours), {});
    EXPECT_EQ(value, expected) << '"' << text << '"';
    EXPECT_EQ(rest, streamRest) << '"' << text << '"';
}

TEST(OrgFileTest, NumbersMatchStreamExtraction)
{
    // These cover the limits of both types, base prefixes with and without digits, and digits
    // outside their base. For example, "019" reads octal 1 and leaves "9", and "0x1G" reads 1 and
    // leaves "G".
    const char* texts[] = {
        "0",           "00",
        "010",         "08",
        "0x",          "0x1G",
        "0X1f",        "-0x10",
        "+7",          "-",
        "+",           " \t\n\r\v\f42x",
        "019",         "2147483647",
        "2147483648",  "-2147483648",
        "-2147483649", "4294967295",
        "4294967296",  "-4294967295",
        "-4294967296", "037777777777",
        "0xffffffff",  "0x100000000",
        "1e5",         "--1",
        "- 1",         "0-1",
    };
    // Each text alone, and followed by a character that ends any number, so
    // that the number is read both up to the end of the file and within the
    // characters already at hand.
    auto compare = [](const std::string& text) {
        // The text alone ends the number at the end of the file; with ';' added, the number ends
        // within the characters at hand.
        for (const std::string& variant : {text, text + ';'}) {
            expectSameAsStream<std::int32_t>(variant);
            expectSameAsStream<std::uint32_t>(variant);
        }
    };
    for (const char* text : texts)
        compare(text);
    std::mt19937 random(1948);
    // 0 and 9 appear twice, so digits come up more often than letters and signs; texts run from 0
    // to 13 characters.
    const std::string alphabet = "0001234567899xXaAfFgG+- \n";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k)
            text += alphabet[random() % alphabet.size()];
        compare(text);
    }
}

} // namespace
} // namespace kestrel
