#include "chart/ChartPaging.h"

#include <algorithm>
#include <cmath>

namespace kestrel::chart {

namespace {

// A line is drawn this wide, so a page that only touches it still shows it.
constexpr double kLineReach = 0.5;

// The pages of one direction, each `size` long and `step` after the one
// before from `origin`, that overlap [lo, hi], as a first and last index.
struct Span {
    std::int64_t first;
    std::int64_t last;
};

Span spanOf(double lo, double hi, double origin, double step, double size, std::int64_t count)
{
    const auto first = static_cast<std::int64_t>(std::floor((lo - origin - size) / step)) + 1;
    const auto last = static_cast<std::int64_t>(std::ceil((hi - origin) / step)) - 1;
    return {std::max<std::int64_t>(first, 0), std::min(last, count - 1)};
}

std::int64_t countOf(double length, double size, double step)
{
    if (length <= size)
        return 1;
    return static_cast<std::int64_t>(std::ceil((length - size) / step)) + 1;
}

} // namespace

std::vector<ChartPage> cutIntoPages(const ChartLayout& layout, double width, double height, double overlap)
{
    const Rect& b = layout.bounds;
    if (layout.boxes.empty() || !(width > 0) || !(height > 0) || !(b.width > 0) || !(b.height > 0))
        return {};
    // An overlap of half a page or more would not move on.
    overlap = std::clamp(overlap, 0.0, std::min(width, height) / 2);
    const double stepX = width - overlap;
    const double stepY = height - overlap;
    const std::int64_t columns = countOf(b.width, width, stepX);
    const std::int64_t rows = countOf(b.height, height, stepY);
    // Pages are made for what lies on them only, so that a sparse chart of
    // many pages does not cost a list per empty page.
    std::vector<std::int64_t> pageOf(static_cast<std::size_t>(columns * rows), -1);
    std::vector<ChartPage> pages;
    auto pageAt = [&](std::int64_t row, std::int64_t column) -> ChartPage& {
        std::int64_t& index = pageOf[static_cast<std::size_t>(row * columns + column)];
        if (index < 0) {
            index = static_cast<std::int64_t>(pages.size());
            pages.push_back(
                {{b.x + static_cast<double>(column) * stepX, b.y + static_cast<double>(row) * stepY, width, height},
                 {},
                 {}});
        }
        return pages[static_cast<std::size_t>(index)];
    };
    auto place = [&](const Rect& r, std::int32_t index, bool box) {
        const Span across = spanOf(r.x, r.right(), b.x, stepX, width, columns);
        const Span down = spanOf(r.y, r.bottom(), b.y, stepY, height, rows);
        for (std::int64_t row = down.first; row <= down.last; ++row) {
            for (std::int64_t column = across.first; column <= across.last; ++column)
                (box ? pageAt(row, column).boxes : pageAt(row, column).connectors).push_back(index);
        }
    };
    for (std::size_t i = 0; i < layout.boxes.size(); ++i)
        place(layout.boxes[i].frame, static_cast<std::int32_t>(i), true);
    for (std::size_t i = 0; i < layout.connectors.size(); ++i) {
        const Segment& s = layout.connectors[i];
        const double x = std::min(s.from.x, s.to.x);
        const double y = std::min(s.from.y, s.to.y);
        const Rect reach{x - kLineReach, y - kLineReach, std::abs(s.to.x - s.from.x) + 2 * kLineReach,
                         std::abs(s.to.y - s.from.y) + 2 * kLineReach};
        place(reach, static_cast<std::int32_t>(i), false);
    }
    // Reading order: by row, then by column.
    std::vector<ChartPage> ordered;
    ordered.reserve(pages.size());
    for (const std::int64_t index : pageOf) {
        if (index >= 0)
            ordered.push_back(std::move(pages[static_cast<std::size_t>(index)]));
    }
    return ordered;
}

std::string pageMark(std::size_t index, std::size_t count)
{
    if (count <= 1)
        return {};
    return std::to_string(index + 1) + '/' + std::to_string(count);
}

} // namespace kestrel::chart
