// The properties the fuzz targets check, kept on tables of cases: the two
// line readers agree, integer fields read as strtoll reads them, scrambling
// is undone by unscrambling, and find is the first match in load order.
#include "support/ReaderProperties.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrel {
namespace {

// Every text of up to seven characters over an alphabet of line ends, a NUL
// and a letter, and long lines whose line ends fall around the piece length.
TEST(ReaderProperties, TheTwoLineReadersAgree)
{
    const std::string alphabet("a\r\n\0", 4);
    std::vector<std::string> texts{""};
    for (std::size_t from = 0; texts.back().size() < 7;) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet)
                texts.push_back(texts[i] + c);
        from = to;
    }
    for (std::size_t length = 1020; length <= 1026; ++length)
        for (const char* end : {"\n", "\r\n", "\r", "\r\r\n", "\rx\n", ""})
            texts.push_back(std::string(length, 'q') + end + "z");
    for (const std::string& text : texts)
        EXPECT_EQ(test::lineSplittersDisagree(text), "") << testing::PrintToString(text);
}

TEST(ReaderProperties, IntegerFieldsReadAsStrtoll)
{
    const char* cases[] = {
        "",
        " ",
        "-",
        "+",
        "0",
        "00",
        "07",
        "08",
        "0x",
        "0x1g",
        "0X1F",
        " -0x80000000",
        "0x7fffffff",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "99999999999999999999999",
        "-99999999999999999999999",
        "123456789012345678",
        "1234567890123456789",
        "\t\v\f\r 42abc",
        "+-1",
        "-+1",
        "1 2",
        "0777777777777777777777",
        "0xffffffffffffffffffff",
        // Two literals on purpose: the byte 0x85, then the digit.
        "\x85" // NOLINT(bugprone-suspicious-missing-comma)
        "1",
        "0x0x1",
        "-0",
        "- 1",
        "42\0"
        "9",
    };
    for (const char* text : cases)
        EXPECT_EQ(test::intFieldDisagreesWithStrtoll(text), "");
    std::mt19937 random(7);
    const std::string characters = " \t+-0123456789xXaAfFgG";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (std::size_t n = random() % 24; n > 0; --n)
            text.push_back(characters[random() % characters.size()]);
        EXPECT_EQ(test::intFieldDisagreesWithStrtoll(text), "");
    }
}

TEST(ReaderProperties, UnscramblingUndoesScrambling)
{
    std::mt19937 random(11);
    for (std::string_view key : {std::string_view(kPlatoonKeyText), std::string_view(""), std::string_view("\x7f\x80"),
                                 std::string_view("A")}) {
        for (std::size_t length : {0u, 1u, 2u, 63u, 64u, 65u, 95u, 96u, 1023u}) {
            std::string line;
            for (std::size_t i = 0; i < length; ++i)
                line.push_back(static_cast<char>(32 + random() % 95));
            EXPECT_EQ(test::scramblingDoesNotRoundTrip(line, key), "") << key << ' ' << length;
        }
    }
}

TEST(ReaderProperties, FindIsTheFirstMatchInLoadOrder)
{
    std::mt19937 random(3);
    TemplateDatabase database;
    for (int i = 0; i < 600; ++i) {
        const auto level = static_cast<UnitLevel>(random() % 3);
        std::unique_ptr<UnitTemplate> t;
        if (level == 0)
            t = std::make_unique<PlatoonTemplate>();
        else
            t = std::make_unique<OrgTemplate>(level);
        // Few numbers, so that most recur, some across levels; 0 and the largest too.
        const std::uint32_t numbers[] = {0, 1, 22101, 2210001, 4294967295u, 7};
        t->referenceNumber = numbers[random() % 6] + (random() % 2) * 100;
        t->setName(std::to_string(i));
        database.add(std::move(t));
    }
    EXPECT_EQ(test::findDisagreesWithFirstMatch(database), "");
}

} // namespace
} // namespace kestrel
