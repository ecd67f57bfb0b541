/*
 * Tests how OrganizationBuilder turns unit templates into trees of created items, and how
 * addFromTemplate and planAdd place those trees in a CreatedList. Each Workshop seeds its name
 * catalog, number pool and builder from the same seed, so every random pick below can be traced
 * from the seed. BrigadeExample builds from the brigade fixture database with the fixture's name
 * files loaded; BuilderRules builds small templates in memory with TemplateKit and adds names by
 * hand. Results are compared through dumpTree, whose lines read "name [echelon letter +
 * reference]" indented by depth. User-choice builds need their ask callbacks set before the build
 * starts, since each question goes through them in the order it arises.
 */
#include "builder/OrganizationBuilder.h"
#include "builder/AddToDocument.h"
#include "builder/NameCatalog.h"
#include "builder/UnitNumberPool.h"

#include "model/CreatedList.h"
#include "support/ModelTestSupport.h"
#include "support/TemplateKit.h"
#include "templates/ErrorLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using test::dumpTree;
using test::TemplateKit;

// Filter date for most builds. Entries that start in 6/56 are left out at this date, so the
// fixture's 1956 variant appears only in tests that build at {6, 56}.
constexpr MonthYear kJune48{6, 48};

// The builder with everything it draws from, all seeded alike.
struct Workshop {
    // Members are initialised in declaration order, so catalog and numbers exist before builder is
    // given them. All three get a fixed source with the same seed but draw separate sequences.
    explicit Workshop(std::uint32_t seed)
        : catalog(Seeding::fixed(seed)), numbers(Seeding::fixed(seed)), builder(catalog, numbers, Seeding::fixed(seed))
    {
    }

    NameCatalog catalog;
    UnitNumberPool numbers;
    // Draws names from catalog and numbers from numbers, so tests can read the pool after a build
    // to see which numbers were drawn.
    OrganizationBuilder builder;
};

// The worked example: the armoured brigade of the brigade fixture.
class BrigadeExample : public ::testing::Test {
protected:
    // Runs before each test. A failed ASSERT here ends the test before its body runs.
    void SetUp() override
    {
        ErrorLog log;
        // load returns nullopt on success; otherwise the returned value describes the failure,
        // with details in log.
        ASSERT_EQ(database.load(KESTREL_FIXTURES "/brigade", log), std::nullopt);
        // Looks up echelon 4 with reference 2240001, the armoured brigade whose expected tree is
        // shown below.
        brigade = database.find(4, 2240001);
        ASSERT_NE(brigade, nullptr);
    }

    // Builds a workshop whose catalog holds the fixture's leader and unit-name files. A seed of 1
    // then gives the same names and numbers as the worked example.
    std::unique_ptr<Workshop> workshop(std::uint32_t seed)
    {
        auto w = std::make_unique<Workshop>(seed);
        w->catalog.load(KESTREL_FIXTURES "/brigade");
        return w;
    }

    TemplateDatabase database;
    // Points into database, so it stays valid only while the fixture lives.
    const UnitTemplate* brigade = nullptr;
};

TEST_F(BrigadeExample, AutomaticChoicesWithSeedOne)
{
    auto w = workshop(1);
    // A bare build, not yet added to any document, hence the null parent and zero morale checked
    // below.
    const auto item = w->builder.buildWithAutoChoices(*brigade, kJune48);
    // Numbers: 514 for the brigade, then 176, 309 and 534 for the battalions.
    // The percent draw of the first battalion slot is 17, below 60: tank
    // battalions, all three, as the later slots reuse the draw. Leaders are
    // picked from three names by reservoir: the third, the third, the second,
    // the second. The recce company inherits the brigade's designation.
    const char* company = "    A Company [C2210002]\n"
                          "      1st Platoon [P22201]\n"
                          "      2nd Platoon [P22201]\n"
                          "    B Company [C2210002]\n"
                          "      1st Platoon [P22201]\n"
                          "      2nd Platoon [P22201]\n";
    // Each battalion holds the same company lines. The three battalions get the three numbers
    // drawn after the brigade's 514, written as Roman numerals.
    const std::string expected = std::string("514th Armoured Brigade [G2240001]\n"
                                             "  HQ Ilan Shaked [P22403]\n"
                                             "  CLXXVI Battalion [B2220001]\n"
                                             "    HQ Ilan Shaked [P22403]\n")
                                 + company
                                 + "  CCCIX Battalion [B2220001]\n"
                                   "    HQ Yoram Eden [P22403]\n"
                                 + company
                                 + "  DXXXIV Battalion [B2220001]\n"
                                   "    HQ Yoram Eden [P22403]\n"
                                 + company
                                 + "  Recce Company [C2210001]\n"
                                   "    514th Recce Platoon [P22111]\n"
                                   "    514th Recce Platoon [P22111]\n";
    EXPECT_EQ(dumpTree(*item), expected);
    EXPECT_EQ(item->parent(), nullptr);
    // Morale stays 0 until the item is added through addFromTemplate, which applies the template's
    // morale (see AddingUsesTheTemplatesMoraleAndNumbersTheTree).
    EXPECT_EQ(item->morale, 0);
    // usedNumbers lists the pool in ascending order, not in draw order.
    EXPECT_EQ(w->numbers.usedNumbers(), (std::vector<int>{176, 309, 514, 534}));
}

TEST_F(BrigadeExample, AutomaticRunSurvivesAnEntryOutOfDateRange)
{
    // Seed 0 draws 65 for the battalion slots: infantry. Had the entry dated
    // from 1956 broken the run, the last slot would have drawn 36: tank.
    auto w = workshop(0);
    const auto item = w->builder.buildWithAutoChoices(*brigade, kJune48);
    // Five children: the leader, three battalions and the recce company.
    const auto& children = item->asOrg()->children();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(item->name, "1st Armoured Brigade");
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(children[i]->referenceNumber, 2220002u) << i;
    EXPECT_EQ(children[1]->name, "DCLV Battalion");
    EXPECT_EQ(children[3]->name, "DCLXXV Battalion");
}

TEST_F(BrigadeExample, LaterFilterDateBuildsTheEntryOfItsTime)
{
    auto w = workshop(0);
    // Builds at 6/56, so the entry dated from 1956 takes part and adds a sixth child.
    const auto item = w->builder.buildWithAutoChoices(*brigade, {6, 56});
    const auto& children = item->asOrg()->children();
    ASSERT_EQ(children.size(), 6u);
    // The trailing blank is part of the expected name.
    EXPECT_EQ(children[3]->name, "Rifle Company ");
    EXPECT_EQ(children[3]->referenceNumber, 2210003u);
}

TEST_F(BrigadeExample, UserChoicesAskInDepthFirstOrder)
{
    auto w = workshop(1);
    std::vector<std::string> questions;
    // Consumed front to back, one per description. The build asks exactly four descriptions: the
    // brigade and its three battalions.
    std::deque<std::string> answers = {"7th", "1st", "2nd", "3rd"};
    w->builder.setAskDescription([&](const std::string& subject, const std::string&) {
        questions.push_back("describe '" + subject + "'");
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    });
    // The organization is named as built so far, its markers expanded.
    w->builder.setAskChoice([&](const OrgTemplate&, const SuborganizationEntry& entry, const std::string& name) {
        // The third argument is the organization's name as built so far, here "7th Armoured
        // Brigade" after the first answer.
        questions.push_back("choose in " + name + ": " + std::string(entry.label));
        // Index 1 takes the second alternative of every choice, which yields battalion 2220002 and
        // platoon 22101 rather than the automatic run's types.
        return std::optional<std::size_t>(1);
    });

    const auto item = w->builder.buildWithUserChoices(*brigade, kJune48);
    EXPECT_EQ(questions, (std::vector<std::string>{
                             "describe ' Armoured Brigade'",
                             "choose in 7th Armoured Brigade: @ Battalion",
                             "describe ' Battalion'",
                             "describe ' Battalion'",
                             "describe ' Battalion'",
                         }));
    const char* company = "    A Company [C2210003]\n"
                          "      1st Platoon [P22101]\n"
                          "      2nd Platoon [P22101]\n"
                          "    B Company [C2210003]\n"
                          "      1st Platoon [P22101]\n"
                          "      2nd Platoon [P22101]\n";
    // With user choices the leader is named after the slot alone.
    const std::string expected = std::string("7th Armoured Brigade [G2240001]\n"
                                             "  HQ [P22403]\n"
                                             "  1st Battalion [B2220002]\n")
                                 + company + "  2nd Battalion [B2220002]\n" + company + "  3rd Battalion [B2220002]\n"
                                 + company
                                 + "  Recce Company [C2210001]\n"
                                   "    7th Recce Platoon [P22111]\n"
                                   "    7th Recce Platoon [P22111]\n";
    EXPECT_EQ(dumpTree(*item), expected);
    // Every number was answered, so the pool never created its random source.
    EXPECT_FALSE(w->numbers.sourceCreated());
    // No decision was drawn either, so the builder's choice source stays uncreated.
    EXPECT_FALSE(w->builder.choiceSourceCreated());
}

TEST_F(BrigadeExample, ChoosingTheRestAutomaticallyAtTheFirstQuestionIsAutomaticAdd)
{
    // The first question is the brigade's number; nothing is drawn before it
    // either way. The random sources must also be left alike: a further
    // automatic build of each workshop gives the same brigade.
    for (const std::uint32_t seed : {0u, 1u, 7u}) {
        auto automatic = workshop(seed);
        // Same seed as automatic, so both start with the same draws.
        auto user = workshop(seed);
        int asked = 0;
        user->builder.setAskDescription([&](const std::string&, const std::string&) {
            ++asked;
            // Answering the very first question this way makes the rest of the build run exactly
            // as an automatic build would.
            return DescriptionAnswer::automaticForTheRest();
        });
        user->builder.setAskChoice([&](const OrgTemplate&, const SuborganizationEntry&, const std::string&) {
            ++asked;
            // Never reached: the check below expects only the one question.
            return ChoiceAnswer::stop();
        });
        const auto fromUser = user->builder.buildWithUserChoices(*brigade, kJune48);
        ASSERT_NE(fromUser, nullptr);
        EXPECT_EQ(asked, 1);
        // Same seed and no draws made before the first question, so both builds produce the same
        // tree.
        EXPECT_EQ(dumpTree(*fromUser), dumpTree(*automatic->builder.buildWithAutoChoices(*brigade, kJune48))) << seed;
        EXPECT_EQ(user->numbers.usedNumbers(), automatic->numbers.usedNumbers());
        // A second build from each workshop also matches, showing both left their random sources
        // at the same point.
        EXPECT_EQ(dumpTree(*user->builder.buildWithAutoChoices(*brigade, kJune48)),
                  dumpTree(*automatic->builder.buildWithAutoChoices(*brigade, kJune48)))
            << seed;
    }
}

TEST_F(BrigadeExample, ChoosingTheRestAutomaticallyKeepsWhatWasAnswered)
{
    // The brigade's number and its battalions' type are answered; at the
    // first battalion's number the rest is left to the draws. The slots that
    // share the answered decision keep it; the brigade's leader, built before,
    // keeps its user-choice name, the battalions' leaders get drawn names.
    auto w = workshop(1);
    std::vector<std::string> asked;
    // The string converts to a DescriptionAnswer that gives the brigade's designation. The second
    // answer hands the rest of the build to the draws.
    std::deque<DescriptionAnswer> descriptions = {"7th", DescriptionAnswer::automaticForTheRest()};
    w->builder.setAskDescription([&](const std::string& subject, const std::string& organization) {
        asked.push_back("describe '" + subject + "' in '" + organization + "'");
        DescriptionAnswer answer = descriptions.front();
        descriptions.pop_front();
        return answer;
    });
    w->builder.setAskChoice([&](const OrgTemplate& org, const SuborganizationEntry& entry, const std::string&) {
        // org.name is the template's own pattern, still holding its "$" marker, unlike the
        // expanded name passed as the third argument.
        asked.push_back("choose in " + std::string(org.name) + ": " + std::string(entry.label));
        return std::optional<std::size_t>(1);
    });
    const auto item = w->builder.buildWithUserChoices(*brigade, kJune48);
    ASSERT_NE(item, nullptr);
    // The battalion's question shows the brigade's expanded name as its organization. No further
    // question follows once the rest is automatic.
    EXPECT_EQ(asked, (std::vector<std::string>{"describe ' Armoured Brigade' in ''",
                                               "choose in $ Armoured Brigade: @ Battalion",
                                               "describe ' Battalion' in '7th Armoured Brigade'"}));
    const auto& children = item->asOrg()->children();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(item->name, "7th Armoured Brigade");
    // The leader was built while choices were still the user's, so it keeps the slot's name and
    // gets no drawn name.
    EXPECT_EQ(children[0]->name, "HQ");
    for (std::size_t i = 1; i <= 3; ++i) {
        // All three battalion slots keep the answered second alternative, 2220002, even though the
        // later two were built after the switch to automatic.
        EXPECT_EQ(children[i]->referenceNumber, 2220002u) << i;
        EXPECT_NE(std::string_view(children[i]->name).find(" Battalion"), std::string::npos) << i;
    }
    // Three numbers drawn, one per battalion. The brigade's 7 was answered, so it never entered
    // the pool.
    EXPECT_EQ(w->numbers.usedCount(), 3u);
    // The recce platoon inherits the answered designation, 7th.
    EXPECT_EQ(children[4]->asOrg()->children()[0]->name, "7th Recce Platoon");
}

TEST_F(BrigadeExample, StoppingLeavesNothingBehind)
{
    // Stopped at the brigade's number, at the battalions' choice, and at the
    // second battalion's number, after the first battalion was completed.
    struct Case {
        // Which description, counting from 1, answers stop. The other descriptions answer "1st".
        int stopAtDescription; // counted from 1; 0 for never
        bool stopAtChoice;
    };
    // Stop at the brigade's number; stop at the battalions' choice; stop at the second battalion's
    // number.
    for (const Case c : {Case{1, false}, Case{0, true}, Case{3, false}}) {
        auto w = workshop(1);
        int descriptions = 0;
        w->builder.setAskDescription([&](const std::string&, const std::string&) {
            // Counts every description asked, so the check below can confirm that none was asked
            // after the stop.
            return ++descriptions == c.stopAtDescription ? DescriptionAnswer::stop() : DescriptionAnswer("1st");
        });
        w->builder.setAskChoice([&](const OrgTemplate&, const SuborganizationEntry&, const std::string&) {
            return c.stopAtChoice ? ChoiceAnswer::stop() : ChoiceAnswer(0);
        });
        CreatedList document;
        // Set to a value other than the default so the check below shows a stopped add leaves the
        // counter untouched.
        document.nextSerialNumber = 5;
        // A stopped build adds nothing and returns null.
        EXPECT_EQ(addFromTemplate(document, w->builder, *brigade, ChoiceMode::User), nullptr);
        EXPECT_TRUE(document.items().empty());
        EXPECT_EQ(document.nextSerialNumber, 5);
        // With stopAtDescription 0, only the brigade's number is asked before the choice stops the
        // build, hence max(…, 1).
        EXPECT_EQ(descriptions, std::max(c.stopAtDescription, 1));
        // No number reaches the pool in any case: answered numbers are not drawn, and nothing
        // remains after a stop.
        EXPECT_EQ(w->numbers.usedCount(), 0u);

        // The next build starts afresh.
        w->builder.setAskDescription([](const std::string&, const std::string&) { return "2nd"; });
        w->builder.setAskChoice(
            [](const OrgTemplate&, const SuborganizationEntry&, const std::string&) { return ChoiceAnswer(0); });
        // Stopping left the builder reusable; the same builder and document accept a full build.
        EXPECT_NE(addFromTemplate(document, w->builder, *brigade, ChoiceMode::User), nullptr);
        EXPECT_EQ(document.items().size(), 1u);
    }
}

TEST_F(BrigadeExample, AddingUsesTheTemplatesMoraleAndNumbersTheTree)
{
    auto w = workshop(1);
    CreatedList document;
    // Serial numbers for the new tree start from this counter.
    document.nextSerialNumber = 3;
    CreatedUnit* added = addFromTemplate(document, w->builder, *brigade, ChoiceMode::Automatic);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(document.items().size(), 1u);
    EXPECT_EQ(added, document.items().back().get());
    // The brigade takes the first serial and its first child the next, so the tree is numbered
    // parent before children.
    EXPECT_EQ(added->serialNumber, 3);
    EXPECT_EQ(added->asOrg()->children()[0]->serialNumber, 4);
    // Template morale 7 replaces the 0 of a bare build.
    EXPECT_EQ(added->morale, 7);
    // A platoon two levels down has morale 7 too.
    EXPECT_EQ(added->asOrg()->children()[1]->asOrg()->children()[1]->morale, 7);
    // 29 items: the brigade, its leader, three battalions of eight, the
    // recce company with two platoons.
    EXPECT_EQ(document.nextSerialNumber, 3 + 29);
}

// The planned Add builds at the document's date and leaves the document as it
// was until the change is applied; applied at a place, it numbers the new
// tree there, and reverted, it takes it out with its numbers again.
TEST_F(BrigadeExample, PlannedAddAppliesAtThePlaceAndReverts)
{
    // Seed 0 together with the document's date of 6/56 brings in the 1956 entry.
    auto w = workshop(0);
    CreatedList document;
    document.date = {6, 56};
    document.nextSerialNumber = 3;
    document.addItem(test::makeItem(0, 22101, "first"), 6);
    // TreePlace{nullptr, 0} is the document's top level at position 0, ahead of the existing item.
    PlannedAdd planned = planAdd(document, w->builder, *brigade, ChoiceMode::Automatic, TreePlace{nullptr, 0});
    ASSERT_NE(planned.change, nullptr);
    EXPECT_EQ(planned.refusal, std::nullopt);
    EXPECT_EQ(planned.change->name(), "Add");
    EXPECT_EQ(document.items().size(), 1u);
    // Planning adds no item; the counter reads 4 at this point.
    EXPECT_EQ(document.nextSerialNumber, 4);

    // Applying inserts the built tree at the planned place and gives it its serial numbers.
    planned.change->apply(document, nullptr);
    ASSERT_EQ(document.items().size(), 2u);
    // Index 0: the new brigade now sits before "first".
    const CreatedUnit& added = *document.items()[0];
    EXPECT_EQ(&added, planned.change->subject());
    EXPECT_EQ(added.serialNumber, 4);
    EXPECT_EQ(added.morale, 7);
    // The entry of 1956: a rifle company in the fourth place.
    EXPECT_EQ(added.asOrg()->children()[3]->referenceNumber, 2210003u);

    // Reverting removes the tree. The counter keeps the value it had before apply.
    planned.change->revert(document, nullptr);
    EXPECT_EQ(test::shape(document.items()), "first");
    EXPECT_EQ(document.nextSerialNumber, 4);
}

TEST_F(BrigadeExample, JapaneseItemsEnterWithMoraleEight)
{
    auto w = workshop(1);
    CreatedList document;
    const UnitTemplate* chutai = database.find(1, 2110001);
    const UnitTemplate* leader = database.find(0, 21402);
    ASSERT_NE(chutai, nullptr);
    ASSERT_NE(leader, nullptr);
    // The template's own default is 5, yet both items below enter at 8.
    ASSERT_EQ(chutai->defaultMorale(), 5);
    CreatedUnit* org = addFromTemplate(document, w->builder, *chutai, ChoiceMode::Automatic);
    CreatedUnit* platoon = addFromTemplate(document, w->builder, *leader, ChoiceMode::Automatic);
    EXPECT_EQ(org->morale, 8);
    EXPECT_EQ(org->asOrg()->children()[1]->morale, 8);
    EXPECT_EQ(platoon->morale, 8);
    // The leader's name comes from the fixture's leader file for this template's nation.
    EXPECT_EQ(platoon->name, "Kenji Mori");

    const UnitTemplate* israeliLeader = database.find(0, 22403);
    // A leader of nation 22 enters with 6, so 8 does not apply to every item.
    EXPECT_EQ(addFromTemplate(document, w->builder, *israeliLeader, ChoiceMode::Automatic)->morale, 6);
    EXPECT_EQ(document.items().size(), 3u);
}

// Templates built in memory for the rules of one organization's visit.
class BuilderRules : public ::testing::Test {
protected:
    // Platoon references give nation 22, so "Dov Ran" is the only name on that nation's leader
    // list.
    BuilderRules()
    {
        a = kit.platoon(22101, "A Platoon");
        b = kit.platoon(22102, "B Platoon");
        c = kit.platoon(22103, "C Platoon");
        leader = kit.platoon(22405, "Leader");
        w.catalog.addLeaderName(22, "Dov Ran");
    }

    // Keeps the last three digits of each direct child's reference, for example 2210002 to 2, or
    // 22102 to 102.
    std::vector<std::uint32_t> builtReferences(const CreatedUnit& item)
    {
        std::vector<std::uint32_t> refs;
        for (const auto& child : item.asOrg()->children())
            refs.push_back(child->referenceNumber % 1000);
        return refs;
    }

    TemplateKit kit;
    // The catalog is never loaded from files here; only names added by hand are available.
    Workshop w{1};
    const UnitTemplate* a = nullptr;
    const UnitTemplate* b = nullptr;
    // Non-const so tests can change its dates.
    PlatoonTemplate* c = nullptr;
    const UnitTemplate* leader = nullptr;
};

TEST_F(BuilderRules, IdenticalConsecutiveEntriesShareOneDraw)
{
    // Seed 1 draws 51, 17, 30, 53. Three identical slots: 51 for all (B).
    OrgTemplate* same = kit.org(1, 2210001, "Same");
    // Three slots with the same label and alternatives form a single run that shares one draw.
    for (int i = 0; i < 3; ++i)
        TemplateKit::entry(*same, "x", {{a, 50}, {b, 50}});
    EXPECT_EQ(builtReferences(*w.builder.buildWithAutoChoices(*same, kJune48)),
              (std::vector<std::uint32_t>{102, 102, 102}));

    // A different slot in between ends the run: 53 for the third slot (B)
    // after 17 and 30; 17 for the run (A), 30 for the other slot (C).
    OrgTemplate* broken = kit.org(1, 2210002, "Broken");
    // Slots 1 and 2 form a run. The "y" slot has its own decision, and the fourth slot, though
    // identical to the first two, starts a new run.
    TemplateKit::entry(*broken, "x", {{a, 50}, {b, 50}});
    TemplateKit::entry(*broken, "x", {{a, 50}, {b, 50}});
    TemplateKit::entry(*broken, "y", {{c, 100}});
    TemplateKit::entry(*broken, "x", {{a, 50}, {b, 50}});
    EXPECT_EQ(builtReferences(*w.builder.buildWithAutoChoices(*broken, kJune48)),
              (std::vector<std::uint32_t>{101, 101, 103, 102}));
}

TEST_F(BuilderRules, EntriesOutsideTheFilterDateAreLeftOut)
{
    OrgTemplate* org = kit.org(1, 2210001, "Dated");
    // Starts at the filter date of the second build, so it is included there and not in the first.
    TemplateKit::entry(*org, "late", {{a, 100}}).startDate = {6, 56};
    // Ends in 5/56: kept at that date and dropped a month later.
    TemplateKit::entry(*org, "now", {{b, 100}}).endDate = {5, 56};
    // Only the entry's range counts, not the alternative's template's.
    c->endDate = {12, 48};
    TemplateKit::entry(*org, "always", {{c, 100}});

    // At 5/56, "now" and "always" are built (B and C). At 6/56, "late" and "always" are built (A
    // and C).
    EXPECT_EQ(builtReferences(*w.builder.buildWithAutoChoices(*org, {5, 56})), (std::vector<std::uint32_t>{102, 103}));
    EXPECT_EQ(builtReferences(*w.builder.buildWithAutoChoices(*org, {6, 56})), (std::vector<std::uint32_t>{101, 103}));

    OrgTemplate* empty = kit.org(1, 2210002, "Past");
    TemplateKit::entry(*empty, "gone", {{a, 100}}).endDate = {12, 49};
    // Every entry has ended, so the organization is built with no children.
    EXPECT_TRUE(w.builder.buildWithAutoChoices(*empty, {1, 50})->asOrg()->children().empty());
}

TEST_F(BuilderRules, PlatoonsBuiltOnTheirOwn)
{
    // A platoon built on its own, not from a slot, gets this fixed name.
    EXPECT_EQ(w.builder.buildWithAutoChoices(*a, kJune48)->name, "Independent Unit");
    // A leader template built automatically takes a name from its nation's leader list instead.
    EXPECT_EQ(w.builder.buildWithAutoChoices(*leader, kJune48)->name, "Dov Ran");
    // With user choices, even the leader keeps the fixed name.
    EXPECT_EQ(w.builder.buildWithUserChoices(*leader, kJune48)->name, "Independent Unit");
    // A platoon build needs no choice source.
    EXPECT_FALSE(w.builder.choiceSourceCreated());
    // A platoon built on its own sits at level 0.
    EXPECT_EQ(w.builder.buildWithAutoChoices(*a, kJune48)->level, 0);
}

TEST_F(BuilderRules, LeaderSlotsAndInheritedDesignations)
{
    OrgTemplate* company = kit.org(1, 2210001, "Company");
    // Empty label on a leader slot: the leader is named from the catalog.
    TemplateKit::entry(*company, "", {{leader, 100}});
    // The expected name keeps the blank before the parenthesis but drops the parenthesised text,
    // while "#" takes the company's inherited "7th".
    TemplateKit::entry(*company, "# Platoon (reserve)", {{a, 100}});
    OrgTemplate* division = kit.org(5, 2250001, "$(7-7) Infantry Division");
    // "#" takes the division's designation, so the company itself is named "7th".
    TemplateKit::entry(*division, "#", {{company, 100}});

    const auto item = w.builder.buildWithAutoChoices(*division, kJune48);
    EXPECT_EQ(dumpTree(*item), "7th Infantry Division [D2250001]\n"
                               "  7th [C2210001]\n"
                               "    Dov Ran [P22405]\n"
                               "    7th Platoon  [P22101]\n");
}

TEST_F(BuilderRules, SecondExpansionExpandsMarkersBroughtInByTheFirst)
{
    // The unit-name list entry carries a number marker of its own.
    w.catalog.addUnitName(22, 2, "$(3-3)");
    OrgTemplate* battalion = kit.org(2, 2220001, "Battalion");
    TemplateKit::entry(*battalion, "# Platoon", {{a, 100}});
    OrgTemplate* brigade = kit.org(4, 2240001, "Brigade");
    // "&" brings in "$(3-3)", and that marker is expanded in turn: 3rd, passed on to the platoon's
    // "#".
    TemplateKit::entry(*brigade, "& Battalion", {{battalion, 100}});

    const auto item = w.builder.buildWithAutoChoices(*brigade, kJune48);
    EXPECT_EQ(dumpTree(*item), "Brigade [G2240001]\n"
                               "  3rd Battalion [B2220001]\n"
                               "    3rd Platoon [P22101]\n");
}

TEST_F(BuilderRules, BuildingTwiceDrawsNewNumbers)
{
    // Range 1..3 written as Roman numerals; the pool keeps each drawn number, so a second build
    // cannot reuse it.
    OrgTemplate* corps = kit.org(6, 2260001, "@(1-3) Corps");
    const std::string first = w.builder.buildWithAutoChoices(*corps, kJune48)->name.str();
    const std::string second = w.builder.buildWithAutoChoices(*corps, kJune48)->name.str();
    EXPECT_NE(first, second);
    EXPECT_EQ(w.numbers.usedCount(), 2u);
}

TEST_F(BuilderRules, UserChoicesAskOncePerRunAndOnlyWhenNeeded)
{
    OrgTemplate* org = kit.org(1, 2210001, "Org");
    TemplateKit::entry(*org, "run", {{a, 50}, {b, 50}});
    TemplateKit::entry(*org, "run", {{a, 50}, {b, 50}});
    // One alternative at 100 is certain, so no question is asked for this slot.
    TemplateKit::entry(*org, "sure", {{c, 100}});
    // One alternative at only 60 still needs a question.
    TemplateKit::entry(*org, "maybe", {{c, 60}});
    TemplateKit::entry(*org, "run", {{a, 50}, {b, 50}});

    std::vector<std::string> asked;
    // The answers go to the first "run" slot, then "maybe", then the last "run"; nullopt and 7 are
    // the two answers that build nothing.
    std::deque<std::optional<std::size_t>> answers = {1, std::nullopt, 7};
    w.builder.setAskChoice([&](const OrgTemplate&, const SuborganizationEntry& entry, const std::string&) {
        asked.emplace_back(entry.label);
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    });
    const auto item = w.builder.buildWithUserChoices(*org, kJune48);
    // The single alternative at 60 is asked about; no answer builds nothing,
    // and neither does an index beyond the list.
    EXPECT_EQ(asked, (std::vector<std::string>{"run", "maybe", "run"}));
    // Answer 1 gives B for both slots of the first run, the certain slot gives C, and the last two
    // slots give nothing.
    EXPECT_EQ(builtReferences(*item), (std::vector<std::uint32_t>{102, 102, 103}));
}

TEST_F(BuilderRules, ChoosingTheRestAutomaticallyAtTheFirstChoiceIsAutomaticAdd)
{
    // No number and no decision before the first entry: its choice is the
    // first question. What follows draws numbers, leader names and more
    // decisions.
    OrgTemplate* org = kit.org(1, 2210001, "Kampfgruppe");
    // The first slot has two alternatives, so its choice is asked first, before any number is
    // drawn.
    TemplateKit::entry(*org, "@(1-9) Platoon", {{a, 50}, {b, 50}});
    TemplateKit::entry(*org, "HQ", {{leader, 100}});
    TemplateKit::entry(*org, "$(1-9) Platoon", {{c, 60}});
    TemplateKit::entry(*org, "$(1-9) Platoon", {{a, 30}, {b, 30}, {c, 30}});

    for (const std::uint32_t seed : {0u, 1u, 2u, 3u}) {
        Workshop automatic(seed);
        Workshop user(seed);
        // Both catalogs need the same leader name so the leader slot's draws match.
        for (Workshop* each : {&automatic, &user})
            each->catalog.addLeaderName(22, "Dov Ran");
        int asked = 0;
        user.builder.setAskChoice([&](const OrgTemplate&, const SuborganizationEntry&, const std::string&) {
            ++asked;
            // Hands everything, from the first question on, to the draws.
            return ChoiceAnswer::automaticForTheRest();
        });
        const auto fromUser = user.builder.buildWithUserChoices(*org, kJune48);
        ASSERT_NE(fromUser, nullptr);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(dumpTree(*fromUser), dumpTree(*automatic.builder.buildWithAutoChoices(*org, kJune48))) << seed;
        // The two pools must also match, so the numbers were drawn in the same order.
        EXPECT_EQ(user.numbers.usedNumbers(), automatic.numbers.usedNumbers()) << seed;
    }
}

TEST_F(BuilderRules, UserChoicesFollowTheTreeDepthFirst)
{
    OrgTemplate* company = kit.org(1, 2210001, "$ Company");
    TemplateKit::entry(*company, "$ Platoon", {{a, 50}, {b, 50}});
    OrgTemplate* regiment = kit.org(3, 2230001, "$ Regiment");
    // An alternative at 70 is asked about even though there is only one.
    TemplateKit::entry(*regiment, "$ Company", {{company, 70}});
    TemplateKit::entry(*regiment, "$ Company", {{company, 70}});
    TemplateKit::entry(*regiment, "$ Platoon", {{a, 50}, {c, 50}});

    std::vector<std::string> events;
    int counter = 0;
    w.builder.setAskDescription([&](const std::string& subject, const std::string&) {
        events.push_back("describe" + subject);
        // Answers 1, 2, 3… in the order asked, which the expected names below show to be depth
        // first.
        return std::to_string(++counter);
    });
    w.builder.setAskChoice([&](const OrgTemplate& org, const SuborganizationEntry& entry, const std::string&) {
        events.push_back("choose in " + std::string(org.name) + ": " + std::string(entry.label));
        // Index 0 always takes the first alternative.
        return std::optional<std::size_t>(0);
    });
    const auto item = w.builder.buildWithUserChoices(*regiment, kJune48);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "describe Regiment",
                          "choose in $ Regiment: $ Company",
                          "describe Company",
                          "choose in $ Company: $ Platoon",
                          "describe Platoon",
                          "describe Company",
                          "choose in $ Company: $ Platoon",
                          "describe Platoon",
                          "choose in $ Regiment: $ Platoon",
                          "describe Platoon",
                      }));
    // Each number follows the order of the describe events above.
    EXPECT_EQ(dumpTree(*item), "1 Regiment [R2230001]\n"
                               "  2 Company [C2210001]\n"
                               "    3 Platoon [P22101]\n"
                               "  4 Company [C2210001]\n"
                               "    5 Platoon [P22101]\n"
                               "  6 Platoon [P22101]\n");
}

TEST_F(BuilderRules, LongChainsOfTemplatesBuildWithoutDeepRecursion)
{
    // Each company holds the one loaded before it; the database allows any
    // such chain, however long.
    const UnitTemplate* previous = a;
    // A chain of 100,000 companies, each holding the one built before it, with platoon a at the
    // bottom.
    for (std::uint32_t i = 1; i <= 100000; ++i) {
        OrgTemplate* org = kit.org(1, 2210000 + i, "Link");
        TemplateKit::entry(*org, "Link", {{previous, 100}});
        previous = org;
    }
    CreatedList document;
    CreatedUnit* top = addFromTemplate(document, w.builder, *previous, ChoiceMode::Automatic);
    ASSERT_NE(top, nullptr);
    // One serial per built item: the 100,000 links and the platoon.
    EXPECT_EQ(document.nextSerialNumber, 100001);
}

} // namespace
} // namespace kestrel
