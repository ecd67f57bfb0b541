#include "chart/ChartLayout.h"

#include "model/CommandRating.h"
#include "model/CreatedTreeContent.h"
#include "model/CreatedUnit.h"
#include "templates/TextFold.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kestrel::chart {

namespace {

// Where things stand in a box, from its top-left corner.
constexpr double kMarkCentreY = 10;
constexpr double kMarkSize = 10;
constexpr double kSymbolTop = 17;
constexpr double kFriendWidth = 36;
constexpr double kFriendHeight = 24;
constexpr double kHostileSize = 30;
constexpr double kNameBaseline = 62;
// The name takes two lines' room in every box, so that the lines below it
// stand level across a row.
constexpr int kNameLines = 2;
constexpr double kNameSize = 12;
constexpr double kLineSize = 11;
constexpr double kLineHeight = 16;
constexpr double kNameLineHeight = 14;
constexpr double kTextPadding = 6;
// An average character's advance as a share of the font size, for fitting
// names without font metrics: a little wide, so that real fonts fit.
constexpr double kCharAdvance = 0.6;

constexpr std::array<const char*, kLevelCount> kMarks{
    "\u2022\u2022\u2022", "I", "II", "III", "X", "XX", "XXX", "XXXX",
};

// Words of units' names and their short forms, folded; a shortened name
// keeps its numbers and the start of its kind.
struct ShortForm {
    std::string_view word;
    std::string_view shortWord;
};
constexpr std::array<ShortForm, 46> kShortForms{{
    {"administration", "Admin"}, {"airborne", "Abn"},      {"ammunition", "Ammo"},
    {"armored", "Armd"},         {"armoured", "Armd"},     {"army", "Army"},
    {"artillery", "Arty"},       {"battalion", "Bn"},      {"batteries", "Btys"},
    {"battery", "Bty"},          {"brigade", "Bde"},       {"cavalry", "Cav"},
    {"command", "Comd"},         {"company", "Coy"},       {"corps", "Corps"},
    {"detachment", "Det"},       {"division", "Div"},      {"engineer", "Engr"},
    {"engineers", "Engrs"},      {"field", "Fd"},          {"group", "Gp"},
    {"headquarters", "HQ"},      {"independent", "Indep"}, {"infantry", "Inf"},
    {"maintenance", "Maint"},    {"mechanised", "Mech"},   {"mechanized", "Mech"},
    {"medical", "Med"},          {"motorised", "Mot"},     {"motorized", "Mot"},
    {"mountain", "Mtn"},         {"parachute", "Para"},    {"platoon", "Pl"},
    {"reconnaissance", "Recce"}, {"regiment", "Regt"},     {"reserve", "Res"},
    {"section", "Sect"},         {"signals", "Sigs"},      {"squadron", "Sqn"},
    {"support", "Sp"},           {"supply", "Sup"},        {"transport", "Tpt"},
    {"workshop", "Wksp"},        {"anti-aircraft", "AA"},  {"anti-tank", "AT"},
    {"mortar", "Mor"},
}};

std::size_t roomFor(double width, double size)
{
    return static_cast<std::size_t>(width / (size * kCharAdvance));
}

// The text cut to the characters that fit the room, "..." ending it when
// it was cut.
std::string fitted(std::string_view text, std::size_t room)
{
    if (text.size() <= room)
        return std::string(text);
    if (room <= 3)
        return std::string(text.substr(0, room));
    return std::string(text.substr(0, room - 3)) + "...";
}

std::string fitted(std::string_view text, double width, double size)
{
    return fitted(text, roomFor(width, size));
}

// The text on two lines broken at the last blank that leaves the first line
// within the room; empty when there is no such blank or the rest is too
// long for the second line.
std::vector<std::string> wrapped(std::string_view text, std::size_t room)
{
    const std::size_t blank = text.substr(0, room + 1).rfind(' ');
    if (blank == std::string_view::npos || blank == 0)
        return {};
    std::string_view rest = text.substr(blank + 1);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.size() > room)
        return {};
    return {std::string(text.substr(0, blank)), std::string(rest)};
}

// The text with each word that has a short form replaced by it.
std::string shortened(std::string_view text)
{
    std::string result;
    std::string folded;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        folded.clear();
        foldText(word, folded);
        const auto* form = std::find_if(kShortForms.begin(), kShortForms.end(),
                                        [&](const ShortForm& f) { return f.word == folded; });
        result += form != kShortForms.end() ? form->shortWord : word;
        if (blank == std::string_view::npos)
            break;
        result += ' ';
        text.remove_prefix(blank + 1);
    }
    return result;
}

} // namespace

std::vector<std::string> nameLines(std::string_view latin1, double width, double size)
{
    const std::size_t room = roomFor(width, size);
    if (latin1.size() <= room)
        return {std::string(latin1)};
    if (std::vector<std::string> lines = wrapped(latin1, room); !lines.empty())
        return lines;
    const std::string brief = shortened(latin1);
    if (brief.size() <= room)
        return {brief};
    if (std::vector<std::string> lines = wrapped(brief, room); !lines.empty())
        return lines;
    // Too long even so: the first line as far as a blank allows, the rest
    // cut; a first word longer than a line is cut on one line.
    const std::size_t blank = std::string_view(brief).substr(0, room + 1).rfind(' ');
    if (blank == std::string::npos || blank == 0)
        return {fitted(brief, room)};
    return {brief.substr(0, blank), fitted(std::string_view(brief).substr(blank + 1), room)};
}

const char* echelonMark(UnitLevel level)
{
    return level >= 0 && level < kLevelCount ? kMarks[static_cast<std::size_t>(level)] : "";
}

BoxDrawing drawBox(const ChartBox& box, const ChartOptions& options)
{
    BoxDrawing drawing;
    drawing.frame = box.frame;
    const Rect& f = box.frame;
    const double centre = f.x + f.width / 2;
    if (box.item == nullptr)
        return drawing;
    const CreatedUnit& item = *box.item;

    drawing.hostile = item.side() != 0;
    if (drawing.hostile)
        drawing.symbol = {centre - kHostileSize / 2, f.y + kSymbolTop, kHostileSize, kHostileSize};
    else
        drawing.symbol = {centre - kFriendWidth / 2, f.y + kSymbolTop, kFriendWidth, kFriendHeight};
    drawing.echelonMark = echelonMark(item.level);
    drawing.echelonMarkCentre = {centre, f.y + kMarkCentreY};
    drawing.echelonMarkSize = kMarkSize;

    const std::string_view name(item.name);
    drawing.fullName = std::string(name);
    const double textWidth = f.width - 2 * kTextPadding;
    const double left = f.x + kTextPadding;
    double baseline = f.y + kNameBaseline;
    for (std::string& line : nameLines(name, textWidth, kNameSize)) {
        drawing.lines.push_back({std::move(line), {left, baseline}, kNameSize, true});
        baseline += kNameLineHeight;
    }
    baseline = f.y + kNameBaseline + (kNameLines - 1) * kNameLineHeight;
    drawing.icon = symbolIcon(box.symbol, drawing.symbol, drawing.hostile);
    if (!item.isOrg() && item.isLeader()) {
        baseline += kLineHeight;
        const std::string rating = "Command " + std::to_string(commandRatingGroup(item.referenceNumber).rating);
        drawing.lines.push_back({rating, {left, baseline}, kLineSize, false});
    }
    if (options.detailLines && options.database != nullptr) {
        if (const UnitTemplate* found = CreatedTreeContent::detailTemplate(*options.database, item)) {
            baseline += kLineHeight;
            drawing.lines.push_back({fitted(CreatedTreeContent::detailText(*found, item.morale), textWidth, kLineSize),
                                     {left, baseline},
                                     kLineSize,
                                     false});
        }
    }
    return drawing;
}

} // namespace kestrel::chart
