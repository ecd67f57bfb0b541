// A uniform grid over the boxes and connector lines of a chart layout, built
// once per layout, so that a painter finds what lies in the exposed part of a
// large chart without looking at every box.
#pragma once

#include "chart/ChartLayout.h"

#include <cstdint>
#include <vector>

namespace kestrel::ui {

class ChartGrid {
public:
    ChartGrid() = default;
    explicit ChartGrid(const chart::ChartLayout& layout);

    // The indexes of the boxes (into layout.boxes) and of the connectors (into
    // layout.connectors) that intersect the area, each once, in ascending
    // order so that parents come before their children.
    void boxesIn(const chart::Rect& area, std::vector<std::int32_t>& out) const;
    void connectorsIn(const chart::Rect& area, std::vector<std::int32_t>& out) const;

    // The topmost box that contains the point; -1 for none.
    std::int32_t boxAt(chart::Point point) const;

private:
    // One grid of rectangles in compressed rows: the entries of cell c are
    // entries[start[c] .. start[c + 1]).
    struct Cells {
        std::vector<std::int32_t> start;
        std::vector<std::int32_t> entries;
        std::vector<chart::Rect> rects;
        // The query stamp each rectangle was last reported in.
        mutable std::vector<std::uint32_t> seen;
        mutable std::uint32_t stamp = 0;
    };

    void build(Cells& cells, std::vector<chart::Rect> rects);
    void query(const Cells& cells, const chart::Rect& area, std::vector<std::int32_t>& out) const;
    // The cell range covered by the rectangle, clamped to the grid.
    struct Span {
        int firstColumn = 0;
        int lastColumn = -1;
        int firstRow = 0;
        int lastRow = -1;
    };
    Span span(const chart::Rect& rect) const;

    chart::Rect bounds_;
    double cellWidth_ = 1;
    double cellHeight_ = 1;
    int columns_ = 0;
    int rows_ = 0;
    Cells boxes_;
    Cells connectors_;
};

} // namespace kestrel::ui
