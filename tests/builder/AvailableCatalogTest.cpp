/*
 * Tests AvailableCatalog on a fixture that is written to a temporary folder and loaded into a
 * TemplateDatabase. The tests compare its expanded tree, row limits, row counts, nation reports,
 * images and carried templates, and what a new date changes. Two scale tests build a SharedChain
 * in memory instead, a tree that doubles at every level. They check that the row count saturates
 * and that the reports are capped with a count of the rest.
 */
#include "builder/AvailableCatalog.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

#include "support/AvailableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

namespace kestrel {
namespace {

// The tree as the catalogue describes it, every item expanded.
std::string dump(const AvailableCatalog& catalog)
{
    std::ostringstream out;
    // A std::function lets the lambda call itself. Each line is indented two spaces per depth, as
    // in the fixture's expected text, and hasChildren is checked against children at every item.
    std::function<void(const AvailableItem&, int)> walk = [&](const AvailableItem& item, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << AvailableCatalog::text(item) << '\n';
        const auto children = catalog.children(item);
        EXPECT_EQ(catalog.hasChildren(item), !children.empty()) << AvailableCatalog::text(item);
        for (const AvailableItem& child : children)
            walk(child, depth + 1);
    };
    walk(AvailableItem::root(), 0);
    return out.str();
}

class AvailableCatalogTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test when the fixture fails to load; a clean load returns nullopt.
    void SetUp() override
    {
        test::writeAvailableFixture(dir);
        ErrorLog log;
        ASSERT_EQ(database.load(dir.path(), log), std::nullopt);
    }

    // Records a failure when the template is missing; gtest's ASSERT macros work only in functions
    // that return void.
    const UnitTemplate& find(UnitLevel level, std::uint32_t reference)
    {
        const UnitTemplate* t = database.find(level, reference);
        EXPECT_NE(t, nullptr);
        return *t;
    }

    test::TempDir dir;
    TemplateDatabase database;
};

TEST_F(AvailableCatalogTest, FullTreeAtJune1948)
{
    AvailableCatalog catalog(database);
    // Compares the whole expanded tree, root and every line below it, with the fixture's expected
    // text.
    EXPECT_EQ(dump(catalog), test::kAvailableFixtureTree1948);
}

// At each depth the count's limit lies exactly at the rows the tree shows
// down to it: the lines of the fixture's tree indented no further.
TEST_F(AvailableCatalogTest, TreeRowsExceedAtTheRowsShownDownToTheDepth)
{
    AvailableCatalog catalog(database);
    const std::string tree = test::kAvailableFixtureTree1948;
    // The depth is capped at 1000 before it is doubled, so INT_MAX cannot overflow; any depth past
    // the tree's own counts every line. At depth 0 only the root counts: rows is 1, and 0 must
    // already exceed.
    for (const int depth : {0, 1, 2, 3, 5, 7, std::numeric_limits<int>::max()}) {
        std::uint64_t rows = 0;
        std::istringstream lines(tree);
        for (std::string line; std::getline(lines, line);) {
            if (line.find_first_not_of(' ') <= 2 * static_cast<std::size_t>(std::min(depth, 1000)))
                ++rows;
        }
        EXPECT_FALSE(catalog.treeRowsExceed(depth, rows)) << depth;
        // The count one below the limit must be reported as exceeded, which pins the limit to
        // exactly rows.
        EXPECT_TRUE(catalog.treeRowsExceed(depth, rows - 1)) << depth;
    }
}

TEST_F(AvailableCatalogTest, ReportsInFillingOrderWithTheLabelOfTheItemAbove)
{
    AvailableCatalog catalog(database);
    // Nation 22 gives the fixture's list in order; 23 and 5 give none.
    EXPECT_EQ(catalog.nationReports(22),
              std::vector<std::string>(std::begin(test::kIsraelReports1948), std::end(test::kIsraelReports1948)));
    EXPECT_TRUE(catalog.nationReports(23).empty());
    EXPECT_TRUE(catalog.nationReports(5).empty());
}

TEST_F(AvailableCatalogTest, ADifferentDateChangesTemplatesEntriesAndReports)
{
    AvailableCatalog catalog(database);
    // The dates in these tests are month and year, as ItemDetailsTest's "June 1948" for {6, 48}
    // shows, so this is January 1973.
    catalog.setDate({1, 73});
    const auto folders = catalog.folderTemplates(22);
    std::vector<std::string> companies;
    // The folders are indexed by unit level, as find's levels show: 1 holds the companies, 0 the
    // platoons.
    for (const UnitTemplate* t : folders[1])
        companies.emplace_back(t->name);
    EXPECT_EQ(companies, (std::vector<std::string>{"1st Company", "Ghost Company", "Bad Company", "Late Company"}));
    std::vector<std::string> platoons;
    for (const UnitTemplate* t : folders[0])
        platoons.push_back(AvailableCatalog::text(AvailableItem::templateItem(*t)));
    EXPECT_EQ(platoons,
              (std::vector<std::string>{"Rifle Platoon [30]", "HQ Section", "Mortar Section", "Late Platoon [50]"}));
    // The early platoon has gone from "B Platoon", the late slot has come.
    std::vector<std::string> entryTexts;
    // Lists each entry of the company and, indented, its alternatives; an alternative below 100%
    // carries its percentage.
    for (const AvailableItem& entry : catalog.children(AvailableItem::templateItem(find(1, 2210001)))) {
        entryTexts.push_back(AvailableCatalog::text(entry));
        for (const AvailableItem& alternative : catalog.children(entry))
            entryTexts.push_back("  " + AvailableCatalog::text(alternative));
    }
    EXPECT_EQ(entryTexts,
              (std::vector<std::string>{"A Platoon", "  Rifle Platoon", "B Platoon", "  (60%) Rifle Platoon",
                                        "Late Slot", "  Late Platoon", "HQ", "  HQ Section"}));
    // X Company's late company now exists; nothing is missing any more.
    EXPECT_TRUE(catalog.nationReports(22).empty());
}

TEST_F(AvailableCatalogTest, ImagesAndCarriedTemplates)
{
    const UnitTemplate& company = find(1, 2210001);
    // The company's second entry, whose item is expected to show image 1 and carry no template.
    const auto& entry = company.asOrgTemplate()->entries[1];
    struct Case {
        AvailableItem item;
        int image;
        const UnitTemplate* carried;
    };
    const Case cases[] = {
        {AvailableItem::root(), 0, nullptr},
        {AvailableItem::nationItem(22), 31, nullptr},
        {AvailableItem::folder(22, 3), 4, nullptr},
        {AvailableItem::templateItem(company), 31, &company},
        {AvailableItem::entryItem(entry), 1, nullptr},
        {AvailableItem::alternative(find(0, 23101), 50), 32, &find(0, 23101)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AvailableCatalog::image(c.item), c.image) << AvailableCatalog::text(c.item);
        EXPECT_EQ(AvailableCatalog::carriedTemplate(c.item), c.carried) << AvailableCatalog::text(c.item);
    }
    // At 100% the text shows no percentage, only the name.
    EXPECT_EQ(AvailableCatalog::text(AvailableItem::alternative(company, 35)), "(35%) 1st Company");
    EXPECT_EQ(AvailableCatalog::text(AvailableItem::alternative(company, 100)), "1st Company");
}

TEST_F(AvailableCatalogTest, LogicalRowCountMatchesTheExpandedTree)
{
    AvailableCatalog catalog(database);
    // Israel's part of the dump: from its line to the line before "Egypt".
    const std::string tree = test::kAvailableFixtureTree1948;
    // The counted newlines run from Israel's own line to the one before Egypt, so minus one leaves
    // the rows below the nation.
    const auto begin = tree.find("  Israel\n");
    const auto end = tree.find("  Egypt\n");
    // Cast to long for the iterator arithmetic.
    const auto lines = std::count(tree.begin() + static_cast<long>(begin), tree.begin() + static_cast<long>(end), '\n');
    EXPECT_EQ(catalog.logicalRowCount(22), static_cast<std::uint64_t>(lines - 1));
    // A nation with nothing in the database counts no rows.
    EXPECT_EQ(catalog.logicalRowCount(5), 0u);
}

// Companies that each hold the one before them twice: the fully expanded tree
// doubles with every link of the chain.
class SharedChain {
public:
    // With a bad entry in the first company, every appearance of it reports.
    SharedChain(int length, bool badBottom)
    {
        auto platoon = std::make_unique<PlatoonTemplate>();
        platoon->referenceNumber = 23101;
        platoon->setName("Rifle Platoon");
        const UnitTemplate* rifle = database.add(std::move(platoon));
        auto late = std::make_unique<PlatoonTemplate>();
        late->referenceNumber = 23102;
        late->setName("Late Platoon");
        // Starts in January 1973, so before that date the "Gone" entry that uses it has nothing to
        // fill it.
        late->startDate = {1, 73};
        const UnitTemplate* latePlatoon = database.add(std::move(late));
        const UnitTemplate* below = rifle;
        for (int i = 0; i < length; ++i) {
            // Each company is a level-1 organization whose reference starts with 23, the chain's
            // nation.
            auto org = std::make_unique<OrgTemplate>(1);
            org->referenceNumber = 2310001 + static_cast<std::uint32_t>(i);
            org->setName("Company " + std::to_string(i));
            // Two alternatives point at the same company below, so every link doubles the rows
            // under it.
            const std::vector<UnitAlternative> slot = {{below, 50}, {below, 50}};
            appendEntry(*org, database.arena(), "Slot", slot);
            if (i == 0 && badBottom) {
                const std::vector<UnitAlternative> gone = {{latePlatoon, 100}};
                appendEntry(*org, database.arena(), "Gone", gone);
            }
            // The new company becomes the one the next link holds twice.
            below = database.add(std::move(org));
        }
    }

    TemplateDatabase database;
};

TEST(AvailableCatalogScale, LongChainsAreWorkedOutOncePerTemplateWithoutDeepRecursion)
{
    // 2 to the power 50000 rows cannot fit, so the count must saturate at the largest uint64_t.
    // The chain has no bad entry, so no reports.
    SharedChain chain(50000, false);
    AvailableCatalog catalog(chain.database);
    EXPECT_EQ(catalog.logicalRowCount(23), std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(catalog.nationReports(23).empty());
}

TEST(AvailableCatalogScale, ANestedReportIsShownForEveryAppearance)
{
    SharedChain chain(10, true);
    AvailableCatalog catalog(chain.database);
    const auto reports = catalog.nationReports(23);
    // Company i appears 2^i times below itself and the companies above: 1023
    // reports, of which the first thousand are given and the rest counted.
    ASSERT_EQ(reports.size(), 1001u);
    // 1000 reports are shown plus a summary line, and 1023 - 1000 leaves 23 counted.
    EXPECT_EQ(reports[999], "Missing subunits for: Gone, (50%) Company 0");
    EXPECT_EQ(reports[1000], "... and 23 more reports");
    // The first report is company 0 reached directly; the ones after reach it through a 50% slot.
    EXPECT_EQ(reports[0], "Missing subunits for: Gone, Company 0");
    EXPECT_EQ(reports[1], "Missing subunits for: Gone, (50%) Company 0");
    EXPECT_EQ(reports[2], "Missing subunits for: Gone, (50%) Company 0");
    EXPECT_EQ(reports[3], "Missing subunits for: Gone, (50%) Company 0");
    // From January 1973 the late platoon exists, "Gone" can be filled and no report is left.
    catalog.setDate({1, 73});
    EXPECT_TRUE(catalog.nationReports(23).empty());
}

} // namespace
} // namespace kestrel
