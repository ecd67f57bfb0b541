// Writers for the order of battle outside the ".org" file: the chart as SVG,
// and the hierarchy as an indented text listing, CSV and JSON.
#pragma once

#include "chart/ChartLayout.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrel {
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::chart {

// The items that an export covers: each root with its subtree, down to
// depthLimit levels below it (0: every level).
struct ExportScope {
    std::vector<const CreatedUnit*> roots;
    int depthLimit = 0;
    // The arm-of-service rules for the symbol codes, and the templates whose
    // names place units named by number alone; without rules every code has
    // no entity.
    const SymbolRules* symbolRules = nullptr;
    const TemplateDatabase* database = nullptr;
    // What the whole document is called where a format names it (the JSON
    // root of several items, the MSDL scenario).
    std::string title = "Order of Battle";
};

// An SVG 1.1 document of the laid-out chart, text as text. Returns the
// stream's state.
bool writeSvg(std::ostream& out, const ChartLayout& layout, const ChartOptions& options);

// How a PDF lays the chart on pages.
enum class PdfPaging {
    OnePage, // the whole chart on one page of its own size
    A4,      // at full size over A4 pages, in reading order, marked "2/6"
};

// A PDF document of the laid-out chart drawn with the standard fonts.
// Returns the stream's state.
bool writePdf(std::ostream& out, const ChartLayout& layout, const ChartOptions& options, PdfPaging paging);

// One line per item, indented by two blanks per level of depth.
bool writeTextListing(std::ostream& out, const ExportScope& scope);

// A header row, then one row per item in pre-order: serial number, parent
// serial (empty for a root), depth, type letter and reference number, nation,
// echelon, name, morale, command rating (empty for items that are not
// leaders), symbol code.
bool writeCsv(std::ostream& out, const ExportScope& scope);

// The unit hierarchy that web order-of-battle tools import: each unit an
// object with "options" (uniqueDesignation, sidc) and "subOrganizations".
// One root is the object itself; several are the subOrganizations of one
// object named by the scope's title, since importers take one root.
bool writeJson(std::ostream& out, const ExportScope& scope);

// A Military Scenario Definition Language file: a force side per side of
// the document (side 0 friendly, side 1 hostile), under it a force per
// nation, and every item as a unit with its name, symbol code and superior.
bool writeMsdl(std::ostream& out, const ExportScope& scope);

// The 20-digit APP-6D / MIL-STD-2525D symbol identification code of the item:
// a land unit, friend or hostile by its nation's side, with the echelon
// amplifier of its level.
std::string sidcOf(const CreatedUnit& item);
// The same with the entity and headquarters digits of the item's symbol.
std::string sidcOf(const CreatedUnit& item, const UnitSymbol& symbol);

} // namespace kestrel::chart
