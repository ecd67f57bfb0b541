/*
 * Indexes a chart layout's boxes and connector segments in a uniform grid, so that area and point
 * lookups visit only nearby rectangles. The constructor sizes the cells from the first box, then
 * build fills one compact cell table for the boxes and one for the connectors. query reads the
 * cells covering an area and removes repeats with a per-rectangle stamp kept in the table. It
 * returns indices into the layout's boxes or connectors in ascending order. Each query reuses that
 * stored scratch state.
 */
#include "ui/chart/ChartGrid.h"

#include <algorithm>
#include <cmath>

namespace kestrel::ui {

namespace {

chart::Rect rectOf(const chart::Segment& segment)
{
    // A horizontal or vertical segment gives a rectangle of zero height or zero width.
    const double left = std::min(segment.from.x, segment.to.x);
    const double top = std::min(segment.from.y, segment.to.y);
    return {left, top, std::abs(segment.to.x - segment.from.x), std::abs(segment.to.y - segment.from.y)};
}

// Touching counts for the grid, so that lines of no width are found.
bool touches(const chart::Rect& a, const chart::Rect& b)
{
    // The comparisons are inclusive, so a zero-size rectangle lying on another's edge still
    // counts.
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

} // namespace

ChartGrid::ChartGrid(const chart::ChartLayout& layout) : bounds_(layout.bounds)
{
    const std::size_t count = layout.boxes.size();
    // Cells about twice a box's size keep a query's cells few and full; a
    // chart of much empty space gets larger cells, at most about four per box.
    double boxWidth = 1;
    double boxHeight = 1;
    if (count > 0) {
        // The first box's size stands for every box in the layout.
        boxWidth = layout.boxes.front().frame.width;
        boxHeight = layout.boxes.front().frame.height;
    }
    // Example: boxes of 120 by 60 give cells of 240 by 120. The floor of 1 keeps cells positive
    // for an empty layout or zero-size boxes.
    cellWidth_ = std::max(1.0, 2 * boxWidth);
    cellHeight_ = std::max(1.0, 2 * boxHeight);
    const double maxCells = std::max(1024.0, 4.0 * static_cast<double>(count));
    // Example: bounds of 24000 by 1200 with 240-by-120 cells give 101 by 11, or 1111 cells.
    // Against a cap of 1024 for 100 boxes, both sides grow by the square root of 1111/1024, about
    // 1.04.
    const double wanted = std::ceil(bounds_.width / cellWidth_ + 1) * std::ceil(bounds_.height / cellHeight_ + 1);
    if (wanted > maxCells) {
        const double grow = std::sqrt(wanted / maxCells);
        cellWidth_ *= grow;
        cellHeight_ *= grow;
    }
    // The extra column and row give a rectangle lying on the bounds' right or bottom edge a cell
    // of its own.
    columns_ = std::max(1, static_cast<int>(std::ceil(bounds_.width / cellWidth_)) + 1);
    rows_ = std::max(1, static_cast<int>(std::ceil(bounds_.height / cellHeight_)) + 1);

    std::vector<chart::Rect> boxRects;
    boxRects.reserve(count);
    for (const chart::ChartBox& box : layout.boxes)
        boxRects.push_back(box.frame);
    // Entries are indexed in layout order, so the numbers that queries return are indices into
    // layout.boxes and layout.connectors.
    build(boxes_, std::move(boxRects));
    std::vector<chart::Rect> lineRects;
    lineRects.reserve(layout.connectors.size());
    for (const chart::Segment& segment : layout.connectors)
        lineRects.push_back(rectOf(segment));
    build(connectors_, std::move(lineRects));
}

ChartGrid::Span ChartGrid::span(const chart::Rect& rect) const
{
    const auto cell = [](double offset, double size, int cells) {
        // Offsets before the bounds clamp to the first cell, and offsets past them clamp to the
        // last.
        return std::clamp(static_cast<int>(std::floor(offset / size)), 0, cells - 1);
    };
    Span s;
    // A rectangle wholly before the bounds, or more than one cell past them, gets a default Span.
    if (columns_ == 0 || rect.right() < bounds_.x || rect.bottom() < bounds_.y || rect.x > bounds_.right() + cellWidth_
        || rect.y > bounds_.bottom() + cellHeight_)
        return s;
    s.firstColumn = cell(rect.x - bounds_.x, cellWidth_, columns_);
    s.lastColumn = cell(rect.right() - bounds_.x, cellWidth_, columns_);
    s.firstRow = cell(rect.y - bounds_.y, cellHeight_, rows_);
    s.lastRow = cell(rect.bottom() - bounds_.y, cellHeight_, rows_);
    return s;
}

// Counts per cell, then offsets, then the entries in place.
void ChartGrid::build(Cells& cells, std::vector<chart::Rect> rects)
{
    const auto cellCount = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // Counts are stored one slot ahead, so after the running sum start[c] is where cell c begins
    // and start[c+1] where it ends. For example, counts of 2, 0 and 1 give 0, 2, 2, 3.
    cells.start.assign(cellCount + 1, 0);
    for (const chart::Rect& rect : rects) {
        const Span s = span(rect);
        for (int row = s.firstRow; row <= s.lastRow; ++row)
            for (int column = s.firstColumn; column <= s.lastColumn; ++column)
                ++cells.start[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)
                              + static_cast<std::size_t>(column) + 1];
    }
    for (std::size_t c = 1; c <= cellCount; ++c)
        cells.start[c] += cells.start[c - 1];
    cells.entries.assign(static_cast<std::size_t>(cells.start[cellCount]), 0);
    // Each cell gets a write cursor that starts at its offset and moves on by one per entry.
    std::vector<std::int32_t> fill(cells.start.begin(), cells.start.end() - 1);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Span s = span(rects[i]);
        for (int row = s.firstRow; row <= s.lastRow; ++row)
            for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
                const std::size_t c = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)
                                      + static_cast<std::size_t>(column);
                cells.entries[static_cast<std::size_t>(fill[c]++)] = static_cast<std::int32_t>(i);
            }
    }
    // A new table starts with every mark cleared and a stamp of 0.
    cells.seen.assign(rects.size(), 0);
    cells.stamp = 0;
    cells.rects = std::move(rects);
}

void ChartGrid::query(const Cells& cells, const chart::Rect& area, std::vector<std::int32_t>& out) const
{
    out.clear();
    if (cells.rects.empty())
        return;
    // When the stamp wraps to 0, the marks are cleared and the stamp restarts at 1, so an old mark
    // can never equal a new stamp.
    if (++cells.stamp == 0) {
        std::fill(cells.seen.begin(), cells.seen.end(), 0);
        cells.stamp = 1;
    }
    // The whole chart: every rectangle, without visiting the cells.
    if (area.x <= bounds_.x && area.y <= bounds_.y && area.right() >= bounds_.right()
        && area.bottom() >= bounds_.bottom()) {
        out.resize(cells.rects.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::int32_t>(i);
        return;
    }
    const Span s = span(area);
    for (int row = s.firstRow; row <= s.lastRow; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
        // The cells of one row are adjacent in the table, so a single range covers the span's
        // columns in that row.
        const auto first = static_cast<std::size_t>(cells.start[rowStart + static_cast<std::size_t>(s.firstColumn)]);
        const auto last = static_cast<std::size_t>(cells.start[rowStart + static_cast<std::size_t>(s.lastColumn) + 1]);
        for (std::size_t e = first; e < last; ++e) {
            const std::int32_t i = cells.entries[e];
            const auto at = static_cast<std::size_t>(i);
            // A rectangle spanning several cells is listed in each of them; the stamp lets it
            // through only once per query.
            if (cells.seen[at] == cells.stamp)
                continue;
            cells.seen[at] = cells.stamp;
            // Cells only narrow the search; this is the exact test.
            if (touches(cells.rects[at], area))
                out.push_back(i);
        }
    }
    // Sorting gives layout order, the same order the whole-chart branch returns.
    std::sort(out.begin(), out.end());
}

void ChartGrid::boxesIn(const chart::Rect& area, std::vector<std::int32_t>& out) const
{
    query(boxes_, area, out);
}

void ChartGrid::connectorsIn(const chart::Rect& area, std::vector<std::int32_t>& out) const
{
    query(connectors_, area, out);
}

std::int32_t ChartGrid::boxAt(chart::Point point) const
{
    std::vector<std::int32_t> found;
    // A point is a zero-size area. The last match is the box latest in layout order, and -1 means
    // the point hits no box.
    query(boxes_, {point.x, point.y, 0, 0}, found);
    return found.empty() ? -1 : found.back();
}

} // namespace kestrel::ui
