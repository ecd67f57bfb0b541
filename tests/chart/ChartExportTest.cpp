/*
 * Checks every export of a built organization: CSV, indented text, JSON, SVG, MSDL and PDF. A
 * fixture loads the worked example and appends a hostile platoon. An export scope names the root
 * items and optionally a depth limit, a title and symbol rules for the writers to use. The tests
 * expect UTF-8 output escaped per format and a false return on a failing stream.
 */
#include "support/ChartTestSupport.h"
#include "support/MiniJson.h"
#include "support/MiniXml.h"
#include "support/ModelTestSupport.h"
#include "support/OrgExample.h"

#include "chart/ChartExport.h"
#include "chart/TextEncoding.h"
#include "chart/UnitSymbols.h"

#include "model/CreatedList.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace kestrel::chart {
namespace {

// The worked example with a hostile platoon whose name needs escaping in
// every format: a comma, quotes, a backslash, a Latin-1 letter, markup and a
// control character.
class ChartExportTest : public ::testing::Test {
protected:
    ChartExportTest()
    {
        EXPECT_TRUE(test::readText(list, test::kOrgExample));
        auto odd = test::makeItem(0, 1101, "Kampfgruppe \"K\\\xF6ln\", <A&B>\x01");
        odd->serialNumber = 9;
        // Serial 9 and morale 5 reappear in its CSV row; nation 1 makes it hostile.
        odd->morale = 5;
        list.appendItem(std::move(odd));
    }

    ExportScope all() const
    {
        ExportScope scope;
        // Only top-level items become roots; each writer walks down from them to their children.
        for (const auto& item : list.items())
            scope.roots.push_back(&*item);
        return scope;
    }

    CreatedList list;
};

TEST_F(ChartExportTest, SidcDigitsForEveryEchelonAndSide)
{
    const char* const amplifiers[] = {"14", "15", "16", "17", "18", "21", "22", "23"};
    for (UnitLevel level = 0; level < kLevelCount; ++level) {
        for (const bool hostile : {false, true}) {
            const std::uint32_t nation = hostile ? 1 : 22;
            // A platoon reference is nation × 1000 + 101 and any other nation × 100000 + 1, so
            // each level gets one friendly (22) and one hostile (1) unit.
            const auto item = test::makeItem(level, level == 0 ? nation * 1000 + 101 : nation * 100000 + 1);
            // Only the fourth digit, 3 for friendly or 6 for hostile, and the two echelon digits
            // vary. A nation 22 battalion, level 2, gives 10031000160000000000.
            const std::string expected = std::string("100") + (hostile ? "6" : "3") + "1000" + amplifiers[level]
                                         + "0000000000";
            EXPECT_EQ(sidcOf(*item), expected) << level << ' ' << hostile;
            EXPECT_EQ(expected.size(), 20U);
        }
    }
}

// One field per class of character: quoted for a comma, a quote, a line
// break and a blank at either end; left bare otherwise.
TEST(CsvField, QuotesPerCharacterClass)
{
    // A tab inside stays bare, but at either end it quotes just as a space does. Latin-1 0xE9
    // becomes the UTF-8 bytes C3 A9 whether quoted or not, and each quote inside is doubled.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"1st Platoon", "1st Platoon"},
        {"in\tside", "in\tside"},
        {"R\xE9giment", "R\xC3\xA9giment"},
        {"A,B", "\"A,B\""},
        {R"(the "K")", R"("the ""K""")"},
        {R"(")", R"("""")"},
        {"line\nbreak", "\"line\nbreak\""},
        {"line\rbreak", "\"line\rbreak\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"\tlead", "\"\tlead\""},
        {"trail\t", "\"trail\t\""},
        {"\xE9 ", "\"\xC3\xA9 \""},
    };
    for (const auto& [field, written] : cases) {
        // Starting from "x," shows that the field is appended after existing text, not written
        // over it.
        std::string out = "x,";
        appendCsvField(out, field);
        EXPECT_EQ(out, "x," + std::string(written)) << field;
    }
}

TEST_F(ChartExportTest, CsvHasOneQuotedUtf8RowPerItemWithItsParent)
{
    std::ostringstream out;
    ASSERT_TRUE(writeCsv(out, all()));
    // Rows end in CRLF. Parent is the parent's serial and stays empty for roots, and depth counts
    // from the scope's root. The odd name is quoted with doubled quotes and 0xF6 turned to UTF-8,
    // while the control character 0x01 is kept as it is. Only the HQ platoon has a command value.
    EXPECT_EQ(
        out.str(),
        "serial,parent,depth,type,reference,nation,echelon,name,morale,command,symbol\r\n"
        "0,,0,B,2220001,Israel,battalion,1st Battalion,6,,10031000160000000000\r\n"
        "1,0,1,P,22403,Israel,platoon,HQ,6,3,10031000140000000000\r\n"
        "2,0,1,C,2210001,Israel,company,1st Company,6,,10031000150000000000\r\n"
        "3,2,2,P,22101,Israel,platoon,1st Platoon,6,,10031000140000000000\r\n"
        "4,2,2,P,22102,Israel,platoon,2nd Platoon,6,,10031000140000000000\r\n"
        "5,,0,P,22105,Israel,platoon,Independent Unit,7,,10031000140000000000\r\n"
        "9,,0,P,1101,Germany,platoon,\"Kampfgruppe \"\"K\\\xC3\xB6ln\"\", <A&B>\x01\",5,,10061000140000000000\r\n");

    ExportScope company;
    company.roots.push_back(list.findBySerialNumber(2));
    // As a root, the company gets depth 0 and an empty parent though it has a parent in the list.
    // Limit 1 still writes its platoons at depth 1, so the limit is the deepest depth written.
    company.depthLimit = 1;
    std::ostringstream part;
    ASSERT_TRUE(writeCsv(part, company));
    EXPECT_EQ(part.str(), "serial,parent,depth,type,reference,nation,echelon,name,morale,command,symbol\r\n"
                          "2,,0,C,2210001,Israel,company,1st Company,6,,10031000150000000000\r\n"
                          "3,2,1,P,22101,Israel,platoon,1st Platoon,6,,10031000140000000000\r\n"
                          "4,2,1,P,22102,Israel,platoon,2nd Platoon,6,,10031000140000000000\r\n");
}

TEST_F(ChartExportTest, TextListingIndentsByDepth)
{
    ExportScope scope = all();
    // Drops the hostile platoon so the listing holds the example alone.
    scope.roots.pop_back();
    std::ostringstream out;
    ASSERT_TRUE(writeTextListing(out, scope));
    // Each depth adds two spaces, and a command rating follows the name in parentheses.
    EXPECT_EQ(out.str(), "1st Battalion\n"
                         "  HQ (Command 3)\n"
                         "  1st Company\n"
                         "    1st Platoon\n"
                         "    2nd Platoon\n"
                         "Independent Unit\n");
    scope.depthLimit = 1;
    std::ostringstream shallow;
    ASSERT_TRUE(writeTextListing(shallow, scope));
    // Limit 1 leaves out the two platoons at depth 2 and keeps the depth-0 and depth-1 items.
    EXPECT_EQ(shallow.str(), "1st Battalion\n  HQ (Command 3)\n  1st Company\nIndependent Unit\n");
}

TEST_F(ChartExportTest, JsonIsTheUnitHierarchy)
{
    // Several top-level items are the subOrganizations of one root object,
    // the document, named by the scope's title.
    ExportScope scope = all();
    scope.title = "Sinai \xC9tude";
    std::ostringstream out;
    ASSERT_TRUE(writeJson(out, scope));
    const auto parsed = test::JsonReader::parse(out.str());
    ASSERT_TRUE(parsed) << out.str();
    ASSERT_EQ(parsed->kind, test::JsonValue::Kind::Object);
    // The title's Latin-1 0xC9 comes out as UTF-8 C3 89, and the document's own code has zeros for
    // its echelon digits.
    EXPECT_EQ((*parsed)["options"]["uniqueDesignation"].text, "Sinai \xC3\x89tude");
    EXPECT_EQ((*parsed)["options"]["sidc"].text, "10031000000000000000");
    const test::JsonValue& roots = (*parsed)["subOrganizations"];
    ASSERT_EQ(roots.kind, test::JsonValue::Kind::Array);
    ASSERT_EQ(roots.items.size(), 3U);
    const test::JsonValue& battalion = roots[0];
    EXPECT_EQ(battalion["options"]["uniqueDesignation"].text, "1st Battalion");
    EXPECT_EQ(battalion["options"]["sidc"].text, "10031000160000000000");
    // Index 1 is the company, because the HQ platoon comes first among the battalion's children.
    const test::JsonValue& company = battalion["subOrganizations"][1];
    EXPECT_EQ(company["options"]["uniqueDesignation"].text, "1st Company");
    ASSERT_EQ(company["subOrganizations"].items.size(), 2U);
    EXPECT_EQ(company["subOrganizations"][1]["options"]["uniqueDesignation"].text, "2nd Platoon");
    // A leaf still carries an empty subOrganizations array rather than none.
    EXPECT_EQ(company["subOrganizations"][1]["subOrganizations"].items.size(), 0U);
    // The parser undoes JSON escaping, so quotes, backslash and the control character read back as
    // they were; only 0xF6 is now UTF-8.
    EXPECT_EQ(roots[2]["options"]["uniqueDesignation"].text, "Kampfgruppe \"K\\\xC3\xB6ln\", <A&B>\x01");
    EXPECT_EQ(roots[2]["options"]["sidc"].text, "10061000140000000000");

    // One organization is written as the object itself.
    ExportScope one;
    one.roots.push_back(&*list.items()[0]);
    one.depthLimit = 1;
    std::ostringstream single;
    ASSERT_TRUE(writeJson(single, one));
    const auto object = test::JsonReader::parse(single.str());
    ASSERT_TRUE(object) << single.str();
    ASSERT_EQ(object->kind, test::JsonValue::Kind::Object);
    ASSERT_EQ((*object)["subOrganizations"].items.size(), 2U);
    // Depth limit 1 leaves the company, at depth 1, with an empty list.
    EXPECT_EQ((*object)["subOrganizations"][1]["subOrganizations"].items.size(), 0U);
}

TEST_F(ChartExportTest, SvgShowsEveryBoxWithEscapedUtf8Text)
{
    const ChartLayout layout = layoutForest(all().roots, {});
    std::ostringstream out;
    ASSERT_TRUE(writeSvg(out, layout, {}));
    const std::string svg = out.str();
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0U);
    // The view box is the layout's bounds with the fractions cut off.
    const std::string viewBox = "viewBox=\"0 0 " + std::to_string(static_cast<int>(layout.bounds.width)) + ' '
                                + std::to_string(static_cast<int>(layout.bounds.height)) + '"';
    EXPECT_NE(svg.find(viewBox), std::string::npos) << viewBox;
    std::size_t titles = 0;
    for (std::size_t at = svg.find("<title>"); at != std::string::npos; at = svg.find("<title>", at + 1))
        ++titles;
    // One title per box, holding the full name even when the shown lines are shortened.
    EXPECT_EQ(titles, layout.boxes.size());
    // Quotes, angle brackets and the ampersand become entities. The control character becomes
    // U+FFFD (EF BF BD), since XML 1.0 cannot hold it.
    EXPECT_NE(svg.find("<title>Kampfgruppe &quot;K\\\xC3\xB6ln&quot;, &lt;A&amp;B&gt;\xEF\xBF\xBD</title>"),
              std::string::npos);
    EXPECT_NE(svg.find(">HQ</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Command 3</text>"), std::string::npos);
    // The platoon mark, three bullets, written as UTF-8.
    EXPECT_NE(svg.find(">\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2</text>"), std::string::npos);
    EXPECT_NE(svg.find("<polygon"), std::string::npos); // the hostile platoon
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST_F(ChartExportTest, SvgSplitsConnectorsSoNoAttributeGrowsLarge)
{
    // Thousands of connectors, more than one path element holds.
    // A battalion of 250 companies of 100 platoons each.
    auto root = test::makeItem(2, 2220001, "Battalion");
    // 250 companies of 100 platoons each put 25250 boxes below the root.
    for (int c = 0; c < 250; ++c) {
        CreatedUnit& company = test::addChild(*root, 1, 2210001, "Company");
        for (int p = 0; p < 100; ++p)
            test::addChild(company, 0, 22101, "Platoon");
    }
    const ChartLayout layout = layoutChart(*root, {});
    // Each connector takes more than 10 characters, so in one path they
    // would make an attribute of more than 200 kB.
    ASSERT_GT(layout.connectors.size(), 20'000U);
    std::ostringstream out;
    ASSERT_TRUE(writeSvg(out, layout, {}));
    const std::string svg = out.str();
    std::size_t longest = 0;
    // Measures each attribute value from its opening =" to the next quote and keeps the longest.
    for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at)) {
        const std::size_t end = svg.find('"', at + 2);
        ASSERT_NE(end, std::string::npos);
        longest = std::max(longest, end - at - 2);
        at = end + 1;
    }
    EXPECT_LT(longest, 200'000U);
    // The count of capital M matches the connectors only if each connector starts one move-to and
    // nothing else in the file uses that letter.
    EXPECT_EQ(static_cast<std::size_t>(std::count(svg.begin(), svg.end(), 'M')), layout.connectors.size());
    EXPECT_TRUE(test::XmlReader::parse(svg));
}

TEST_F(ChartExportTest, SymbolsReachTheSvgJsonAndCsv)
{
    SymbolRules rules;
    std::vector<std::string> problems;
    // With these rules, 1st Platoon's code carries 121100 after its echelon digits, and the HQ's
    // eighth digit changes from 0 to 2.
    rules.append("rifle, platoon = 121100\nhq = HQ\n", "rules", problems);
    ExportScope scope = all();
    scope.symbolRules = &rules;
    std::ostringstream csv;
    ASSERT_TRUE(writeCsv(csv, scope));
    EXPECT_NE(csv.str().find(",HQ,6,3,10031002140000000000\r\n"), std::string::npos) << csv.str();
    EXPECT_NE(csv.str().find(",1st Platoon,6,,10031000141211000000\r\n"), std::string::npos);
    std::ostringstream json;
    ASSERT_TRUE(writeJson(json, scope));
    EXPECT_NE(json.str().find("\"sidc\": \"10031000141211000000\""), std::string::npos);

    ChartOptions options;
    options.symbolRules = &rules;
    std::ostringstream svg;
    // The SVG gets the rules through the chart options and the layout, not through the export
    // scope.
    ASSERT_TRUE(writeSvg(svg, layoutForest(scope.roots, options), options));
    // The infantry cross of each platoon box, drawn as two polylines.
    std::size_t lines = 0;
    for (std::size_t at = svg.str().find("<polyline"); at != std::string::npos;
         at = svg.str().find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2U * 2 + 1); // two platoons, and the HQ's staff
}

TEST_F(ChartExportTest, MsdlHasASidePerSideAForcePerNationAndEveryUnitUnderItsSuperior)
{
    ExportScope scope = all();
    scope.title = "Both <Sides>";
    std::ostringstream out;
    ASSERT_TRUE(writeMsdl(out, scope));
    const auto root = test::XmlReader::parse(out.str());
    ASSERT_TRUE(root) << out.str();
    EXPECT_EQ(root->name, "MilitaryScenario");
    EXPECT_EQ((*root)["ScenarioID"]["name"].text, "Both <Sides>");

    // Sides are their own allegiance; forces belong to their side.
    std::map<std::string, std::string> sideOf; // force side handle -> allegiance
    std::map<std::string, std::string> nameOf;
    for (const test::XmlElement* side : (*root)["ForceSides"].all("ForceSide")) {
        sideOf[(*side)["ObjectHandle"].text] = (*side)["AllegianceHandle"].text;
        nameOf[(*side)["ObjectHandle"].text] = (*side)["ForceSideName"].text;
    }
    std::vector<std::string> sides;
    for (const auto& [handle, allegiance] : sideOf) {
        if (handle == allegiance)
            sides.push_back(nameOf[handle]);
    }
    ASSERT_EQ(sides.size(), 2U);
    EXPECT_EQ(sideOf.size(), 4U); // and the forces of Israel and Germany

    const auto units = (*root)["Organizations"]["Units"].all("Unit");
    ASSERT_EQ(units.size(), 7U);
    std::map<std::string, const test::XmlElement*> byHandle;
    for (const test::XmlElement* unit : units) {
        // Each handle is 36 characters, and emplace returning false would mark a repeated one.
        EXPECT_EQ((*unit)["ObjectHandle"].text.size(), 36U);
        EXPECT_TRUE(byHandle.emplace((*unit)["ObjectHandle"].text, unit).second);
    }
    // A unit under another unit names its superior through a command relation. A top-level unit
    // names its force instead, shown as force and side, such as "Israel of Friendly".
    auto superiorName = [&](const test::XmlElement& unit) -> std::string {
        const test::XmlElement& relation = unit["Relations"]["ForceRelation"];
        const test::XmlElement& data = relation["ForceRelationData"];
        if (relation["ForceRelationChoice"].text == "UNIT")
            return (*byHandle.at(data["CommandRelation"]["CommandingSuperiorHandle"].text))["Name"].text;
        const std::string& force = data["ForceSideHandle"].text;
        return nameOf.at(force) + " of " + nameOf.at(sideOf.at(force));
    };
    const std::pair<const char*, const char*> expected[] = {
        {"1st Battalion", "Israel of Friendly"},
        {"HQ", "1st Battalion"},
        {"1st Company", "1st Battalion"},
        {"1st Platoon", "1st Company"},
        {"2nd Platoon", "1st Company"},
        {"Independent Unit", "Israel of Friendly"},
        {"Kampfgruppe \"K\\\xC3\xB6ln\", <A&B>\xEF\xBF\xBD", "Germany of Hostile"},
    };
    // Units come in tree order, each parent before its children, matching the expected list.
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ((*units[i])["Name"].text, expected[i].first);
        EXPECT_EQ(superiorName(*units[i]), expected[i].second) << expected[i].first;
        EXPECT_EQ((*units[i])["SymbolIdentifier"].text.size(), 15U);
    }
    // MSDL also carries a 15-character symbol identifier: its second letter is F for friendly or H
    // for hostile, and its twelfth is the echelon, F for battalion and D for platoon.
    EXPECT_EQ((*units[0])["SymbolIdentifier"].text, "SFGPU------F---");
    EXPECT_EQ((*units[6])["SymbolIdentifier"].text, "SHGPU------D---");
    EXPECT_EQ((*units[0])["UnitSymbolModifiers"]["Echelon"].text, "BATTALION");
}

TEST_F(ChartExportTest, AFailingStreamIsReported)
{
    std::ostringstream out;
    // Once badbit is set every later write fails, so each writer, PDF and SVG included, must check
    // the stream and return false.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(writeCsv(out, all()));
    EXPECT_FALSE(writeJson(out, all()));
    EXPECT_FALSE(writeTextListing(out, all()));
    EXPECT_FALSE(writeMsdl(out, all()));
    EXPECT_FALSE(writePdf(out, layoutChart(*list.items()[0], {}), {}, PdfPaging::A4));
    EXPECT_FALSE(writeSvg(out, layoutChart(*list.items()[0], {}), {}));
}

} // namespace
} // namespace kestrel::chart
