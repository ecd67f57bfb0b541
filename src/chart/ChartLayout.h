// The organization chart of a created item: boxes and connector lines laid
// out as a tidy tree, without any user interface. The editor's chart view,
// its PNG/PDF/print output and the SVG writer all draw from this one layout.
#pragma once

#include "templates/DomainCodes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrel {
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::chart {

enum class Orientation {
    TopDown,   // the root at the top, each echelon a row below its parent
    LeftRight, // the root at the left, each echelon a column to the right
};

struct ChartOptions {
    // Levels shown below the root: 1 shows the root and its children; 0 shows
    // every level.
    int depthLimit = 0;
    // Platoon boxes carry their template's detail line (name and morale);
    // needs the database, and is left out without one.
    bool detailLines = false;
    const TemplateDatabase* database = nullptr;
    Orientation orientation = Orientation::TopDown;
    // Items whose subtrees are folded away: their boxes are shown, their
    // children are not. Empty: nothing is folded.
    std::function<bool(const CreatedUnit&)> collapsed;
};

// Chart coordinates: one unit is one pixel at 100 % zoom; y grows downwards.
struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool intersects(const Rect& other) const
    {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
};

struct Segment {
    Point from;
    Point to;
};

struct ChartBox {
    const CreatedUnit* item = nullptr;
    // The index of the parent's box in ChartLayout::boxes; -1 for the root.
    std::int32_t parent = -1;
    // 0 for the root.
    std::int32_t depth = 0;
    // The whole box.
    Rect frame;
    // The item has children that are not shown (depth limit or folded).
    bool hiddenChildren = false;
    // The box is one of a column of lowest-echelon boxes stacked under their
    // parent instead of spread out in a row.
    bool stacked = false;
};

struct ChartLayout {
    // The root first, then every shown item in pre-order (document order).
    std::vector<ChartBox> boxes;
    // The lines joining parents to their children.
    std::vector<Segment> connectors;
    // Encloses every box and connector, with the chart's margin.
    Rect bounds;
};

// Lays out the item and its shown subtree. Runs in time linear in the number
// of shown items.
ChartLayout layoutChart(const CreatedUnit& root, const ChartOptions& options);

// What is drawn in one box, in chart coordinates, so that every painter draws
// the same chart.
struct TextLine {
    std::string text; // Latin-1, as the document holds names
    Point baseline;   // where the text starts, on its baseline
    double size = 0;  // font size in chart units
    bool bold = false;
};

struct BoxDrawing {
    // The box's outline.
    Rect frame;
    // The unit symbol's frame: a rectangle for a friendly nation, a diamond
    // (the rectangle's edge midpoints joined) for a hostile one.
    Rect symbol;
    bool hostile = false;
    // The echelon mark drawn centred above the symbol ("•••", "I", "II", ...).
    std::string echelonMark;
    Point echelonMarkCentre;
    // The name (shortened with "..." where it would not fit), the command
    // rating for leaders, the detail line where asked for.
    std::vector<TextLine> lines;
    // The full name, for a tooltip or an SVG title.
    std::string fullName;
};

BoxDrawing drawBox(const ChartBox& box, const ChartOptions& options);

// The echelon mark of a level (0 platoon .. 7 army); empty outside 0..7.
const char* echelonMark(UnitLevel level);

} // namespace kestrel::chart
