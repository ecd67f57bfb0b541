// Paints a laid-out chart with QPainter: the editor's chart view, its PNG and
// PDF output and printing all go through it, so that each shows the picture
// the SVG writer writes. Far out, where a box is a few pixels, boxes become
// plain outlines and then filled blocks, so that a whole large chart paints
// quickly.
#pragma once

#include "chart/ChartLayout.h"

#include <QColor>

#include <cstdint>
#include <limits>
#include <vector>

class QPainter;

namespace kestrel::ui {

class ChartGrid;

class ChartPainter {
public:
    // Every detail whatever the scale: for files and paper.
    static constexpr double kFullDetail = std::numeric_limits<double>::infinity();

    ChartPainter(const chart::ChartLayout& layout, const chart::ChartOptions& options)
        : layout_(layout), options_(options)
    {
    }

    // What the view adds to the picture: the selected box and the fold
    // markers of the boxes flagged in `foldable` (one flag per box).
    void setSelectedBox(std::int32_t box) { selected_ = box; }
    void setFoldMarkers(const std::vector<char>* foldable) { foldable_ = foldable; }

    // Paints what lies in `area` (chart coordinates); the painter's transform
    // maps chart coordinates to the device, at `pixelsPerUnit` device pixels
    // per chart unit. With a grid only the boxes in the area are visited.
    void paint(QPainter& painter, const chart::Rect& area, double pixelsPerUnit, const ChartGrid* grid = nullptr) const;

    // The fold marker's square on the box's edge towards its children.
    static chart::Rect foldMarker(const chart::ChartBox& box, chart::Orientation orientation);

    static const QColor kFriendFill;
    static const QColor kHostileFill;
    static const QColor kLineColour;
    static const QColor kSelectedFill;

private:
    void paintBlocks(QPainter& painter, const chart::Rect& area, const std::vector<std::int32_t>& boxes,
                     const std::vector<std::int32_t>& lines) const;
    void paintOutlines(QPainter& painter, const std::vector<std::int32_t>& boxes) const;
    void paintFull(QPainter& painter, const std::vector<std::int32_t>& boxes) const;
    void paintMarkers(QPainter& painter, const std::vector<std::int32_t>& boxes) const;

    const chart::ChartLayout& layout_;
    const chart::ChartOptions& options_;
    std::int32_t selected_ = -1;
    const std::vector<char>* foldable_ = nullptr;
};

} // namespace kestrel::ui
