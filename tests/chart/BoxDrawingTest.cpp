/*
 * Checks how one chart box is drawn: the echelon mark per level, a rectangle for friendly units
 * and a diamond for hostile ones, and the text lines below the symbol inside the frame. A name too
 * long for the box is first wrapped onto two lines, then shortened by abbreviating its words, and
 * cut with an ellipsis last. The full name is always kept for the title.
 */
#include "support/ModelTestSupport.h"
#include "support/TemplateKit.h"

#include "chart/ChartLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel::chart {
namespace {

// Places the box at (100, 200) with the size the options' metrics give, so a taller box for detail
// lines reaches the drawing.
ChartBox boxOf(const CreatedUnit& item, const ChartOptions& options = {})
{
    const ChartMetrics m = chartMetrics(options);
    return {&item, -1, 0, {100, 200, m.boxWidth, m.boxHeight}, false, false, {}};
}

TEST(BoxDrawingTest, EchelonMarksFromPlatoonToArmy)
{
    const char* const expected[] = {"\u2022\u2022\u2022", "I", "II", "III", "X", "XX", "XXX", "XXXX"};
    for (UnitLevel level = 0; level < kLevelCount; ++level)
        EXPECT_STREQ(echelonMark(level), expected[level]) << level;
    // Levels outside 0 to kLevelCount − 1 give an empty mark.
    EXPECT_STREQ(echelonMark(-1), "");
    EXPECT_STREQ(echelonMark(kLevelCount), "");
}

TEST(BoxDrawingTest, FriendsGetARectangleAndHostilesADiamondWithTheMarkAbove)
{
    // Nation 22 fights on side 0, nation 1 on side 1, nation 99 is unknown.
    const struct {
        UnitLevel level;
        std::uint32_t reference;
        bool hostile;
    } cases[] = {{0, 22101, false}, {0, 1101, true}, {3, 2230001, false}, {3, 130001, true}, {1, 9910001, true}};
    // Platoon references are nation × 1000 + number and organization references nation × 100000 +
    // number. So 9910001 is nation 99, unknown, and it is drawn hostile like nation 1.
    for (const auto& c : cases) {
        const auto item = test::makeItem(c.level, c.reference, "Unit");
        const BoxDrawing drawing = drawBox(boxOf(*item), {});
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(drawing.hostile, c.hostile);
        EXPECT_EQ(drawing.echelonMark, echelonMark(c.level));
        const Rect& s = drawing.symbol;
        // Hostility decides the shape: a diamond's symbol rectangle is square, a friendly
        // rectangle is not.
        EXPECT_EQ(s.width == s.height, c.hostile); // a diamond stands in a square
        EXPECT_NEAR(s.x + s.width / 2, drawing.frame.x + drawing.frame.width / 2, 1e-9);
        EXPECT_LT(drawing.echelonMarkCentre.y, s.y);
        EXPECT_GT(drawing.echelonMarkCentre.y, drawing.frame.y);
        EXPECT_GT(drawing.echelonMarkSize, 0);
        // The top of each text line, its baseline less its size, must sit below the symbol.
        for (const TextLine& line : drawing.lines)
            EXPECT_GT(line.baseline.y - line.size, s.bottom());
    }
}

TEST(BoxDrawingTest, LinesOfNameCommandRatingAndDetail)
{
    test::TemplateKit kit;
    kit.platoon(22403, "Commander (Major)");
    ChartOptions options;
    options.detailLines = true;
    options.database = &kit.database;
    // Turning on detail lines makes every box taller, not just those that have one.
    EXPECT_GT(chartMetrics(options).boxHeight, chartMetrics({}).boxHeight);

    auto leader = test::makeItem(0, 22403, "HQ Ilan Shaked");
    leader->morale = 7;
    const BoxDrawing drawing = drawBox(boxOf(*leader, options), options);
    ASSERT_EQ(drawing.lines.size(), 3U);
    EXPECT_EQ(drawing.lines[0].text, "HQ Ilan Shaked");
    EXPECT_TRUE(drawing.lines[0].bold);
    EXPECT_EQ(drawing.lines[1].text, "Command 3");
    // The detail line is the template's name for the reference, followed by the morale in
    // parentheses.
    EXPECT_EQ(drawing.lines[2].text, "Commander (Major) (7)");
    for (const TextLine& line : drawing.lines) {
        EXPECT_GE(line.baseline.x, drawing.frame.x);
        EXPECT_LE(line.baseline.y, drawing.frame.bottom());
    }
    EXPECT_LT(drawing.lines[0].baseline.y, drawing.lines[1].baseline.y);
    EXPECT_LT(drawing.lines[1].baseline.y, drawing.lines[2].baseline.y);

    // Without a database no detail line, and organizations have no rating.
    EXPECT_EQ(drawBox(boxOf(*leader), {}).lines.size(), 2U);
    const auto company = test::makeItem(1, 2210003, "A Company");
    // A company gets neither the command line nor the detail line, only its name.
    EXPECT_EQ(drawBox(boxOf(*company, options), options).lines.size(), 1U);
}

TEST(BoxDrawingTest, LongNamesAreShortenedAndKeptWholeForTheTitle)
{
    const std::string longName(200, 'W');
    const auto item = test::makeItem(2, 2220001, longName);
    const BoxDrawing drawing = drawBox(boxOf(*item), {});
    EXPECT_EQ(drawing.fullName, longName);
    const std::string& shown = drawing.lines[0].text;
    // The shown name keeps the start of the full name and ends in "...".
    EXPECT_LT(shown.size(), 30U);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(shown.substr(0, shown.size() - 3), longName.substr(0, shown.size() - 3));
    // Text at 0.6 of the font size per character fits within the box.
    EXPECT_LE(drawing.lines[0].baseline.x + 0.6 * drawing.lines[0].size * static_cast<double>(shown.size()),
              drawing.frame.right());
    EXPECT_EQ(drawBox(boxOf(*test::makeItem(2, 2220001, "Short")), {}).lines[0].text, "Short");
}

TEST(BoxDrawingTest, NamesWrapOntoTwoLinesBeforeTheirKindIsShortened)
{
    // 21 characters a line at the box's width and the name's size.
    const double width = chartMetrics({}).boxWidth - 12;
    // Wrapping comes before abbreviating. "443rd Armoured Division" (23 characters) splits at a
    // word. With "Reconnaissance" added, the second line would also pass 21, so the words are
    // abbreviated onto one line; "Indep Para Engr Sqn Wksp" still needs two. A single overlong
    // word is cut to 18 characters plus "...", filling the 21.
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"1st Platoon", {"1st Platoon"}},
        {"443rd Armoured Division", {"443rd Armoured", "Division"}},
        {"443rd Armoured Division Reconnaissance", {"443rd Armd Div Recce"}},
        {"2nd Mechanised Infantry Battalion Headquarters", {"2nd Mech Inf Bn HQ"}},
        {"Independent Parachute Engineer Squadron Workshop", {"Indep Para Engr Sqn", "Wksp"}},
        {"The Very Long Winding Named Formation Of Volunteers From Everywhere",
         {"The Very Long Winding", "Named Formation Of..."}},
        {"Kampfgruppenhauptquartiersabteilung", {"Kampfgruppenhauptq..."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameLines(c.name, width, 12), c.lines) << c.name;

    // In a box the second line stands below the first and the full name is
    // kept for the title.
    const auto item = test::makeItem(5, 2250001, "443rd Armoured Division");
    const BoxDrawing drawing = drawBox(boxOf(*item), {});
    ASSERT_EQ(drawing.lines.size(), 2U);
    EXPECT_GT(drawing.lines[1].baseline.y, drawing.lines[0].baseline.y);
    EXPECT_LE(drawing.lines[1].baseline.y, drawing.frame.bottom());
    EXPECT_EQ(drawing.fullName, "443rd Armoured Division");
}

} // namespace
} // namespace kestrel::chart
