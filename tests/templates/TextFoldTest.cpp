#include "templates/TextFold.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(TextFoldTest, FoldsCaseAndLatin1Accents)
{
    // "Ärmée Blindée ŒÆß" in Latin-1, with a byte outside the letters.
    EXPECT_EQ(foldText("\xC4rm\xE9\x65 Blind\xC9\x45"), "armee blindee");
    EXPECT_EQ(foldText("\xC6gir \xDF \xDEor \xFF\xD1\xF8"), "aegir ss thor yno");
    EXPECT_EQ(foldText("7th PANZER [30] \xD7\xF7"), "7th panzer [30] \xD7\xF7");
}

TEST(TextFoldTest, ContainsFoldedMatchesAnywhere)
{
    std::string scratch;
    EXPECT_FALSE(containsFolded("1. Division", "divisions", scratch));
    EXPECT_TRUE(containsFolded("1. Division Bl\xC9ind\xE9\x65", "bleindee", scratch));
    EXPECT_TRUE(containsFolded("anything", "", scratch));
    EXPECT_FALSE(containsFolded("", "a", scratch));
}

// Valid UTF-8 becomes Latin-1, or names the first character that does not
// fit; anything that is not valid UTF-8 is taken as Latin-1 bytes.
TEST(TextFoldTest, UserTextsBecomeLatin1OrNameWhatDoesNotFit)
{
    struct Case {
        std::string_view typed;
        std::string_view latin1;
        std::string_view unwritable;
    };
    const Case cases[] = {
        {"plain", "plain", ""},
        {"", "", ""},
        {"R\xC3\xA9giment", "R\xE9giment", ""},
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF", ""},
        {"\xE2\x82\xAC 5", "", "'\xE2\x82\xAC' (U+20AC)"},
        {"a\xCE\xA9\xF0\x9F\x98\x80", "", "'\xCE\xA9' (U+03A9)"},
        // Not UTF-8: the bytes as they are.
        {"R\xE9giment", "R\xE9giment", ""},
        {"\xC3", "\xC3", ""},
        {"\xC0\xA9", "\xC0\xA9", ""},                 // an overlong form
        {"\xED\xA0\x80", "\xED\xA0\x80", ""},         // a surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80", ""}, // beyond U+10FFFF
        {"\xE2\x82\xAC\xFF", "\xE2\x82\xAC\xFF", ""},
    };
    for (const Case& c : cases) {
        const UserText converted = latin1FromUserText(c.typed);
        EXPECT_EQ(converted.latin1, c.latin1) << c.typed;
        EXPECT_EQ(converted.unwritable, c.unwritable) << c.typed;
    }
}

} // namespace
} // namespace kestrel
