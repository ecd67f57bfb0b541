/*
 * Tests how unit symbols are chosen and drawn. shipped loads the built-in rule table, and
 * SymbolPlacer then places a unit by matching its name against the rules, or by its template, or
 * from its superior. The tests check the entity, headquarters flag, source and rule origin, the
 * symbol code built from them, the order in which user, game and shipped rule files are layered,
 * the reporting of bad lines, and that each icon stays inside its frame.
 */
#include "support/ModelTestSupport.h"
#include "support/TempDir.h"
#include "support/TemplateKit.h"

#include "chart/ChartExport.h"
#include "chart/UnitSymbols.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kestrel::chart {
namespace {

SymbolRules shipped()
{
    // Any problem in the built-in table fails the calling test. problems.front() is read only when
    // the check fails, which is when the list is not empty, since gtest streams the message only
    // then.
    SymbolRules rules;
    std::vector<std::string> problems;
    rules.append(SymbolRules::shippedText(), "shipped", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return rules;
}

TEST(UnitSymbolsTest, TheShippedTablePlacesNamesByTheirFirstMatchingRule)
{
    const SymbolRules rules = shipped();
    // No template database, so only name rules can place a unit.
    const SymbolPlacer placer(rules, nullptr);
    const struct {
        const char* name;
        std::uint32_t entity;
        bool headquarters;
    } cases[] = {
        {"Rifle Platoon", 121100, false},
        {"Armoured Infantry Company", 121102, false}, // before armour and infantry
        {"Mechanized Battalion", 121102, false},
        {"Motorised Rifle Company", 121104, false},
        {"514th Armoured Brigade", 120500, false},
        {"Tank Battalion HQ", 120500, true},
        {"Anti-Tank Platoon", 120400, false}, // not armour
        {"Anti Aircraft Battery", 130100, false},
        {"Recce Company", 121300, false},
        {"Armoured Car Company", 121300, false},
        {"Field Battery", 130300, false},
        {"Mortar Platoon", 130800, false},
        {"Sapper Platoon", 140700, false},
        {"Signals", 111000, false},
        {"Field Hospital", 161300, false}, // services before the artillery's "field"
        {"SUPPLY COLUMN", 163400, false},
        {"Workshop", 161100, false},
        {"Transport Company", 163600, false},
        {"Military Police Platoon", 141200, false},
        {"Headquarters", 0, true},
        {"Brigade Staff", 0, true},
        {"1st Platoon", 0, false},
        {"Tankettes", 0, false}, // whole words only
    };
    // Each case builds a level-0 item with the same template number, so only the name changes the
    // outcome. An entity of 0 must come with source None, even when the headquarters flag is set.
    for (const auto& c : cases) {
        const auto item = test::makeItem(0, 22101, c.name);
        const UnitSymbol symbol = placer.place(*item);
        EXPECT_EQ(symbol.entity, c.entity) << c.name;
        EXPECT_EQ(symbol.headquarters, c.headquarters) << c.name;
        EXPECT_EQ(symbol.source, c.entity != 0 ? SymbolSource::Name : SymbolSource::None) << c.name;
    }
}

TEST(UnitSymbolsTest, NumberedUnitsArePlacedByTemplateElseBySuperior)
{
    test::TemplateKit kit;
    // Registers the battalion's template; the battalion below is then placed from it rather than
    // from its own name.
    kit.org(2, 2220005, "$(70-89) Tank Battalion");
    const SymbolRules rules = shipped();
    const SymbolPlacer placer(rules, &kit.database);

    auto battalion = test::makeItem(2, 2220005, "CLXXVI Battalion");
    CreatedUnit& company = test::addChild(*battalion, 1, 2210002, "A Company");
    CreatedUnit& platoon = test::addChild(company, 0, 22201, "1st Platoon");
    CreatedUnit& hq = test::addChild(company, 0, 22403, "HQ Ilan Shaked");

    const UnitSymbol top = placer.place(*battalion);
    EXPECT_EQ(top.entity, 120500U);
    EXPECT_EQ(top.source, SymbolSource::Template);
    // Below it, whether the superior is handed down or looked up.
    for (const CreatedUnit* item : {&company, &platoon}) {
        EXPECT_EQ(placer.place(*item).entity, 120500U);
        EXPECT_EQ(placer.place(*item).source, SymbolSource::Superior);
        EXPECT_EQ(placer.place(*item, &top).entity, 120500U);
    }
    // The HQ keeps its superior's entity and gains the headquarters flag.
    const UnitSymbol leader = placer.place(hq);
    EXPECT_EQ(leader.entity, 120500U);
    EXPECT_TRUE(leader.headquarters);
    // The code carries the entity and the headquarters digit.
    EXPECT_EQ(sidcOf(hq, leader), "10031002141205000000");
    EXPECT_EQ(sidcOf(*battalion, top), "10031000161205000000");

    // Without rules nothing is placed and the code is today's empty frame.
    const SymbolRules none;
    EXPECT_EQ(SymbolPlacer(none, &kit.database).place(platoon).source, SymbolSource::None);
}

TEST(UnitSymbolsTest, TablesOfTheUserAndTheGameFolderComeFirstAndBadLinesAreNamed)
{
    test::TempDir game;
    test::TempDir config;
    // The game's table holds a comment, a rule with non-ASCII words, a rule for a word the user's
    // table also names, a line with no code, and a line with a five-digit code.
    std::ofstream(game.path() / kSymbolRulesFileName) << "# the game's own words\n"
                                                         "g\xC3\xA9nie = 140700\n"
                                                         "rifle = 121300\n"
                                                         "no code here\n"
                                                         "tank = 12050\n";
    // One code for two comma-separated words, then a rule with a code but no words.
    std::ofstream(config.path() / kSymbolRulesFileName) << "rifle, jaeger = 121104\n =121100\n";
    std::vector<std::string> problems;
    const SymbolRules rules = loadSymbolRules(game.path(), config.path(), problems);
    // The user's rule with no words is reported first, then the game file's line with no code and
    // its five-digit code; each message carries the file's line number.
    ASSERT_EQ(problems.size(), 3U);
    EXPECT_NE(problems[0].find(":2: no words"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(":4: expected"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find(":5: expected"), std::string::npos) << problems[2];

    const SymbolPlacer placer(rules, nullptr);
    const struct {
        const char* name;
        std::uint32_t entity;
    } cases[] = {
        {"Rifle Company", 121104},    // the user's rule before the game's and the shipped one
        {"G\xC9NIE Company", 140700}, // accents and case aside
        {"Genie", 140700},
        {"Tank Company", 120500}, // the shipped rules still hold
    };
    // Level-1 items with a fixed template number and no template database, so only the layered
    // name rules decide.
    for (const auto& c : cases)
        EXPECT_EQ(placer.place(*test::makeItem(1, 2210001, c.name)).entity, c.entity) << c.name;
    // The rule that placed a unit names its file and line.
    const UnitSymbol rifle = placer.place(*test::makeItem(1, 2210001, "Rifle Company"));
    // rule is an index into rules(). origin is the rule file's path, a colon and its line number,
    // here the user's first line.
    EXPECT_EQ(rules.rules()[static_cast<std::size_t>(rifle.rule)].origin,
              (config.path() / kSymbolRulesFileName).string() + ":1");
}

TEST(UnitSymbolsTest, EveryArmHasAnIconInsideItsFrame)
{
    const SymbolRules rules = shipped();
    // The friendly frame is wider than high and the hostile one square; every icon must fit both.
    const Rect friendFrame{100, 50, 36, 24};
    const Rect hostileFrame{100, 50, 30, 30};
    std::vector<std::uint32_t> entities;
    // Collects the entity of every rule without the headquarters flag, repeats included, and
    // expects at least 16.
    for (const SymbolRule& rule : rules.rules()) {
        if (!rule.headquarters)
            entities.push_back(rule.entity);
    }
    ASSERT_GE(entities.size(), 16U);
    for (const std::uint32_t entity : entities) {
        for (const bool hostile : {false, true}) {
            const Rect& frame = hostile ? hostileFrame : friendFrame;
            // The fields given are entity, rule index, source and headquarters flag; this call
            // draws each entity as a plain, non-headquarters unit.
            const std::vector<IconPart> icon = symbolIcon({entity, 0, SymbolSource::Name, false}, frame, hostile);
            EXPECT_FALSE(icon.empty()) << entity;
            // Inclusive bounds with a 1e-9 slack for rounding.
            auto inside = [&](Point p) {
                return p.x >= frame.x - 1e-9 && p.x <= frame.right() + 1e-9 && p.y >= frame.y - 1e-9
                       && p.y <= frame.bottom() + 1e-9;
            };
            for (const IconPart& part : icon) {
                for (const Point& p : part.points)
                    EXPECT_TRUE(inside(p)) << entity << ' ' << p.x << ',' << p.y;
                // Parts other than lines also carry a rectangle, whose opposite corners must lie
                // in the frame.
                if (part.kind != IconPart::Kind::Line) {
                    EXPECT_TRUE(inside({part.rect.x, part.rect.y})) << entity;
                    EXPECT_TRUE(inside({part.rect.right(), part.rect.bottom()})) << entity;
                }
            }
        }
    }
    // Infantry is the frame's two diagonals; no entity and no headquarters
    // draw nothing; the headquarters staff reaches below the frame.
    const std::vector<IconPart> infantry = symbolIcon({121100, 0, SymbolSource::Name, false}, friendFrame, false);
    // Two parts; the first starts on the frame's left edge and ends on its bottom edge.
    ASSERT_EQ(infantry.size(), 2U);
    EXPECT_DOUBLE_EQ(infantry[0].points.front().x, friendFrame.x);
    EXPECT_DOUBLE_EQ(infantry[0].points.back().y, friendFrame.bottom());
    // A default symbol, with no entity and no headquarters, yields no parts.
    EXPECT_TRUE(symbolIcon({}, friendFrame, false).empty());
    // A headquarters without an entity draws one line whose end drops below the frame.
    const std::vector<IconPart> staff = symbolIcon({0, -1, SymbolSource::None, true}, friendFrame, false);
    ASSERT_EQ(staff.size(), 1U);
    EXPECT_GT(staff[0].points.back().y, friendFrame.bottom());
}

} // namespace
} // namespace kestrel::chart
