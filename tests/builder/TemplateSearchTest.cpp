/*
 * Checks a template search over the catalog available at a filter date. The text is matched
 * against each template's name and its reference text, apart from case and accents. Hidden kinds,
 * nations outside the list and templates not yet available never appear, and an empty text lists
 * every visible template.
 */
#include "builder/TemplateSearch.h"
#include "builder/AvailableCatalog.h"

#include "support/TemplateKit.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Joins the found names with ", " so that each case compares one string; no match gives an empty
// string.
std::string names(const std::vector<const UnitTemplate*>& found)
{
    std::string text;
    for (const UnitTemplate* t : found)
        text += (text.empty() ? "" : ", ") + std::string(t->name);
    return text;
}

class TemplateSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Load order mixes nations and echelons; the results follow the tree.
        kit.org(5, 2350003, "2nd Armoured Division");
        kit.org(5, 2250003, "7th Armoured Division");
        kit.platoon(22101, "Rifle Platoon");
        kit.org(2, 2220001, "Bataillon Blind\xE9");
        kit.platoon(22501, "Hidden Armour Platoon"); // a hidden kind: never listed
        // This division starts after the default filter date, so it is found only when the date is
        // moved to {1, 67}.
        OrgTemplate* late = kit.org(5, 2250004, "Late Armoured Division");
        late->startDate = {1, 67};
        kit.platoon(99101, "Armoured Stray"); // a nation outside the list
    }

    std::string find(std::string_view text, MonthYear date = kDefaultFilterDate)
    {
        // A fresh catalog is built on each call, so each search sees only what is available at its
        // own date.
        AvailableCatalog catalog(kit.database, date);
        return names(TemplateSearch(catalog).find(text));
    }

    test::TemplateKit kit;
};

TEST_F(TemplateSearchTest, MatchesNamesAndReferencesCaseAndAccentsAside)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"armoured", "7th Armoured Division, 2nd Armoured Division"},
        {"ARMOURED div", "7th Armoured Division, 2nd Armoured Division"},
        {"blinde", "Bataillon Blind\xE9"},
        {"BLIND\xC9", "Bataillon Blind\xE9"},
        {"D2250003", "7th Armoured Division"},
        {"d22500", "7th Armoured Division"},
        {"2250003", "7th Armoured Division"},
        {"P22101", "Rifle Platoon"},
        {"B2", "Bataillon Blind\xE9"},
        {"Division D", ""}, // a match never runs from the name into the reference
        {"armour", "7th Armoured Division, 2nd Armoured Division"}, // not the hidden or stray ones
        {"cavalry", ""},
        {"", "Rifle Platoon, Bataillon Blind\xE9, 7th Armoured Division, 2nd Armoured Division"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find(c.text), c.expected) << c.text;
}

TEST_F(TemplateSearchTest, FollowsTheFilterDate)
{
    EXPECT_EQ(find("late"), "");
    EXPECT_EQ(find("late", {1, 67}), "Late Armoured Division");
    AvailableCatalog catalog(kit.database, {1, 67});
    EXPECT_EQ(TemplateSearch(catalog).date(), (MonthYear{1, 67}));
    // The database keeps load order, so its first entry is the first division loaded. Its
    // reference text is the echelon letter (D here, B and P in the cases above) followed by the
    // number.
    EXPECT_EQ(TemplateSearch::referenceText(*kit.database.begin()->get()), "D2350003");
}

} // namespace
} // namespace kestrel
