/*
 * Tests how a tree row is derived from an item: its image from its nation, and the detail line's
 * image and text from a unit template. The detail template, looked up in a template database, is
 * found only for platoons.
 */
#include "support/ModelTestSupport.h"

#include "model/CreatedTreeContent.h"
#include "support/TemplateKit.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::makeItem;

TEST(CreatedTreeContentTest, ImagesFollowNationAndEchelon)
{
    // The expected image is 9 plus the nation, here 22, for a platoon and an organization alike.
    EXPECT_EQ(CreatedTreeContent::image(*makeItem(0, 22101)), 9 + 22);
    EXPECT_EQ(CreatedTreeContent::image(*makeItem(2, 2220001)), 9 + 22);
    // Nation 0 gives the base value 9 itself.
    EXPECT_EQ(CreatedTreeContent::image(*makeItem(0, 0)), 9);
    // Nation 99 gets kNoImage instead of 9 plus 99.
    EXPECT_EQ(CreatedTreeContent::image(*makeItem(0, 99101)), CreatedTreeContent::kNoImage);

    UnitTemplate platoon(0);
    platoon.name = "Rifle Platoon";
    // Expected detail images are one more than the template's constructor argument: 0 gives 1, 7
    // gives 8.
    EXPECT_EQ(CreatedTreeContent::detailImage(platoon), 1);
    // The count passed in is shown in parentheses after the template name.
    EXPECT_EQ(CreatedTreeContent::detailText(platoon, 7), "Rifle Platoon (7)");
    UnitTemplate division(7);
    EXPECT_EQ(CreatedTreeContent::detailImage(division), 8);
}

TEST(CreatedTreeContentTest, OnlyPlatoonsOfKnownTemplatesGetADetailLine)
{
    test::TemplateKit kit;
    const PlatoonTemplate* rifle = kit.platoon(22101, "Rifle Platoon");
    kit.org(1, 2210001, "Rifle Company");
    EXPECT_EQ(CreatedTreeContent::detailTemplate(kit.database, *makeItem(0, 22101)), rifle);
    // 22102 has no template in the kit, so no detail line.
    EXPECT_EQ(CreatedTreeContent::detailTemplate(kit.database, *makeItem(0, 22102)), nullptr);
    // An organization never has one, even where its own template is known.
    EXPECT_EQ(CreatedTreeContent::detailTemplate(kit.database, *makeItem(1, 2210001)), nullptr);
    // The label is the item's own name.
    EXPECT_EQ(CreatedTreeContent::label(*makeItem(0, 22101, "1st Platoon")), "1st Platoon");
}

} // namespace
} // namespace kestrel
