// Writers for the order of battle outside the ".org" file: the chart as SVG,
// and the hierarchy as an indented text listing, CSV and JSON.
#pragma once

#include "chart/ChartLayout.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrel {
class CreatedUnit;
} // namespace kestrel

namespace kestrel::chart {

// The items that an export covers: each root with its subtree, down to
// depthLimit levels below it (0: every level).
struct ExportScope {
    std::vector<const CreatedUnit*> roots;
    int depthLimit = 0;
};

// An SVG 1.1 document of the laid-out chart, text as text. Returns the
// stream's state.
bool writeSvg(std::ostream& out, const ChartLayout& layout, const ChartOptions& options);

// One line per item, indented by two blanks per level of depth.
bool writeTextListing(std::ostream& out, const ExportScope& scope);

// A header row, then one row per item in pre-order: serial number, parent
// serial (empty for a root), depth, type letter and reference number, nation,
// echelon, name, morale, command rating (empty for items that are not leaders).
bool writeCsv(std::ostream& out, const ExportScope& scope);

// The unit hierarchy that web order-of-battle tools import: each unit an
// object with "options" (uniqueDesignation, sidc) and "subOrganizations".
bool writeJson(std::ostream& out, const ExportScope& scope);

// The 20-digit APP-6D / MIL-STD-2525D symbol identification code of the item:
// a land unit, friend or hostile by its nation's side, with the echelon
// amplifier of its level.
std::string sidcOf(const CreatedUnit& item);

} // namespace kestrel::chart
