// The organization chart of a created item: boxes and connector lines laid
// out as a tidy tree, without any user interface. The editor's chart view,
// its PNG/PDF/print output and the SVG writer all draw from this one layout.
#pragma once

#include "chart/UnitSymbols.h"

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
    // The rules that give boxes their arm-of-service symbols; without them
    // every symbol is an empty frame.
    const SymbolRules* symbolRules = nullptr;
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
    // The arm of service its symbol shows (with symbolRules).
    UnitSymbol symbol;
};

struct ChartLayout {
    // The root first, then every shown item in pre-order (document order).
    std::vector<ChartBox> boxes;
    // The lines joining parents to their children.
    std::vector<Segment> connectors;
    // Encloses every box and connector, with the chart's margin.
    Rect bounds;
};

// The fixed sizes of the chart in chart units: every box has the same size,
// which depends on the options only (a detail line makes boxes taller).
struct ChartMetrics {
    double boxWidth = 168;
    double boxHeight = 96;
    // Between neighbouring boxes (or stacked columns) of one row.
    double siblingGap = 16;
    // Between one echelon's row and the next.
    double levelGap = 40;
    // A stacked column stands this far right of its parent's left edge; its
    // spine runs halfway in between.
    double stackIndent = 16;
    // Between two boxes of a stacked column.
    double stackGap = 10;
    // Around the whole chart.
    double margin = 16;
};

ChartMetrics chartMetrics(const ChartOptions& options);

// Lays out the item and its shown subtree. Runs in time linear in the number
// of shown items.
//
// The lowest echelon is stacked: in a top-down chart, an item with two or
// more shown children none of which shows children of its own has them in a
// column under it instead of in a row. In a left-to-right chart the children
// stand in a column anyway, so nothing is stacked there.
ChartLayout layoutChart(const CreatedUnit& root, const ChartOptions& options);

// Lays out several items side by side, as the children of a root that is not
// drawn: each of them is a box with parent -1. The boxes follow the items'
// order, each with its subtree in pre-order.
ChartLayout layoutForest(const std::vector<const CreatedUnit*>& roots, const ChartOptions& options);

// What is drawn in one box, in chart coordinates, so that every painter draws
// the same chart.
struct TextLine {
    std::string text; // Latin-1, as the document holds names
    Point baseline;   // where the text starts, on its baseline
    double size = 0;  // font size in chart units
    bool bold = false;
};

// One stroke of a unit symbol's icon, in chart coordinates, drawn in the
// line colour.
struct IconPart {
    enum class Kind : std::uint8_t {
        Line,    // a polyline through `points`
        Ellipse, // the outline of the ellipse in `rect`
        Dot,     // the filled ellipse in `rect`
        Text,    // `text` (ASCII) centred in `rect`, `size` high
    };
    Kind kind = Kind::Line;
    std::vector<Point> points;
    Rect rect;
    std::string text;
    double size = 0;
};

// The icon of an arm of service inside the symbol's frame (a friend's
// rectangle or a hostile's diamond), with the headquarters staff; empty for
// no entity and no headquarters.
std::vector<IconPart> symbolIcon(const UnitSymbol& symbol, const Rect& frame, bool hostile);

// A name as the chart shows it in a box `width` wide at the font size: on
// one line when it fits, else wrapped onto two lines at blanks, else with the
// words of its kind shortened ("443rd Armd Div"), else cut with "...".
std::vector<std::string> nameLines(std::string_view latin1, double width, double size);

struct BoxDrawing {
    // The box's outline.
    Rect frame;
    // The unit symbol's frame: a rectangle for a friendly nation, a diamond
    // (the rectangle's edge midpoints joined) for a hostile one. Nations of
    // side 0 are drawn as friends, those of side 1 (and unknown nations,
    // which sideOf puts there) as hostiles.
    Rect symbol;
    bool hostile = false;
    // The echelon mark drawn centred above the symbol ("•••", "I", "II", ...),
    // in UTF-8 (the platoon's dots are no Latin-1 characters).
    std::string echelonMark;
    Point echelonMarkCentre;
    double echelonMarkSize = 0; // font size in chart units
    // The arm-of-service icon inside the symbol.
    std::vector<IconPart> icon;
    // The name (on up to two lines, shortened where it would not fit), the
    // command rating for leaders, the detail line where asked for.
    std::vector<TextLine> lines;
    // The full name, for a tooltip or an SVG title.
    std::string fullName;
};

BoxDrawing drawBox(const ChartBox& box, const ChartOptions& options);

// The echelon mark of a level (0 platoon .. 7 army), in UTF-8; empty outside
// 0..7.
const char* echelonMark(UnitLevel level);

} // namespace kestrel::chart
