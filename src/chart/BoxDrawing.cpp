#include "chart/ChartLayout.h"

#include "model/CommandRating.h"
#include "model/CreatedTreeContent.h"
#include "model/CreatedUnit.h"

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
constexpr double kNameSize = 12;
constexpr double kLineSize = 11;
constexpr double kLineHeight = 16;
constexpr double kTextPadding = 6;
// An average character's advance as a share of the font size, for fitting
// names without font metrics: a little wide, so that real fonts fit.
constexpr double kCharAdvance = 0.6;

constexpr std::array<const char*, kLevelCount> kMarks{
    "\u2022\u2022\u2022", "I", "II", "III", "X", "XX", "XXX", "XXXX",
};

// The text cut to the characters that fit the width, "..." ending it when
// it was cut.
std::string fitted(std::string_view text, double width, double size)
{
    const auto room = static_cast<std::size_t>(width / (size * kCharAdvance));
    if (text.size() <= room)
        return std::string(text);
    if (room <= 3)
        return std::string(text.substr(0, room));
    return std::string(text.substr(0, room - 3)) + "...";
}

} // namespace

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
    drawing.lines.push_back({fitted(name, textWidth, kNameSize), {left, baseline}, kNameSize, true});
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
