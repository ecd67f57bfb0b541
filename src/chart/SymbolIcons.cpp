#include "chart/ChartLayout.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kestrel::chart {

namespace {

// How far the headquarters staff reaches below the symbol.
constexpr double kStaffLength = 8;

// Draws in an area by shares of its width and height.
class IconPen {
public:
    IconPen(const Rect& area, std::vector<IconPart>& parts) : area_(area), parts_(parts) {}

    Point at(double fx, double fy) const { return {area_.x + fx * area_.width, area_.y + fy * area_.height}; }

    void line(std::initializer_list<std::array<double, 2>> shares)
    {
        IconPart part;
        for (const auto& s : shares)
            part.points.push_back(at(s[0], s[1]));
        parts_.push_back(std::move(part));
    }
    // An ellipse by the shares of its box.
    void ellipse(double fx, double fy, double fw, double fh, bool filled = false)
    {
        IconPart part;
        part.kind = filled ? IconPart::Kind::Dot : IconPart::Kind::Ellipse;
        part.rect = {area_.x + fx * area_.width, area_.y + fy * area_.height, fw * area_.width, fh * area_.height};
        parts_.push_back(std::move(part));
    }
    // A circle of a radius given as a share of the height.
    void circle(double cx, double cy, double radius, bool filled = false)
    {
        const double r = radius * area_.height;
        const Point c = at(cx, cy);
        IconPart part;
        part.kind = filled ? IconPart::Kind::Dot : IconPart::Kind::Ellipse;
        part.rect = {c.x - r, c.y - r, 2 * r, 2 * r};
        parts_.push_back(std::move(part));
    }
    // The lower half of an ellipse's outline turned upwards: a dome standing
    // on the bottom edge.
    void dome(double fx, double fw, double fh)
    {
        constexpr int kSteps = 12;
        IconPart part;
        for (int i = 0; i <= kSteps; ++i) {
            const double angle = std::numbers::pi * i / kSteps;
            part.points.push_back(at(fx + fw / 2 - std::cos(angle) * fw / 2, 1 - std::sin(angle) * fh));
        }
        parts_.push_back(std::move(part));
    }
    void text(const char* letters)
    {
        IconPart part;
        part.kind = IconPart::Kind::Text;
        part.rect = area_;
        part.text = letters;
        part.size = area_.height * 0.5;
        parts_.push_back(std::move(part));
    }

private:
    Rect area_;
    std::vector<IconPart>& parts_;
};

void drawEntity(std::uint32_t entity, IconPen& pen)
{
    switch (entity) {
    case 121102: // mechanised infantry: infantry's cross in armour's oval
        pen.ellipse(0.2, 0.25, 0.6, 0.5);
        [[fallthrough]];
    case 121100: // infantry: the frame's diagonals
        pen.line({{0, 0}, {1, 1}});
        pen.line({{0, 1}, {1, 0}});
        return;
    case 121104: // motorised infantry: the cross with an upright
        pen.line({{0, 0}, {1, 1}});
        pen.line({{0, 1}, {1, 0}});
        pen.line({{0.5, 0}, {0.5, 1}});
        return;
    case 120500: // armour: a track's oval
        pen.ellipse(0.2, 0.25, 0.6, 0.5);
        return;
    case 121300: // reconnaissance: one diagonal
        pen.line({{0, 1}, {1, 0}});
        return;
    case 130300: // artillery: a dot
        pen.circle(0.5, 0.5, 0.15, true);
        return;
    case 130800: // mortar: a round with an arrow up from it
        pen.circle(0.5, 0.75, 0.1);
        pen.line({{0.5, 0.65}, {0.5, 0.15}});
        pen.line({{0.42, 0.3}, {0.5, 0.15}, {0.58, 0.3}});
        return;
    case 120400: // anti-tank: an inverted V
        pen.line({{0, 1}, {0.5, 0}, {1, 1}});
        return;
    case 130100: // air defence: a dome
        pen.dome(0.1, 0.8, 0.45);
        return;
    case 140700: // engineer: a bridge of three legs
        pen.line({{0.25, 0.65}, {0.25, 0.35}, {0.75, 0.35}, {0.75, 0.65}});
        pen.line({{0.5, 0.35}, {0.5, 0.65}});
        return;
    case 111000: // signals: a flash from corner to corner
        pen.line({{0, 0}, {0.55, 0.6}, {0.45, 0.4}, {1, 1}});
        return;
    case 161300: // medical: an upright cross
        pen.line({{0.5, 0}, {0.5, 1}});
        pen.line({{0, 0.5}, {1, 0.5}});
        return;
    case 163400: // supply: a bar across the lower part
        pen.line({{0, 0.75}, {1, 0.75}});
        return;
    case 161100: // maintenance: a spanner
        pen.line({{0.2, 0.5}, {0.8, 0.5}});
        pen.line({{0.27, 0.3}, {0.2, 0.5}, {0.27, 0.7}});
        pen.line({{0.73, 0.3}, {0.8, 0.5}, {0.73, 0.7}});
        return;
    case 163600: // transport: a wheel
        pen.circle(0.5, 0.5, 0.35);
        pen.line({{0.5, 0.15}, {0.5, 0.85}});
        pen.line({{0.5 - 0.35 * 24 / 36, 0.5}, {0.5 + 0.35 * 24 / 36, 0.5}});
        return;
    case 141200: // military police
        pen.text("MP");
        return;
    default: break;
    }
    // An entity of a family the table knows, such as a subtype a modder
    // chose, shows its family's icon.
    if (entity % 100 != 0)
        drawEntity(entity / 100 * 100, pen);
}

} // namespace

std::vector<IconPart> symbolIcon(const UnitSymbol& symbol, const Rect& frame, bool hostile)
{
    std::vector<IconPart> parts;
    if (symbol.entity == 0 && !symbol.headquarters)
        return parts;
    // A hostile's diamond holds the icon in its middle half.
    const Rect area = hostile ? Rect{frame.x + frame.width / 4, frame.y + frame.height / 4, frame.width / 2,
                                     frame.height / 2}
                              : frame;
    IconPen pen(area, parts);
    if (symbol.entity != 0)
        drawEntity(symbol.entity, pen);
    if (symbol.headquarters) {
        // The staff: down from the frame's left end.
        const Point top = hostile ? Point{frame.x, frame.y + frame.height / 2} : Point{frame.x, frame.bottom()};
        IconPart staff;
        staff.points = {top, {frame.x, frame.bottom() + kStaffLength}};
        parts.push_back(std::move(staff));
    }
    return parts;
}

} // namespace kestrel::chart
