/*
 * Writes the export scope as an MSDL military scenario document: a scenario header, the force
 * sides, then every unit of the roots' subtrees with its command relation. Text is built in a
 * string buffer that goes to the stream each time it reaches 64 KiB, and once more at the end.
 * Handles gives each side, nation force and unit a UUID derived from the scope, so ForceSide and
 * Unit elements can refer to one another. Units are numbered from 1 in pre-order as they are
 * written, which lets a child name its superior by number and leaves 0 to mean a root.
 */
#include "chart/ChartExport.h"

#include "chart/TextEncoding.h"

#include "model/CreatedOrg.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrel::chart {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;
// Side 0 is friendly and every other side value is folded into index 1, hostile; kSideNames
// follows that order.
constexpr int kSides = 2;
constexpr std::array<const char*, kSides> kSideNames{"Friendly", "Hostile"};

// Object handles are UUIDs, made from a hash of what the export holds and a
// running number, so that one export always writes the same handles and
// exports of different documents do not share them.
class Handles {
public:
    // The seed takes in the title and then each root's name and serial number in root order, so
    // the same roots in another order give other handles.
    explicit Handles(const ExportScope& scope)
    {
        mix(scope.title);
        for (const CreatedUnit* root : scope.roots) {
            mix(std::string_view(root->name));
            mix(std::to_string(root->serialNumber));
        }
    }

    // Kinds keep sides, forces and units apart.
    enum Kind : std::uint64_t { Side = 1, Force = 2, Unit = 3 };

    // The seed fills the first three groups, the fixed 4 and 8 sit in the UUID version and variant
    // positions, and the kind lands in the top digit of the fourth group. For Unit (3) and number
    // 5, low is 3<<56 | 5, so the last two groups read 8300 and 000000000005. Only the low 56 bits
    // of the number are used.
    std::string make(Kind kind, std::uint64_t number) const
    {
        const std::uint64_t low = (kind << 56) | (number & 0x00FFFFFFFFFFFFFFULL);
        std::array<char, 40> text{};
        std::snprintf(text.data(), text.size(), "%08x-%04x-4%03x-8%03x-%012llx", static_cast<unsigned>(seed_ >> 32),
                      static_cast<unsigned>((seed_ >> 16) & 0xFFFF), static_cast<unsigned>(seed_ & 0xFFF),
                      static_cast<unsigned>((low >> 48) & 0xFFF),
                      static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
        return text.data();
    }

private:
    // Each byte is xored into the seed, and the seed is then multiplied by a fixed odd constant.
    void mix(std::string_view text)
    {
        for (const char c : text) {
            seed_ ^= static_cast<unsigned char>(c);
            seed_ *= 0x100000001B3ULL;
        }
        // An extra step after each text marks where that text ended, so the same characters split
        // differently between texts give another seed.
        seed_ ^= 0xFF;
        seed_ *= 0x100000001B3ULL;
    }

    // Fixed once the constructor returns; make only reads it, so every call for the same kind and
    // number yields the same handle.
    std::uint64_t seed_ = 0xCBF29CE484222325ULL;
};

// The symbol of the format's own version of the standard: 15 characters,
// warfighting, ground, present, the unit's function, its headquarters and
// echelon modifiers.
std::string letterCodeOf(const CreatedUnit& item, const UnitSymbol& symbol)
{
    struct Function {
        std::uint32_t entity;
        const char* code;
    };
    static constexpr std::array<Function, 16> kFunctions{{
        {111000, "UUS---"},
        {120400, "UCAA--"},
        {120500, "UCA---"},
        {121100, "UCI---"},
        {121102, "UCIZ--"},
        {121104, "UCIM--"},
        {121300, "UCR---"},
        {130100, "UCD---"},
        {130300, "UCF---"},
        {130800, "UCFM--"},
        {140700, "UCE---"},
        {141200, "UUM---"},
        {161100, "USX---"},
        {161300, "USM---"},
        {163400, "USS---"},
        {163600, "UST---"},
    }};
    // Platoon, company, battalion, regiment, brigade, division, corps, army.
    static constexpr std::string_view kEchelons = "DEFGHIJK";
    // Fifteen characters in all: four fixed, six of function, then headquarters, echelon and three
    // dashes.
    std::string code = "S";
    code += item.side() == 0 ? 'F' : 'H';
    code += "GP";
    const char* function = "U-----";
    // The entity is matched exactly first, then with its last two digits zeroed, so entity 121105,
    // which has no row, falls back to the 121100 row. Entity 0 matches nothing and keeps the
    // placeholder function.
    for (std::uint32_t entity : {symbol.entity, symbol.entity / 100 * 100}) {
        for (const Function& f : kFunctions) {
            if (f.entity == entity && entity != 0) {
                function = f.code;
                break;
            }
        }
        // The placeholder has '-' at index 1 and every table code has a letter there, so this
        // tells whether a pass found a row.
        if (function[1] != '-')
            break;
    }
    code += function;
    code += symbol.headquarters ? 'A' : '-';
    // Levels outside the table get '-' instead of an echelon letter.
    code += item.level >= 0 && item.level < kLevelCount ? kEchelons[static_cast<std::size_t>(item.level)] : '-';
    code += "---";
    return code;
}

const char* echelonWord(UnitLevel level)
{
    static constexpr std::array<const char*, kLevelCount> kWords{"PLATOON", "COMPANY",  "BATTALION", "REGIMENT",
                                                                 "BRIGADE", "DIVISION", "CORPS",     "ARMY"};
    // Levels outside the table are written as NONE.
    return level >= 0 && level < kLevelCount ? kWords[static_cast<std::size_t>(level)] : "NONE";
}

void element(std::string& out, const char* indent, const char* name, std::string_view latin1)
{
    out += indent;
    out += '<';
    out += name;
    out += '>';
    appendXml(out, latin1);
    out += "</";
    out += name;
    out += ">\n";
}

std::string today()
{
    // The current day by the system clock, which counts in UTC, written as year-month-day.
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date(now);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text.data();
}

// Stack entry of the walk in writeMsdl. When the entry is popped, symbol is overwritten with the
// item's own symbol, and its children copy that value.
struct Pending {
    const CreatedUnit* item;
    std::int32_t depth;
    std::uint64_t superior; // the superior unit's number; 0 for a root
    UnitSymbol symbol;      // before the visit, the superior's
};

// This must be written first: it opens the MilitaryScenario element, which writeMsdl closes after
// the units.
void writeScenarioHead(std::string& buffer, const ExportScope& scope)
{
    buffer += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<MilitaryScenario xmlns=\"urn:sisostds:scenario:military:data:draft:msdl:1\"\n"
              "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "  <ScenarioID>\n";
    element(buffer, "    ", "name", scope.title);
    buffer += "    <type>MSDL</type>\n"
              "    <version>1.0</version>\n"
              "    <modificationDate>"
              + today()
              + "</modificationDate>\n"
                "    <securityClassification>UNCLASSIFIED</securityClassification>\n"
                "    <description>Order of battle from the Kestrelmoor Organization Editor</description>\n"
                "  </ScenarioID>\n"
                "  <Options>\n"
                "    <MSDLVersion>1.0</MSDLVersion>\n"
                "  </Options>\n";
}

// The sides and nations that the roots' subtrees belong to; a unit is in
// the force of its own nation only as a root, since a subordinate is
// placed by its superior.
void writeForceSides(std::string& buffer, const Handles& handles, const ExportScope& scope)
{
    // Only the roots are looked at, so a side or nation appears only if some root has it. When two
    // roots share a nation, emplace keeps the side of the first.
    std::array<bool, kSides> sides{};
    std::map<NationId, int> nations;
    for (const CreatedUnit* root : scope.roots) {
        const int side = root->side() == 0 ? 0 : 1;
        sides[static_cast<std::size_t>(side)] = true;
        nations.emplace(root->nation(), side);
    }
    buffer += "  <ForceSides>\n";
    // Friendly is written before hostile, and a side that no root has is skipped.
    for (int side = 0; side < kSides; ++side) {
        if (!sides[static_cast<std::size_t>(side)])
            continue;
        const std::string handle = handles.make(Handles::Side, static_cast<std::uint64_t>(side));
        buffer += "    <ForceSide>\n      <ObjectHandle>" + handle + "</ObjectHandle>\n";
        element(buffer, "      ", "ForceSideName", kSideNames[static_cast<std::size_t>(side)]);
        buffer += "      <AllegianceHandle>" + handle + "</AllegianceHandle>\n";
        // Each side names the other with relationship HO only when both sides are present.
        if (sides[static_cast<std::size_t>(1 - side)]) {
            buffer += "      <Associations>\n        <Association>\n          <AffiliateHandle>"
                      + handles.make(Handles::Side, static_cast<std::uint64_t>(1 - side))
                      + "</AffiliateHandle>\n          <Relationship>HO</Relationship>\n"
                        "        </Association>\n      </Associations>\n";
        }
        buffer += "    </ForceSide>\n";
    }
    // The map gives one force per nation, in ascending NationId order, each owing allegiance to
    // its side's handle.
    for (const auto& [nation, side] : nations) {
        buffer += "    <ForceSide>\n      <ObjectHandle>" + handles.make(Handles::Force, nation) + "</ObjectHandle>\n";
        element(buffer, "      ", "ForceSideName", nationName(nation));
        buffer += "      <AllegianceHandle>" + handles.make(Handles::Side, static_cast<std::uint64_t>(side))
                  + "</AllegianceHandle>\n    </ForceSide>\n";
    }
    buffer += "  </ForceSides>\n";
}

// One unit, numbered own, under the unit numbered superior (0: a root,
// under its nation's force).
void writeUnit(std::string& buffer, const Handles& handles, const Pending& current, std::uint64_t own)
{
    const CreatedUnit& item = *current.item;
    buffer += "      <Unit>\n        <ObjectHandle>" + handles.make(Handles::Unit, own) + "</ObjectHandle>\n";
    buffer += "        <SymbolIdentifier>" + letterCodeOf(item, current.symbol) + "</SymbolIdentifier>\n";
    element(buffer, "        ", "Name", std::string_view(item.name));
    buffer += "        <UnitSymbolModifiers>\n          <Echelon>";
    buffer += echelonWord(item.level);
    buffer += "</Echelon>\n";
    element(buffer, "          ", "UniqueDesignation", std::string_view(item.name));
    buffer += "        </UnitSymbolModifiers>\n"
              "        <Relations>\n          <ForceRelation>\n";
    // A root hangs from its nation's force, which writeForceSides made for each root's nation. Any
    // other unit names its superior's unit handle.
    if (current.superior == 0) {
        buffer += "            <ForceRelationChoice>FORCE_SIDE</ForceRelationChoice>\n"
                  "            <ForceRelationData>\n              <ForceSideHandle>"
                  + handles.make(Handles::Force, item.nation())
                  + "</ForceSideHandle>\n            </ForceRelationData>\n";
    } else {
        buffer += "            <ForceRelationChoice>UNIT</ForceRelationChoice>\n"
                  "            <ForceRelationData>\n              <CommandRelation>\n"
                  "                <CommandingSuperiorHandle>"
                  + handles.make(Handles::Unit, current.superior)
                  + "</CommandingSuperiorHandle>\n"
                    "                <CommandRelationshipType>ORGANIC</CommandRelationshipType>\n"
                    "              </CommandRelation>\n            </ForceRelationData>\n";
    }
    buffer += "          </ForceRelation>\n        </Relations>\n"
              "        <Model>\n          <Resolution>STANDARD</Resolution>\n"
              "          <AggregateBased>true</AggregateBased>\n        </Model>\n      </Unit>\n";
}

} // namespace

bool writeMsdl(std::ostream& out, const ExportScope& scope)
{
    const Handles handles(scope);
    std::string buffer;
    writeScenarioHead(buffer, scope);
    writeForceSides(buffer, handles, scope);
    buffer += "  <Organizations>\n    <Units>\n";

    // Without symbol rules the placer is still built, on empty rules, but it is never called, so
    // every symbol stays default.
    const SymbolRules noRules;
    const SymbolPlacer placer(scope.symbolRules != nullptr ? *scope.symbolRules : noRules, scope.database);
    std::vector<Pending> stack;
    // Roots are pushed in reverse, and children likewise below, so popping visits units in
    // pre-order and in their stored order.
    for (std::size_t r = scope.roots.size(); r > 0; --r)
        stack.push_back({scope.roots[r - 1], 0, 0, {}});
    std::uint64_t number = 0;
    while (!stack.empty()) {
        Pending current = stack.back();
        stack.pop_back();
        // Numbering on pop, from 1, makes the numbers follow document order and keeps 0 free to
        // mark a root.
        const std::uint64_t own = ++number;
        if (scope.symbolRules != nullptr)
            current.symbol = placer.place(*current.item, current.superior != 0 ? &current.symbol : nullptr);
        writeUnit(buffer, handles, current, own);
        const CreatedOrg* org = orgOf(*current.item);
        // A depthLimit of 0 or below means no limit; a unit at the limit is written, but its
        // children are not.
        if (org != nullptr && (scope.depthLimit <= 0 || current.depth < scope.depthLimit)) {
            const auto& children = org->children();
            for (std::size_t i = children.size(); i > 0; --i)
                stack.push_back({&*children[i - 1], current.depth + 1, own, current.symbol});
        }
        // The buffer is written only once it reaches 64 KiB; a failed write ends the export with
        // false.
        if (buffer.size() >= kFlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
            if (!out)
                return false;
        }
    }
    // The closing tags go out with whatever is still buffered, and the result is the stream's
    // state after this last write.
    buffer += "    </Units>\n    <Equipment/>\n  </Organizations>\n</MilitaryScenario>\n";
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return out.good();
}

} // namespace kestrel::chart
