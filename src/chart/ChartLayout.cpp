/*
 * Lays out an organization chart. LayoutBuilder walks each root depth-first, adding one ChartBox
 * per shown item in pre-order and, for each box that is not stacked, one TidyTree node under a
 * hidden node 0 that joins the roots. finish() lays out the tidy tree, turns node centres and
 * depths into box frames, then derives the connector segments from those frames, so every
 * addRoot() call must come before finish(). Stacked columns get no nodes of their own; their
 * frames are placed from the parent box instead.
 */
#include "chart/ChartLayout.h"

#include "chart/TidyTree.h"

#include "model/CreatedOrg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kestrel::chart {

namespace {

// Added to the box height by chartMetrics(), under the same condition drawBox() uses to add the
// detail line.
constexpr double kDetailLineHeight = 16;

bool hasChildren(const CreatedUnit& item)
{
    const CreatedOrg* org = orgOf(item);
    return org != nullptr && !org->children().empty();
}

// Depth counts from the root at 0; with depthLimit 1, the root at depth 0 shows its children, and
// those at depth 1 show none.
bool showsChildren(const CreatedUnit& item, std::int32_t depth, const ChartOptions& options)
{
    if (!hasChildren(item))
        return false;
    if (options.depthLimit > 0 && depth >= options.depthLimit)
        return false;
    // An empty collapsed function is skipped, so nothing is folded.
    return !(options.collapsed && options.collapsed(item));
}

// Builds the boxes of one chart and places them from a tidy tree of their
// blocks: a box, or a box with its stacked column under it.
class LayoutBuilder {
public:
    // noRules_ is declared before placer_, so placer_ can take a reference to it when no rules are
    // given.
    explicit LayoutBuilder(const ChartOptions& options)
        : options_(options),
          metrics_(chartMetrics(options)),
          topDown_(options.orientation == Orientation::TopDown),
          placer_(options.symbolRules != nullptr ? *options.symbolRules : noRules_, options.database)
    {
        // Every root's Pending entry names node 0 as its parent node, so the roots are laid out as
        // siblings.
        tree_.add(TidyTree::kNone, 0); // the root above the chart's roots, not drawn
    }

    void addRoot(const CreatedUnit& root);
    ChartLayout finish();

private:
    // One item waiting to be laid out: parentBox is -1 for a root, expand is computed while the
    // parent is handled, and stacked marks a member of its parent's column.
    struct Pending {
        const CreatedUnit* item;
        std::int32_t depth;
        std::int32_t parentBox;
        TidyTree::Index parentNode;
        bool expand;
        bool stacked;
    };

    // The levels of rows that a column of the given number of boxes under
    // its parent reaches into, counting the gap above each row, where the
    // lines to that row's boxes run.
    int stackRows(std::size_t count) const;
    void place();
    void connect();
    void addSegment(Point from, Point to) { layout_.connectors.push_back({from, to}); }

    const ChartOptions& options_;
    ChartMetrics metrics_;
    bool topDown_;
    SymbolRules noRules_;
    SymbolPlacer placer_;
    ChartLayout layout_;
    TidyTree tree_;
    // The tidy tree's node of each box; kNone for stacked boxes.
    std::vector<TidyTree::Index> nodeOfBox_;
};

// Example with the default metrics and 3 children: columnBottom = 4*96 + 3*10 = 414, pitch = 136,
// ceil((414+40)/136) = 4, so 3 rows. Two children give ceil(348/136) - 1 = 2.
int LayoutBuilder::stackRows(std::size_t count) const
{
    const double h = metrics_.boxHeight;
    const auto n = static_cast<double>(count);
    const double columnBottom = (n + 1) * h + n * metrics_.stackGap;
    const double pitch = h + metrics_.levelGap;
    return std::max(1, static_cast<int>(std::ceil((columnBottom + metrics_.levelGap) / pitch)) - 1);
}

void LayoutBuilder::addRoot(const CreatedUnit& root)
{
    std::vector<Pending> stack{{&root, 0, -1, 0, showsChildren(root, 0, options_), false}};
    std::vector<bool> childExpands;
    while (!stack.empty()) {
        // The entry is copied before it is popped, because later pushes may reallocate the stack.
        const Pending current = stack.back();
        stack.pop_back();
        const auto boxIndex = static_cast<std::int32_t>(layout_.boxes.size());
        ChartBox box;
        box.item = current.item;
        box.parent = current.parentBox;
        box.depth = current.depth;
        box.stacked = current.stacked;
        box.hiddenChildren = !current.expand && hasChildren(*current.item);
        if (options_.symbolRules != nullptr) {
            // A box's parent is placed before it: its arm is handed down.
            const UnitSymbol* superior =
                current.parentBox >= 0 ? &layout_.boxes[static_cast<std::size_t>(current.parentBox)].symbol : nullptr;
            box.symbol = placer_.place(*current.item, superior);
        }
        layout_.boxes.push_back(box);
        // A stacked box gets no tree node; place() sets its frame from its parent's frame.
        if (current.stacked) {
            nodeOfBox_.push_back(TidyTree::kNone);
            continue;
        }

        const CreatedOrg* org = current.expand ? orgOf(*current.item) : nullptr;
        bool stackChildren = false;
        if (org != nullptr) {
            childExpands.clear();
            for (const auto& child : org->children())
                childExpands.push_back(showsChildren(*child, current.depth + 1, options_));
            // Stacking needs a top-down chart, at least two children, and no child that shows
            // children of its own. This means a stacked box never has shown children, so a
            // column's boxes follow their parent one after another in pre-order.
            stackChildren = topDown_ && org->children().size() >= 2
                            && std::none_of(childExpands.begin(), childExpands.end(), [](bool b) { return b; });
        }

        const double boxHalf = topDown_ ? metrics_.boxWidth / 2 : metrics_.boxHeight / 2;
        // The tree treats half as symmetric, so widening both sides by stackIndent leaves room for
        // the column, which is shifted right by stackIndent.
        const double half = stackChildren ? boxHalf + metrics_.stackIndent : boxHalf;
        const TidyTree::Index node = tree_.add(current.parentNode, half);
        nodeOfBox_.push_back(node);
        if (org == nullptr)
            continue;
        if (stackChildren) {
            // The column takes the room of a chain of blocks as wide as
            // itself on the rows it reaches into, so no other subtree is
            // placed under it there.
            TidyTree::Index chain = node;
            // The chain nodes take up the rows below that the column reaches into, so the tree
            // keeps other subtrees out of them.
            for (int row = stackRows(org->children().size()); row > 0; --row)
                chain = tree_.add(chain, half);
        }
        const auto& children = org->children();
        // Children are pushed in reverse so they are popped in order, which keeps the boxes in
        // pre-order (document order).
        for (std::size_t i = children.size(); i > 0; --i)
            stack.push_back({&*children[i - 1], current.depth + 1, boxIndex, node, childExpands[i - 1], stackChildren});
    }
}

void LayoutBuilder::place()
{
    tree_.layout(metrics_.siblingGap);
    double low = 0;
    bool first = true;
    // Starts at 1 to skip the hidden root; chain nodes count, so the column's room is included in
    // the leftmost edge.
    for (std::size_t i = 1; i < tree_.size(); ++i) {
        const auto node = static_cast<TidyTree::Index>(i);
        const double edge = tree_.centre(node) - tree_.halfSize(node);
        low = first ? edge : std::min(low, edge);
        first = false;
    }
    // Shifts the whole chart so its leftmost edge lies at the margin.
    const double offset = metrics_.margin - low;
    const double w = metrics_.boxWidth;
    const double h = metrics_.boxHeight;
    std::int32_t stackPosition = 0;
    for (std::size_t i = 0; i < layout_.boxes.size(); ++i) {
        ChartBox& box = layout_.boxes[i];
        Rect& frame = box.frame;
        frame.width = w;
        frame.height = h;
        if (box.stacked) {
            const auto parent = static_cast<std::size_t>(box.parent);
            // A column's first box comes right after its parent. Example: parent at index 5 and
            // stacked boxes 6, 7, 8 get positions 0, 1, 2, each one box plus a stackGap lower than
            // the last.
            stackPosition = parent + 1 == i ? 0 : stackPosition + 1;
            const Rect& above = layout_.boxes[parent].frame;
            frame.x = above.x + metrics_.stackIndent;
            frame.y = above.bottom() + metrics_.stackGap + stackPosition * (h + metrics_.stackGap);
            continue;
        }
        // The tidy tree gives the position across the rows; the depth gives the row (top-down) or
        // the column (left to right).
        const double centre = tree_.centre(nodeOfBox_[i]) + offset;
        const double depth = box.depth;
        if (topDown_) {
            frame.x = centre - w / 2;
            frame.y = metrics_.margin + depth * (h + metrics_.levelGap);
        } else {
            frame.x = metrics_.margin + depth * (w + metrics_.levelGap);
            frame.y = centre - h / 2;
        }
    }
}

// Orthogonal lines: from the parent's bottom (right side, left to right) to a
// bus halfway to the next row, along the bus, and on to each child's top
// (left side). A stacked column hangs on a spine that runs down from the
// parent beside the column, with a tick to each box.
void LayoutBuilder::connect()
{
    const std::size_t count = layout_.boxes.size();
    // Children follow their parent in order, so the first and last child found are the two ends of
    // the bus.
    std::vector<std::int32_t> firstChild(count, -1);
    std::vector<std::int32_t> lastChild(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t parent = layout_.boxes[i].parent;
        if (parent < 0)
            continue;
        const auto p = static_cast<std::size_t>(parent);
        if (firstChild[p] < 0)
            firstChild[p] = static_cast<std::int32_t>(i);
        lastChild[p] = static_cast<std::int32_t>(i);
    }
    const double halfGap = metrics_.levelGap / 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (firstChild[i] < 0)
            continue;
        const Rect& parent = layout_.boxes[i].frame;
        const Rect& first = layout_.boxes[static_cast<std::size_t>(firstChild[i])].frame;
        const Rect& last = layout_.boxes[static_cast<std::size_t>(lastChild[i])].frame;
        // A parent's children are either all stacked or none are, so checking the first child
        // decides for all of them.
        if (layout_.boxes[static_cast<std::size_t>(firstChild[i])].stacked) {
            const double spine = parent.x + metrics_.stackIndent / 2;
            addSegment({spine, parent.bottom()}, {spine, last.y + last.height / 2});
            continue;
        }
        if (topDown_) {
            const double x = parent.x + parent.width / 2;
            const double bus = parent.bottom() + halfGap;
            addSegment({x, parent.bottom()}, {x, bus});
            // Including the parent's own centre makes the bus reach the parent's drop line even
            // when every child lies to one side; a zero-length bus is skipped.
            const double from = std::min(x, first.x + first.width / 2);
            const double to = std::max(x, last.x + last.width / 2);
            if (from < to)
                addSegment({from, bus}, {to, bus});
        } else {
            const double y = parent.y + parent.height / 2;
            const double bus = parent.right() + halfGap;
            addSegment({parent.right(), y}, {bus, y});
            const double from = std::min(y, first.y + first.height / 2);
            const double to = std::max(y, last.y + last.height / 2);
            if (from < to)
                addSegment({bus, from}, {bus, to});
        }
    }
    // Each child's own line, from the bus or the spine.
    for (std::size_t i = 0; i < count; ++i) {
        const ChartBox& box = layout_.boxes[i];
        if (box.parent < 0)
            continue;
        const Rect& parent = layout_.boxes[static_cast<std::size_t>(box.parent)].frame;
        const Rect& frame = box.frame;
        if (box.stacked) {
            const double y = frame.y + frame.height / 2;
            addSegment({parent.x + metrics_.stackIndent / 2, y}, {frame.x, y});
        } else if (topDown_) {
            const double x = frame.x + frame.width / 2;
            addSegment({x, parent.bottom() + halfGap}, {x, frame.y});
        } else {
            const double y = frame.y + frame.height / 2;
            addSegment({parent.right() + halfGap, y}, {frame.x, y});
        }
    }
}

ChartLayout LayoutBuilder::finish()
{
    // With no boxes, the tree is never laid out, and bounds cover only the margin.
    if (!layout_.boxes.empty()) {
        place();
        connect();
    }
    double right = 0;
    double bottom = 0;
    for (const ChartBox& box : layout_.boxes) {
        right = std::max(right, box.frame.right());
        bottom = std::max(bottom, box.frame.bottom());
    }
    layout_.bounds = {0, 0, right + metrics_.margin, bottom + metrics_.margin};
    // The layout is moved out, so the builder holds nothing afterwards.
    return std::move(layout_);
}

} // namespace

ChartMetrics chartMetrics(const ChartOptions& options)
{
    ChartMetrics metrics;
    if (options.detailLines && options.database != nullptr)
        metrics.boxHeight += kDetailLineHeight;
    return metrics;
}

ChartLayout layoutChart(const CreatedUnit& root, const ChartOptions& options)
{
    LayoutBuilder builder(options);
    builder.addRoot(root);
    return builder.finish();
}

// All roots hang under the same hidden node, so they are spaced as siblings in the given order.
ChartLayout layoutForest(const std::vector<const CreatedUnit*>& roots, const ChartOptions& options)
{
    LayoutBuilder builder(options);
    for (const CreatedUnit* root : roots)
        builder.addRoot(*root);
    return builder.finish();
}

} // namespace kestrel::chart
