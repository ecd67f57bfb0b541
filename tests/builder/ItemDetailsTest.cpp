/*
 * Checks the detail lines that ItemDetails gives for a template, a catalogue item and a created
 * unit. Everything is built in memory with TemplateKit, and June 1948 is the filter date. Results
 * are joined with a newline after each line and compared with expected text.
 */
#include "builder/ItemDetails.h"
#include "builder/AvailableCatalog.h"

#include "model/CreatedUnit.h"

#include "support/TemplateKit.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

std::string joined(const std::vector<std::string>& lines)
{
    // Every line, the last included, ends with a newline, so the expected strings end with "\n".
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(ItemDetailsTest, AnOrganizationShowsItsEntriesWithDatesAlternativesAndPromotions)
{
    test::TemplateKit kit;
    PlatoonTemplate* rifle = kit.platoon(22101, "Rifle Platoon");
    PlatoonTemplate* late = kit.platoon(22102, "Late Platoon");
    late->startDate = {1, 67};
    // The last argument appears below as "Morale: 7".
    OrgTemplate* company = kit.org(1, 2210001, "1st Company", 7);
    SuborganizationEntry& first = test::TemplateKit::entry(*company, "A Platoon", {{rifle, 60}, {late, 40}});
    // The first entry ends in December 1960 and is a promotion; the second starts in January 1961,
    // so at the June 1948 filter date it is marked as not in force.
    first.endDate = {12, 60};
    first.promotion = true;
    SuborganizationEntry& second = test::TemplateKit::entry(*company, "A Platoon", {{late, 100}});
    second.startDate = {1, 61};

    EXPECT_EQ(joined(ItemDetails::ofTemplate(*company, {6, 48})),
              "C2210001  1st Company\n"
              "Nation: Israel (22)\n"
              "Echelon: Companies\n"
              "In service: June 1948 - December 1973\n"
              "Morale: 7\n"
              "Entries: 2\n"
              "  A Platoon, June 1948 - December 1960, promoted to the next line\n"
              "      (60%) P22101 Rifle Platoon, (40%) P22102 Late Platoon\n"
              "  (not at the filter date) A Platoon, January 1961 - December 1973\n"
              "      (100%) P22102 Late Platoon\n");
    // In the entry view the late platoon, in service only from January 1967, is marked as absent
    // at the filter date.
    EXPECT_EQ(joined(ItemDetails::ofAvailableItem(AvailableItem::entryItem(company->entries[0]), {6, 48})),
              "Entry: A Platoon\n"
              "In force: June 1948 - December 1960\n"
              "Promotion: continues on the next line after its end date\n"
              "Alternatives:\n"
              "  (60%) P22101 Rifle Platoon\n"
              "  (40%) P22102 Late Platoon (not at the filter date)\n");
    // A folder has no details and gives an empty list.
    EXPECT_TRUE(ItemDetails::ofAvailableItem(AvailableItem::folder(22, 1), {6, 48}).empty());
    const auto alternative = ItemDetails::ofAvailableItem(AvailableItem::alternative(*rifle, 60), {6, 48});
    // ASSERT before indexing, so a short result fails the test instead of reading past the end.
    ASSERT_GE(alternative.size(), 2U);
    EXPECT_EQ(alternative[1], "Probability: 60%");
}

TEST(ItemDetailsTest, APlatoonShowsItsRecordAndALeaderItsRating)
{
    test::TemplateKit kit;
    PlatoonTemplate* leader = kit.platoon(22407, "Colonel");
    leader->values[0] = 3;
    leader->codeWord = "w";
    const std::string text = joined(ItemDetails::ofTemplate(*leader, {6, 48}));
    // Looks for fragments with find, so other lines of the record may change without failing the
    // test.
    EXPECT_NE(text.find("Values: 3 0 0 100 100 100 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Code: 1 w\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Command rating: 2\n"), std::string::npos) << text;

    // A level-0 unit with no parent, standing alone.
    auto item = CreatedUnit::create(0, nullptr);
    item->referenceNumber = 22407;
    item->serialNumber = 12;
    item->morale = 5;
    item->setName("Col. Smith");
    EXPECT_EQ(joined(ItemDetails::ofCreatedItem(kit.database, *item)), "Col. Smith\n"
                                                                       "Serial number: 12\n"
                                                                       "Reference: P22407\n"
                                                                       "Template: Colonel\n"
                                                                       "Morale: 5\n"
                                                                       "Command rating: 2\n");
    // No template 22409 exists in the kit, so the details say "Template: not found".
    item->referenceNumber = 22409;
    EXPECT_NE(joined(ItemDetails::ofCreatedItem(kit.database, *item)).find("Template: not found\n"), std::string::npos);
}

} // namespace
} // namespace kestrel
