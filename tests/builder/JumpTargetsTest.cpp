/*
 * Checks jumpTargets on a small document and a TemplateKit database. Created items that match the
 * text come first, then matching templates, and the limit cuts each of the two lists on its own.
 * Matching takes no account of case and reaches a unit nested inside another.
 */
#include "builder/JumpTargets.h"
#include "builder/AvailableCatalog.h"
#include "builder/TemplateSearch.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include "support/TemplateKit.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

std::string texts(const std::vector<JumpTarget>& targets)
{
    std::string out;
    for (const JumpTarget& target : targets) {
        // Each target holds exactly one of a created item and a template.
        EXPECT_NE(target.createdItem == nullptr, target.unitTemplate == nullptr) << target.text;
        out += target.text + "\n";
    }
    return out;
}

TEST(JumpTargetsTest, CreatedItemsThenTemplatesEachUpToTheLimit)
{
    test::TemplateKit kit;
    kit.org(2, 2220001, "1st Battalion");
    kit.org(2, 2220002, "2nd Battalion");
    kit.platoon(22101, "Rifle Platoon");
    const AvailableCatalog catalog(kit.database);
    const TemplateSearch search(catalog);

    CreatedList document;
    auto battalion = CreatedUnit::create(2, nullptr);
    battalion->setName("3rd Battalion");
    battalion->serialNumber = 4;
    auto platoon = CreatedUnit::create(0, battalion->asOrg());
    platoon->setName("Rifle Platoon");
    platoon->serialNumber = 5;
    battalion->asOrg()->appendChild(std::move(platoon));
    document.appendItem(std::move(battalion));

    // Created items show "#" and their serial number; templates show their reference, name, and in
    // brackets nation and echelon.
    EXPECT_EQ(texts(jumpTargets(search, document, "BATTALION", 10)), "#4  3rd Battalion\n"
                                                                     "B2220001  1st Battalion  (Israel, Battalions)\n"
                                                                     "B2220002  2nd Battalion  (Israel, Battalions)\n");
    // With a limit of 1, one created item and one template still come back, so the limit applies
    // to each list separately.
    EXPECT_EQ(texts(jumpTargets(search, document, "battalion", 1)), "#4  3rd Battalion\n"
                                                                    "B2220001  1st Battalion  (Israel, Battalions)\n");
    // "5" finds the nested platoon by its serial number.
    EXPECT_EQ(texts(jumpTargets(search, document, "5", 10)), "#5  Rifle Platoon\n");
    // The platoon inside the battalion is found as well, ahead of the template of the same name.
    EXPECT_EQ(texts(jumpTargets(search, document, "rifle", 10)), "#5  Rifle Platoon\n"
                                                                 "P22101  Rifle Platoon  (Israel, Platoons)\n");
    // Empty text gives no targets rather than all of them.
    EXPECT_TRUE(jumpTargets(search, document, "", 10).empty());
    EXPECT_TRUE(jumpTargets(search, document, "cavalry", 10).empty());
}

} // namespace
} // namespace kestrel
