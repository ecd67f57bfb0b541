#include "chart/ChartExport.h"

#include "chart/TextEncoding.h"

#include "model/CommandRating.h"
#include "model/CreatedOrg.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrel::chart {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;
// Indents stop growing here, so that a deeply nested file does not make an
// export of quadratic size.
constexpr std::size_t kMaxIndent = 64;

std::string indentOf(std::int32_t depth)
{
    return std::string(std::min<std::size_t>(2 * static_cast<std::size_t>(depth), kMaxIndent), ' ');
}

bool flushIfFull(std::ostream& out, std::string& buffer, bool force = false)
{
    if (!force && buffer.size() < kFlushSize)
        return true;
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
    return out.good();
}

// The rating of a leader; 0 for every other item.
int leaderRating(const CreatedUnit& item)
{
    return !item.isOrg() && item.isLeader() ? commandRatingGroup(item.referenceNumber).rating : 0;
}

struct Visit {
    const CreatedUnit* item;
    std::int32_t depth;
    const CreatedUnit* parent;
    // The item's symbol; before the visit, its superior's.
    UnitSymbol symbol;
};

// Visits every item of the scope in pre-order with its depth below its root,
// its parent within the scope and its symbol; stops when the visitor returns
// false.
template <class Visitor>
bool walkScope(const ExportScope& scope, Visitor&& visit)
{
    const SymbolRules noRules;
    const SymbolPlacer placer(scope.symbolRules != nullptr ? *scope.symbolRules : noRules, scope.database);
    std::vector<Visit> stack;
    for (std::size_t r = scope.roots.size(); r > 0; --r)
        stack.push_back({scope.roots[r - 1], 0, nullptr, {}});
    while (!stack.empty()) {
        Visit current = stack.back();
        stack.pop_back();
        if (scope.symbolRules != nullptr)
            current.symbol = placer.place(*current.item, current.parent != nullptr ? &current.symbol : nullptr);
        if (!visit(current))
            return false;
        const CreatedOrg* org = orgOf(*current.item);
        if (org == nullptr || (scope.depthLimit > 0 && current.depth >= scope.depthLimit))
            continue;
        const auto& children = org->children();
        for (std::size_t i = children.size(); i > 0; --i)
            stack.push_back({&*children[i - 1], current.depth + 1, current.item, current.symbol});
    }
    return true;
}

} // namespace

bool writeTextListing(std::ostream& out, const ExportScope& scope)
{
    std::string buffer;
    const bool written = walkScope(scope, [&](const Visit& visit) {
        buffer += indentOf(visit.depth);
        appendUtf8(buffer, std::string_view(visit.item->name));
        if (const int rating = leaderRating(*visit.item); rating > 0)
            buffer += " (Command " + std::to_string(rating) + ')';
        buffer += '\n';
        return flushIfFull(out, buffer);
    });
    return written && flushIfFull(out, buffer, true);
}

bool writeCsv(std::ostream& out, const ExportScope& scope)
{
    std::string buffer = "serial,parent,depth,type,reference,nation,echelon,name,morale,command,symbol\r\n";
    const bool written = walkScope(scope, [&](const Visit& visit) {
        const CreatedUnit& item = *visit.item;
        buffer += std::to_string(item.serialNumber);
        buffer += ',';
        if (visit.parent != nullptr)
            buffer += std::to_string(visit.parent->serialNumber);
        buffer += ',';
        buffer += std::to_string(visit.depth);
        buffer += ',';
        buffer += levelLetter(item.level);
        buffer += ',';
        buffer += std::to_string(item.referenceNumber);
        buffer += ',';
        appendCsvField(buffer, nationName(item.nation()));
        buffer += ',';
        buffer += fileStem(item.level);
        buffer += ',';
        appendCsvField(buffer, std::string_view(item.name));
        buffer += ',';
        buffer += std::to_string(item.morale);
        buffer += ',';
        if (const int rating = leaderRating(item); rating > 0)
            buffer += std::to_string(rating);
        buffer += ',';
        buffer += sidcOf(item, visit.symbol);
        buffer += "\r\n";
        return flushIfFull(out, buffer);
    });
    return written && flushIfFull(out, buffer, true);
}

// Each unit is an object on its own line, its subOrganizations indented one
// step further; the closing brackets of a unit follow its last descendant.
bool writeJson(std::ostream& out, const ExportScope& scope)
{
    std::string buffer;
    const bool document = scope.roots.size() != 1;
    if (document) {
        // A friendly land unit of no echelon: the document itself.
        buffer += R"({"options": {"uniqueDesignation": )";
        appendJsonString(buffer, scope.title);
        buffer += R"(, "sidc": "10031000000000000000"}, "subOrganizations": [)";
        buffer += '\n';
    }
    // The depths of the units whose subOrganizations are open.
    std::vector<std::int32_t> open;
    bool firstAtDepth = true;
    auto closeTo = [&](std::int32_t depth) {
        while (!open.empty() && open.back() >= depth) {
            buffer += "\n";
            buffer += indentOf(open.back() + 1);
            buffer += "]}";
            open.pop_back();
        }
    };
    const bool written = walkScope(scope, [&](const Visit& visit) {
        closeTo(visit.depth);
        if (!firstAtDepth)
            buffer += ",\n";
        firstAtDepth = false;
        const CreatedUnit& item = *visit.item;
        buffer += indentOf(visit.depth + (document ? 1 : 0));
        buffer += R"({"options": {"uniqueDesignation": )";
        appendJsonString(buffer, std::string_view(item.name));
        buffer += R"(, "sidc": ")";
        buffer += sidcOf(item, visit.symbol);
        buffer += R"("}, "subOrganizations": [)";
        const CreatedOrg* org = orgOf(item);
        const bool opens = org != nullptr && !org->children().empty()
                           && (scope.depthLimit <= 0 || visit.depth < scope.depthLimit);
        if (opens) {
            buffer += '\n';
            open.push_back(visit.depth);
            firstAtDepth = true;
        } else {
            buffer += "]}";
        }
        return flushIfFull(out, buffer);
    });
    closeTo(0);
    buffer += document ? "\n]}\n" : "\n";
    return written && flushIfFull(out, buffer, true);
}

// The 20 digits, in the order of the standard:
//   1-2   version: 10
//   3     context: 0 (reality)
//   4     standard identity: 3 friend (side 0), 6 hostile (any other side)
//   5-6   symbol set: 10 (land unit)
//   7     status: 0 (present)
//   8     headquarters, task force, dummy: 0 (none), 2 (headquarters)
//   9-10  echelon amplifier: 14 platoon, 15 company, 16 battalion,
//         17 regiment, 18 brigade, 21 division, 22 corps, 23 army
//   11-16 entity, type and subtype: the arm of service its symbol rules
//         give, 000000 for none
//   17-18 sector 1 modifier: 00
//   19-20 sector 2 modifier: 00
std::string sidcOf(const CreatedUnit& item)
{
    return sidcOf(item, UnitSymbol{});
}

std::string sidcOf(const CreatedUnit& item, const UnitSymbol& symbol)
{
    constexpr std::array<std::string_view, kLevelCount> kAmplifiers{"14", "15", "16", "17", "18", "21", "22", "23"};
    const std::string_view amplifier =
        item.level >= 0 && item.level < kLevelCount ? kAmplifiers[static_cast<std::size_t>(item.level)] : "00";
    std::string code = "100";
    code += item.side() == 0 ? '3' : '6';
    code += "10";
    code += '0';
    code += symbol.headquarters ? '2' : '0';
    code += amplifier;
    const std::string entity = std::to_string(symbol.entity % 1000000);
    code.append(6 - entity.size(), '0');
    code += entity;
    code += "0000";
    return code;
}

} // namespace kestrel::chart
