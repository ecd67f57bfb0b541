// Cutting a chart into pages: the part of the chart each page shows, in
// reading order, for the PDF writers and printing.
#pragma once

#include "chart/ChartLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::chart {

struct ChartPage {
    // The part of the chart on the page, in chart coordinates.
    Rect area;
    // The boxes and connectors that lie on it, in the layout's order.
    std::vector<std::int32_t> boxes;
    std::vector<std::int32_t> connectors;
};

// How far neighbouring pages overlap, in chart units, so that a box cut by a
// page's edge is seen whole on one of them (a third of a box's height).
inline constexpr double kPageOverlap = 32;

// The pages of `width` by `height` chart units that the chart's bounds are
// cut into, row by row from the top, left to right in each row, neighbours
// overlapping by `overlap`; pages on which nothing lies are left out. A
// chart that fits one page is that page.
std::vector<ChartPage> cutIntoPages(const ChartLayout& layout, double width, double height,
                                    double overlap = kPageOverlap);

// The mark of a page of several ("2/6"); empty for a single page.
std::string pageMark(std::size_t index, std::size_t count);

} // namespace kestrel::chart
