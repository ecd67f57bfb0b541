#include "support/MiniJson.h"
#include "support/ModelTestSupport.h"
#include "support/OrgExample.h"

#include "chart/ChartExport.h"
#include "chart/TextEncoding.h"

#include "model/CreatedList.h"

#include <gtest/gtest.h>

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
        odd->morale = 5;
        list.appendItem(std::move(odd));
    }

    ExportScope all() const
    {
        ExportScope scope;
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
            const auto item = test::makeItem(level, level == 0 ? nation * 1000 + 101 : nation * 100000 + 1);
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
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"1st Platoon", "1st Platoon"},
        {"in\tside", "in\tside"},
        {"R\xE9giment", "R\xC3\xA9giment"},
        {"A,B", "\"A,B\""},
        {"the \"K\"", "\"the \"\"K\"\"\""},
        {"\"", "\"\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"line\rbreak", "\"line\rbreak\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"\tlead", "\"\tlead\""},
        {"trail\t", "\"trail\t\""},
        {"\xE9 ", "\"\xC3\xA9 \""},
    };
    for (const auto& [field, written] : cases) {
        std::string out = "x,";
        appendCsvField(out, field);
        EXPECT_EQ(out, "x," + std::string(written)) << field;
    }
}

TEST_F(ChartExportTest, CsvHasOneQuotedUtf8RowPerItemWithItsParent)
{
    std::ostringstream out;
    ASSERT_TRUE(writeCsv(out, all()));
    EXPECT_EQ(out.str(), "serial,parent,depth,type,reference,nation,echelon,name,morale,command\r\n"
                         "0,,0,B,2220001,Israel,battalion,1st Battalion,6,\r\n"
                         "1,0,1,P,22403,Israel,platoon,HQ,6,3\r\n"
                         "2,0,1,C,2210001,Israel,company,1st Company,6,\r\n"
                         "3,2,2,P,22101,Israel,platoon,1st Platoon,6,\r\n"
                         "4,2,2,P,22102,Israel,platoon,2nd Platoon,6,\r\n"
                         "5,,0,P,22105,Israel,platoon,Independent Unit,7,\r\n"
                         "9,,0,P,1101,Germany,platoon,\"Kampfgruppe \"\"K\\\xC3\xB6ln\"\", <A&B>\x01\",5,\r\n");

    ExportScope company;
    company.roots.push_back(list.findBySerialNumber(2));
    company.depthLimit = 1;
    std::ostringstream part;
    ASSERT_TRUE(writeCsv(part, company));
    EXPECT_EQ(part.str(), "serial,parent,depth,type,reference,nation,echelon,name,morale,command\r\n"
                          "2,,0,C,2210001,Israel,company,1st Company,6,\r\n"
                          "3,2,1,P,22101,Israel,platoon,1st Platoon,6,\r\n"
                          "4,2,1,P,22102,Israel,platoon,2nd Platoon,6,\r\n");
}

TEST_F(ChartExportTest, TextListingIndentsByDepth)
{
    ExportScope scope = all();
    scope.roots.pop_back();
    std::ostringstream out;
    ASSERT_TRUE(writeTextListing(out, scope));
    EXPECT_EQ(out.str(), "1st Battalion\n"
                         "  HQ (Command 3)\n"
                         "  1st Company\n"
                         "    1st Platoon\n"
                         "    2nd Platoon\n"
                         "Independent Unit\n");
    scope.depthLimit = 1;
    std::ostringstream shallow;
    ASSERT_TRUE(writeTextListing(shallow, scope));
    EXPECT_EQ(shallow.str(), "1st Battalion\n  HQ (Command 3)\n  1st Company\nIndependent Unit\n");
}

TEST_F(ChartExportTest, JsonIsTheUnitHierarchy)
{
    std::ostringstream out;
    ASSERT_TRUE(writeJson(out, all()));
    const auto parsed = test::JsonReader::parse(out.str());
    ASSERT_TRUE(parsed) << out.str();
    const test::JsonValue& roots = *parsed;
    ASSERT_EQ(roots.kind, test::JsonValue::Kind::Array);
    ASSERT_EQ(roots.items.size(), 3U);
    const test::JsonValue& battalion = roots[0];
    EXPECT_EQ(battalion["options"]["uniqueDesignation"].text, "1st Battalion");
    EXPECT_EQ(battalion["options"]["sidc"].text, "10031000160000000000");
    const test::JsonValue& company = battalion["subOrganizations"][1];
    EXPECT_EQ(company["options"]["uniqueDesignation"].text, "1st Company");
    ASSERT_EQ(company["subOrganizations"].items.size(), 2U);
    EXPECT_EQ(company["subOrganizations"][1]["options"]["uniqueDesignation"].text, "2nd Platoon");
    EXPECT_EQ(company["subOrganizations"][1]["subOrganizations"].items.size(), 0U);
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
    EXPECT_EQ((*object)["subOrganizations"][1]["subOrganizations"].items.size(), 0U);
}

TEST_F(ChartExportTest, SvgShowsEveryBoxWithEscapedUtf8Text)
{
    const ChartLayout layout = layoutForest(all().roots, {});
    std::ostringstream out;
    ASSERT_TRUE(writeSvg(out, layout, {}));
    const std::string svg = out.str();
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0U);
    const std::string viewBox = "viewBox=\"0 0 " + std::to_string(static_cast<int>(layout.bounds.width)) + ' '
                                + std::to_string(static_cast<int>(layout.bounds.height)) + '"';
    EXPECT_NE(svg.find(viewBox), std::string::npos) << viewBox;
    std::size_t titles = 0;
    for (std::size_t at = svg.find("<title>"); at != std::string::npos; at = svg.find("<title>", at + 1))
        ++titles;
    EXPECT_EQ(titles, layout.boxes.size());
    EXPECT_NE(svg.find("<title>Kampfgruppe &quot;K\\\xC3\xB6ln&quot;, &lt;A&amp;B&gt;\xEF\xBF\xBD</title>"),
              std::string::npos);
    EXPECT_NE(svg.find(">HQ</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Command 3</text>"), std::string::npos);
    EXPECT_NE(svg.find(">\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2</text>"), std::string::npos);
    EXPECT_NE(svg.find("<polygon"), std::string::npos); // the hostile platoon
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST_F(ChartExportTest, AFailingStreamIsReported)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(writeCsv(out, all()));
    EXPECT_FALSE(writeJson(out, all()));
    EXPECT_FALSE(writeTextListing(out, all()));
    EXPECT_FALSE(writeSvg(out, layoutChart(*list.items()[0], {}), {}));
}

} // namespace
} // namespace kestrel::chart
