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

TEST(TextFoldTest, CommandLineTextsBecomeLatin1WhereTheyCan)
{
    EXPECT_EQ(latin1FromUtf8("Blind\xC3\xA9\x65"), "Blind\xE9\x65");
    EXPECT_EQ(latin1FromUtf8("plain"), "plain");
    // Beyond Latin-1, or not UTF-8 at all: kept as given.
    EXPECT_EQ(latin1FromUtf8("\xE2\x82\xAC"), "\xE2\x82\xAC");
    EXPECT_EQ(latin1FromUtf8("Blind\xE9\x65"), "Blind\xE9\x65");
    EXPECT_EQ(latin1FromUtf8("\xC3"), "\xC3");
}

} // namespace
} // namespace kestrel
