/*
 * Checks the chart layout against rules rather than fixed coordinates. expectTidy lays out a unit
 * tree and asserts that the boxes follow the shown items in order, all have one size, keep the
 * margins, never overlap or lie under a connector, sit centred over their children one level gap
 * apart, and take no more breadth than naiveBreadth's side-by-side packing. Random organizations
 * run it in both orientations and under several depth limits. Further tests cover a fixture
 * brigade's stacked boxes, depth limits and folding, forests of several roots, and a very deep and
 * wide tree.
 */
#include "support/ChartTestSupport.h"
#include "support/ModelTestSupport.h"
#include "support/OrgExample.h"

#include "chart/ChartLayout.h"

#include "model/CreatedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

namespace kestrel::chart {
namespace {

// Slack for floating-point comparisons; crosses also uses it, so a segment within this distance of
// a box edge counts as on the edge, not through the box.
constexpr double kTolerance = 1e-6;

// Centre along the breadth axis: horizontal in top-down charts, vertical in left-right ones. This
// lets sibling order and parent centring be checked the same way in either orientation.
double breadthCentre(const Rect& r, Orientation o)
{
    return o == Orientation::TopDown ? r.x + r.width / 2 : r.y + r.height / 2;
}

// Whether the segment (a level or an upright one) passes through the inside
// of the rectangle; running along its edge or ending on it does not count.
bool crosses(const Segment& s, const Rect& r)
{
    // Strict interior test: a value within kTolerance of either bound counts as on the edge, not
    // inside.
    auto inside = [](double v, double low, double high) { return low + kTolerance < v && v < high - kTolerance; };
    // True when the span from a to b, clamped to [low, high], keeps more than kTolerance of
    // length; a segment that only ends on the edge clamps to almost nothing.
    auto overlaps = [](double a, double b, double low, double high) {
        return std::max(std::min(a, b), low) + kTolerance < std::min(std::max(a, b), high);
    };
    // Equal x marks an upright segment, checked by its x and its y span; any other segment is
    // taken as level and checked by its y and x span.
    if (s.from.x == s.to.x)
        return inside(s.from.x, r.x, r.right()) && overlaps(s.from.y, s.to.y, r.y, r.bottom());
    return inside(s.from.y, r.y, r.bottom()) && overlaps(s.from.x, s.to.x, r.x, r.right());
}

// The width of the plain layout that gives every block (a box, or a box with
// its stacked column) a slot of its own along the breadth, side by side.
double naiveBreadth(const ChartLayout& layout, const ChartMetrics& m, Orientation o)
{
    // Counts each box's non-stacked children. A box with any of them is an inner node and gets no
    // slot of its own, while stacked children belong to their parent's column.
    std::vector<int> shownChildren(layout.boxes.size(), 0);
    for (const ChartBox& box : layout.boxes) {
        if (box.parent >= 0 && !box.stacked)
            ++shownChildren[static_cast<std::size_t>(box.parent)];
    }
    double total = 0;
    int blocks = 0;
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
        const ChartBox& box = layout.boxes[i];
        // Only leaf blocks take a slot: stacked boxes ride in their parent's column, and boxes
        // with shown children sit above the slots of their children.
        if (box.stacked || shownChildren[i] > 0)
            continue;
        // A column is found by the very next box being stacked, so this relies on stacked children
        // directly following their parent in box order.
        const bool hasColumn = i + 1 < layout.boxes.size() && layout.boxes[i + 1].stacked;
        // Example: top-down with three leaves, one of them carrying a column, the slots sum to 3 *
        // boxWidth + 2 * stackIndent. Left-right slots are box heights, and columns add nothing.
        total += o == Orientation::TopDown ? m.boxWidth + (hasColumn ? 2 * m.stackIndent : 0) : m.boxHeight;
        ++blocks;
    }
    // One gap between each pair of neighbouring blocks and a margin on both sides; a single block
    // adds no gap.
    return total + (blocks - 1) * m.siblingGap + 2 * m.margin;
}

// Every property that a chart of the root must have.
void expectTidy(const CreatedUnit& root, const ChartOptions& options)
{
    // Layout and metrics come from the same options, so the sizes and gaps checked below are the
    // ones the layout used.
    const ChartLayout layout = layoutChart(root, options);
    const ChartMetrics m = chartMetrics(options);
    const Orientation o = options.orientation;

    // The shown items, in document order.
    const std::vector<const CreatedUnit*> expected = test::shownItems(root, options);
    // Boxes must list exactly the shown items in the same order. Each box's parent index must lead
    // to the box of its item's own parent, and the first box is the root with parent -1.
    ASSERT_EQ(layout.boxes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(layout.boxes[i].item, expected[i]) << i;
        const std::int32_t parent = layout.boxes[i].parent;
        if (i == 0)
            EXPECT_EQ(parent, -1);
        else
            ASSERT_EQ(layout.boxes[static_cast<std::size_t>(parent)].item, expected[i]->parent()) << i;
    }

    // No overlaps, everything inside the bounds, no line through a box.
    const auto& boxes = layout.boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& a = boxes[i].frame;
        // Every box has the metric size whatever its depth or stacking.
        EXPECT_NEAR(a.width, m.boxWidth, kTolerance);
        EXPECT_NEAR(a.height, m.boxHeight, kTolerance);
        // Each box keeps at least one margin from every side of the bounds.
        EXPECT_GE(a.x, layout.bounds.x + m.margin - kTolerance);
        EXPECT_GE(a.y, layout.bounds.y + m.margin - kTolerance);
        EXPECT_LE(a.right(), layout.bounds.right() - m.margin + kTolerance);
        EXPECT_LE(a.bottom(), layout.bounds.bottom() - m.margin + kTolerance);
        // Each pair is checked once, since j starts past i.
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            ASSERT_FALSE(a.intersects(boxes[j].frame)) << i << " overlaps " << j;
        for (const Segment& s : layout.connectors)
            ASSERT_FALSE(crosses(s, a)) << "a line crosses box " << i;
    }

    // Parents centred over their children, children in order along the
    // breadth (stacked ones down their column), each row one echelon.
    std::vector<std::vector<std::size_t>> children(boxes.size());
    // Starting at 1 skips the root and its parent index of -1; children are gathered in box order,
    // which is document order.
    for (std::size_t i = 1; i < boxes.size(); ++i)
        children[static_cast<std::size_t>(boxes[i].parent)].push_back(i);
    for (std::size_t p = 0; p < boxes.size(); ++p) {
        const auto& kids = children[p];
        if (kids.empty())
            continue;
        const Rect& parent = boxes[p].frame;
        // A parent whose first child is stacked must hang all of its children in one column. That
        // happens only top-down and with at least two children, each lower than the one before it
        // (the first lower than the parent), and none with children of its own.
        if (boxes[kids.front()].stacked) {
            ASSERT_EQ(o, Orientation::TopDown);
            ASSERT_GE(kids.size(), 2U);
            for (std::size_t k = 0; k < kids.size(); ++k) {
                ASSERT_TRUE(boxes[kids[k]].stacked);
                EXPECT_GT(boxes[kids[k]].frame.y, k == 0 ? parent.y : boxes[kids[k - 1]].frame.y);
                EXPECT_TRUE(children[kids[k]].empty());
            }
            continue;
        }
        // For spread children, the parent's breadth centre is the midpoint of its first and last
        // child's centres; children centred at 100 and 300 put the parent at 200.
        const double first = breadthCentre(boxes[kids.front()].frame, o);
        const double last = breadthCentre(boxes[kids.back()].frame, o);
        EXPECT_NEAR(breadthCentre(parent, o), (first + last) / 2, kTolerance) << p;
        // Siblings strictly increase along the breadth in document order.
        for (std::size_t k = 1; k < kids.size(); ++k)
            EXPECT_LT(breadthCentre(boxes[kids[k - 1]].frame, o), breadthCentre(boxes[kids[k]].frame, o));
        // Each child's row starts exactly levelGap past its parent's far edge: below it top-down,
        // to its right left-right.
        for (const std::size_t k : kids) {
            if (o == Orientation::TopDown)
                EXPECT_NEAR(boxes[k].frame.y, parent.bottom() + m.levelGap, kTolerance);
            else
                EXPECT_NEAR(boxes[k].frame.x, parent.right() + m.levelGap, kTolerance);
        }
    }

    // The tidy layout must never take more breadth than giving every leaf block its own slot.
    const double breadth = o == Orientation::TopDown ? layout.bounds.width : layout.bounds.height;
    EXPECT_LE(breadth, naiveBreadth(layout, m, o) + kTolerance);
}

TEST(ChartLayoutTest, RandomOrganizationsAreTidyInEitherOrientation)
{
    // A fixed seed keeps all 60 rounds repeatable. Item counts grow by 5 per round from 40, and
    // the last argument cycles through 2 to 7.
    std::mt19937 rng(15);
    for (int round = 0; round < 60; ++round) {
        const auto root = test::randomOrganization(rng, 40 + static_cast<std::size_t>(round) * 5, 2 + round % 6);
        for (const Orientation o : {Orientation::TopDown, Orientation::LeftRight}) {
            ChartOptions options;
            options.orientation = o;
            // round % 5 of 0, 1 or 2 gives a depth limit of 0; 3 or 4 gives that value as the
            // limit.
            options.depthLimit = round % 5 < 3 ? 0 : round % 5;
            SCOPED_TRACE("round " + std::to_string(round));
            expectTidy(*root, options);
            // Stops at the first fatal failure, so one broken layout does not repeat the same
            // assertion for every later round.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(ChartLayoutTest, TheSampleBrigadeIsTidyAndStacksItsPlatoons)
{
    // Binary mode hands the fixture's bytes, CRLF line ends included, to the reader unchanged.
    std::ifstream in(KESTREL_FIXTURES "/brigade-seed1.org", std::ios::binary);
    CreatedList list;
    ASSERT_TRUE(list.read(in));
    const CreatedUnit& brigade = *list.items()[0];
    // The brigade's platoons stack, and expectTidy allows stacking only top-down, so this also
    // requires the default orientation to be top-down.
    expectTidy(brigade, {});
    const ChartLayout layout = layoutChart(brigade, {});
    // Each company's two platoons hang under it; the battalions' leaders
    // stand in the row with the companies.
    for (const ChartBox& box : layout.boxes)
        EXPECT_EQ(box.stacked, box.item->level == 0 && box.parent >= 0
                                   && layout.boxes[static_cast<std::size_t>(box.parent)].item->level == 1);
}

TEST(ChartLayoutTest, DepthLimitAndFoldingHideChildren)
{
    CreatedList list;
    ASSERT_TRUE(test::readText(list, test::kOrgExample));
    const CreatedUnit& battalion = *list.items()[0];

    ChartOptions options;
    options.depthLimit = 1;
    // With a depth limit of 1, only the battalion and its direct children remain.
    ChartLayout layout = layoutChart(battalion, options);
    ASSERT_EQ(layout.boxes.size(), 3U);
    // The root shows its children, so none are hidden below it.
    EXPECT_TRUE(layout.boxes[0].hiddenChildren == false);
    EXPECT_TRUE(layout.boxes[2].hiddenChildren); // the company
    EXPECT_FALSE(layout.boxes[1].hiddenChildren);

    options.depthLimit = 0;
    // With no depth limit, folding every level-1 item gives the same three boxes and marks the
    // company as having hidden children.
    options.collapsed = [](const CreatedUnit& item) { return item.level == 1; };
    layout = layoutChart(battalion, options);
    ASSERT_EQ(layout.boxes.size(), 3U);
    EXPECT_TRUE(layout.boxes[2].hiddenChildren);
    expectTidy(battalion, options);

    // Folding the root itself leaves one box and no connectors to draw.
    options.collapsed = [&battalion](const CreatedUnit& item) { return &item == &battalion; };
    layout = layoutChart(battalion, options);
    ASSERT_EQ(layout.boxes.size(), 1U);
    EXPECT_TRUE(layout.boxes[0].hiddenChildren);
    EXPECT_TRUE(layout.connectors.empty());
}

TEST(ChartLayoutTest, AForestStandsSideBySideInOrder)
{
    CreatedList list;
    ASSERT_TRUE(test::readText(list, test::kOrgExample));
    // The first two items of the example each root a tree; laid out as a forest they keep this
    // order.
    const std::vector<const CreatedUnit*> roots{&*list.items()[0], &*list.items()[1]};
    const ChartLayout layout = layoutForest(roots, {});
    // Six boxes in all, and the second root is box 5, so the first tree brings five.
    ASSERT_EQ(layout.boxes.size(), 6U);
    EXPECT_EQ(layout.boxes[0].parent, -1);
    EXPECT_EQ(layout.boxes[5].parent, -1);
    EXPECT_EQ(layout.boxes[5].item, roots[1]);
    // The second tree stands wholly to the right of the first, and both roots share a row.
    EXPECT_LT(layout.boxes[0].frame.right(), layout.boxes[5].frame.x);
    EXPECT_EQ(layout.boxes[0].frame.y, layout.boxes[5].frame.y);
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < layout.boxes.size(); ++j)
            EXPECT_FALSE(layout.boxes[i].frame.intersects(layout.boxes[j].frame));
    }
}

TEST(ChartLayoutTest, DeepNestingAndWideRowsNeedNoRecursion)
{
    // A chain of companies as deep as a file may nest, then one organization
    // with many children of its own.
    auto top = CreatedUnit::create(1, nullptr);
    // tail walks down the chain: each appendChild returns the new child, which becomes the next
    // parent.
    CreatedUnit* tail = top.get();
    // 20000 nested level-1 units, one level per unit, deep enough that a layout recursing per
    // level would need as many nested calls.
    for (int i = 0; i < 20000; ++i)
        tail = &tail->asOrg()->appendChild(CreatedUnit::create(1, tail->asOrg()));
    // The deepest unit then gets 5000 companies, each with one level-0 child, making one very wide
    // row.
    for (int i = 0; i < 5000; ++i) {
        auto& company = tail->asOrg()->appendChild(CreatedUnit::create(1, tail->asOrg()));
        company.asOrg()->appendChild(CreatedUnit::create(0, company.asOrg()));
    }
    const ChartLayout layout = layoutChart(*top, {});
    // The root, the 20000 chain units, and the 5000 companies with one child each.
    ASSERT_EQ(layout.boxes.size(), 1U + 20000 + 2 * 5000);
    // Every chain unit has exactly one child, so centring puts the root and the last chain unit,
    // box 20000, at the same x.
    EXPECT_NEAR(layout.boxes[0].frame.x, layout.boxes[20000].frame.x, kTolerance);
    // The row of 5000 companies alone needs more than 5000 box widths of breadth.
    EXPECT_GT(layout.bounds.width, 5000 * chartMetrics({}).boxWidth);
}

} // namespace
} // namespace kestrel::chart
