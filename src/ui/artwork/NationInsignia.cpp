/*
 * Paints a small national insignia for a nation number on an 18 by 12 unit grid, in the painter's
 * current coordinates. paintNationInsignia saves the painter, hands the number to one painter
 * function and restores it, so no pen or brush set here reaches the caller. Flags come from shared
 * helpers (tricolours, Nordic cross, hoist triangle, three stars), which fill inside the one-unit
 * border and then draw it. Roundels and stars stand free around the centre.
 */
#include "ui/artwork/Painters.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kestrel::ui::art {

namespace {

// Flags fill x 1..17, y 1..11 inside a one-unit dark border; roundels and
// crosses stand free, centred on (9, 6).
constexpr QRectF kFlag(1, 1, 16, 10);
// The centre of the flag area x 1..17, y 1..11.
constexpr QPointF kCentre(9, 6);

const QColor kBorder(0x40, 0x40, 0x40);
const QColor kWhite(0xff, 0xff, 0xff);
const QColor kBlack(0x10, 0x10, 0x10);
const QColor kRed(0xd0, 0x1c, 0x1f);
const QColor kDarkRed(0x9a, 0x10, 0x14);
const QColor kBlue(0x1f, 0x3f, 0xa8);
const QColor kGreen(0x13, 0x8a, 0x36);
const QColor kYellow(0xf7, 0xc8, 0x1e);

void border(QPainter& p)
{
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 17, 11));
}

// Vertical bands of 5, 6 and 5 units.
void verticalTricolour(QPainter& p, const QColor& a, const QColor& b, const QColor& c)
{
    // The bands tile x 1..17 without overlap: 1..6, 6..12 and 12..17.
    p.fillRect(QRectF(1, 1, 5, 10), a);
    p.fillRect(QRectF(6, 1, 6, 10), b);
    p.fillRect(QRectF(12, 1, 5, 10), c);
    border(p);
}

// Horizontal bands of 3, 4 and 3 units.
void horizontalTricolour(QPainter& p, const QColor& a, const QColor& b, const QColor& c)
{
    // The bands tile y 1..11: 1..4, 4..8 and 8..11.
    p.fillRect(QRectF(1, 1, 16, 3), a);
    p.fillRect(QRectF(1, 4, 16, 4), b);
    p.fillRect(QRectF(1, 8, 16, 3), c);
    border(p);
}

// Concentric rings from the outside in, radii 5.5, 3.75 and 2.
void roundel(QPainter& p, const QColor& outer, const QColor& middle, const QColor& inner)
{
    // Only the outer ring gets an outline; each smaller disc is painted over the one before.
    p.setPen(QPen(kBorder, 0.5));
    p.setBrush(outer);
    p.drawEllipse(kCentre, 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(middle);
    p.drawEllipse(kCentre, 3.75, 3.75);
    p.setBrush(inner);
    p.drawEllipse(kCentre, 2, 2);
}

// Alternates outer and inner radii over 2 × points vertices, starting straight up at −π/2 and
// stepping π/points: for 5 points the step is 36°, with tips at −90°, −18°, 54°, 126° and 198°.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void star(QPainter& p, QPointF centre, qreal radius, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Inner vertices lie at 0.42 of the radius: a star of radius 1.9 has them at about 0.8.
    p.drawPath(starPath(centre, radius, radius * 0.42, 5));
}

// A Nordic cross: the upright lies towards the hoist.
void nordicCross(QPainter& p, const QColor& field, const QColor& cross, qreal left, qreal top, qreal width)
{
    // The field first, then an upright at x left and a bar at y top, each `width` wide and running
    // across the whole flag.
    p.fillRect(kFlag, field);
    p.fillRect(QRectF(left, 1, width, 10), cross);
    p.fillRect(QRectF(1, top, 16, width), cross);
}

// Three bands with a red triangle at the hoist.
void hoistTriangle(QPainter& p, const QColor& top, const QColor& middle, const QColor& bottom)
{
    p.fillRect(QRectF(1, 1, 16, 3), top);
    p.fillRect(QRectF(1, 4, 16, 4), middle);
    p.fillRect(QRectF(1, 8, 16, 3), bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // The triangle runs from the hoist's top and bottom corners to x 8 at mid-height, painted over
    // the bands.
    p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(8, 6), QPointF(1, 11)}));
}

void russia(QPainter& p)
{
    // A free-standing star with a darker outline, centred a little below kCentre.
    p.setPen(QPen(kDarkRed, 0.6));
    p.setBrush(kRed);
    p.drawPath(starPath(QPointF(9, 6.4), 6, 2.5, 5));
}

// The straight-armed military cross: black on a white outline.
void germany(QPainter& p)
{
    QPainterPath outline;
    // simplified() merges the two overlapping rectangles, so the outline is stroked around the
    // outer edge of the cross only and not across the overlap.
    outline.addRect(QRectF(7, 0, 4, 12));
    outline.addRect(QRectF(3, 4, 12, 4));
    p.setPen(QPen(kBorder, 0.5));
    p.setBrush(kWhite);
    p.drawPath(outline.simplified());
    // The black cross sits one unit inside the white outline on every side.
    p.fillRect(QRectF(8, 1, 2, 10), kBlack);
    p.fillRect(QRectF(4, 5, 10, 2), kBlack);
}

void finland(QPainter& p)
{
    // An upright at x 5..8 and a bar at y 5..8.
    nordicCross(p, kWhite, QColor(0x0b, 0x3f, 0x94), 5, 5, 3);
    border(p);
}

void poland(QPainter& p)
{
    p.fillRect(QRectF(1, 1, 16, 5), kWhite);
    p.fillRect(QRectF(1, 6, 16, 5), QColor(0xdc, 0x14, 0x3c));
    border(p);
}

void unitedStates(QPainter& p)
{
    p.setPen(QPen(kBorder, 0.5));
    p.setBrush(QColor(0x1b, 0x2a, 0x6b));
    p.drawEllipse(kCentre, 5.5, 5.5);
    star(p, QPointF(9, 6.3), 4.8, kWhite);
}

void norway(QPainter& p)
{
    // A white cross 4 wide (x 5..9, y 4..8) with a 2-wide cross centred on it, leaving a one-unit
    // white edge on each side.
    nordicCross(p, QColor(0xba, 0x0c, 0x2f), kWhite, 5, 4, 4);
    p.fillRect(QRectF(6, 1, 2, 10), QColor(0x00, 0x20, 0x5b));
    p.fillRect(QRectF(1, 5, 16, 2), QColor(0x00, 0x20, 0x5b));
    border(p);
}

void greece(QPainter& p)
{
    p.fillRect(kFlag, QColor(0x0d, 0x5e, 0xaf));
    // A cross centred on the flag: x 8..10 and y 5..7.
    p.fillRect(QRectF(8, 1, 2, 10), kWhite);
    p.fillRect(QRectF(1, 5, 16, 2), kWhite);
    border(p);
}

// A blue hoist band and the red cross of Lorraine on white.
void freeFrance(QPainter& p)
{
    p.fillRect(kFlag, kWhite);
    p.fillRect(QRectF(1, 1, 4, 10), QColor(0x00, 0x26, 0x54));
    // An upright at x 10..12 with two crossbars, the upper 6 wide and the lower 8 wide, both
    // centred on the upright at x 11.
    p.fillRect(QRectF(10, 2, 2, 8), kRed);
    p.fillRect(QRectF(8, 3, 6, 1), kRed);
    p.fillRect(QRectF(7, 5, 8, 1), kRed);
    border(p);
}

// A white sun with twelve rays on a blue disc.
void nationalistChina(QPainter& p)
{
    const QColor blue(0x00, 0x2f, 0x8f);
    p.setPen(QPen(kBorder, 0.5));
    p.setBrush(blue);
    p.drawEllipse(kCentre, 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // Twelve points between radii 2.6 and 4.6 make the rays; the blue disc of 2.3 and the white
    // disc of 1.8 then cover their inner ends.
    p.drawPath(starPath(kCentre, 4.6, 2.6, 12));
    p.setBrush(blue);
    p.drawEllipse(kCentre, 2.3, 2.3);
    p.setBrush(kWhite);
    p.drawEllipse(kCentre, 1.8, 1.8);
}

void japan(QPainter& p)
{
    p.fillRect(kFlag, kWhite);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xbc, 0x00, 0x2d));
    // A disc of radius 3 at the centre, drawn before the border.
    p.drawEllipse(kCentre, 3, 3);
    border(p);
}

void israel(QPainter& p)
{
    const QColor blue(0x00, 0x38, 0xb8);
    p.fillRect(kFlag, kWhite);
    p.fillRect(QRectF(1, 2, 16, 1), blue);
    p.fillRect(QRectF(1, 9, 16, 1), blue);
    p.setPen(QPen(blue, 0.7));
    p.setBrush(Qt::NoBrush);
    const qreal r = 2.7;
    // h is half the side of an equilateral triangle with circumradius r, so both triangles, one
    // pointing up and one down, have their vertices on a circle of radius 2.7 round (9, 6).
    const qreal h = r * std::sqrt(3.0) / 2;
    p.drawPolygon(QPolygonF({QPointF(9, 6 - r), QPointF(9 + h, 6 + r / 2), QPointF(9 - h, 6 + r / 2)}));
    p.drawPolygon(QPolygonF({QPointF(9, 6 + r), QPointF(9 + h, 6 - r / 2), QPointF(9 - h, 6 - r / 2)}));
    border(p);
}

// A white crescent and star on green.
void egypt(QPainter& p)
{
    p.fillRect(kFlag, QColor(0x00, 0x6c, 0x35));
    QPainterPath moon;
    moon.addEllipse(QPointF(8, 6), 3.6, 3.6);
    QPainterPath bite;
    bite.addEllipse(QPointF(9.3, 6), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // A disc of 3.6 minus a disc of 3 shifted 1.3 to the right leaves a back about 1.9 thick on
    // the left and thin horns opening to the right, where the star sits.
    p.drawPath(moon.subtracted(bite));
    star(p, QPointF(11.5, 6.2), 1.8, kWhite);
    border(p);
}

// Three bands with three stars in the middle one.
void threeStars(QPainter& p, const QColor& top, const QColor& bottom, const QColor& starColour)
{
    p.fillRect(QRectF(1, 1, 16, 3), top);
    p.fillRect(QRectF(1, 4, 16, 4), kWhite);
    p.fillRect(QRectF(1, 8, 16, 3), bottom);
    // Three stars 4 units apart, in the middle band.
    for (qreal x : {5.0, 9.0, 13.0})
        star(p, QPointF(x, 6.2), 1.9, starColour);
    border(p);
}

void jordan(QPainter& p)
{
    hoistTriangle(p, kBlack, kWhite, kGreen);
    // The star sits inside the red triangle, near the hoist.
    star(p, QPointF(3.6, 6.1), 1.4, kWhite);
    border(p);
}

// Red bands with a green cedar on white.
void lebanon(QPainter& p)
{
    p.fillRect(QRectF(1, 1, 16, 3), kRed);
    p.fillRect(QRectF(1, 4, 16, 4), kWhite);
    p.fillRect(QRectF(1, 8, 16, 3), kRed);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    // A triangle over the white band for the tree, then a one-unit brown square under it for the
    // trunk, drawn over the triangle's base.
    p.drawPolygon(QPolygonF({QPointF(9, 4.3), QPointF(12, 7.2), QPointF(6, 7.2)}));
    p.fillRect(QRectF(8.5, 7, 1, 1), QColor(0x6b, 0x4a, 0x1e));
    border(p);
}

void arabLiberationArmy(QPainter& p)
{
    hoistTriangle(p, kBlack, kGreen, kWhite);
    border(p);
}

} // namespace

void paintNationInsignia(QPainter& p, int nation)
{
    p.save();
    switch (nation) {
    case 0: russia(p); break;
    case 1: germany(p); break;
    case 2: verticalTricolour(p, QColor(0x00, 0x92, 0x46), kWhite, QColor(0xce, 0x2b, 0x37)); break;
    case 3: verticalTricolour(p, QColor(0x00, 0x2b, 0x7f), kYellow, QColor(0xce, 0x11, 0x26)); break;
    case 4: horizontalTricolour(p, QColor(0xce, 0x29, 0x39), kWhite, QColor(0x47, 0x70, 0x50)); break;
    case 5: finland(p); break;
    case 6: horizontalTricolour(p, kWhite, QColor(0x0b, 0x4e, 0xa2), QColor(0xee, 0x1c, 0x25)); break;
    case 7: poland(p); break;
    case 8: verticalTricolour(p, QColor(0x00, 0x26, 0x54), kWhite, QColor(0xce, 0x11, 0x26)); break;
    case 9: roundel(p, QColor(0x1c, 0x34, 0x8c), kWhite, kRed); break;
    case 10: unitedStates(p); break;
    case 11: horizontalTricolour(p, QColor(0xae, 0x1c, 0x28), kWhite, QColor(0x21, 0x46, 0x8b)); break;
    case 12: verticalTricolour(p, kBlack, QColor(0xfd, 0xda, 0x24), QColor(0xef, 0x33, 0x40)); break;
    case 13: horizontalTricolour(p, QColor(0x00, 0x38, 0x93), kWhite, QColor(0xde, 0x00, 0x00)); break;
    case 14: norway(p); break;
    case 15: greece(p); break;
    case 16: roundel(p, kRed, kWhite, QColor(0x00, 0x26, 0x54)); break;
    case 17: roundel(p, QColor(0x00, 0x2b, 0x7f), kYellow, kRed); break;
    case 18: roundel(p, QColor(0x00, 0x92, 0x46), kWhite, kRed); break;
    case 19: freeFrance(p); break;
    case 20: nationalistChina(p); break;
    case 21: japan(p); break;
    case 22: israel(p); break;
    case 23: egypt(p); break;
    case 24: threeStars(p, kRed, kBlack, kGreen); break;
    case 25: jordan(p); break;
    case 26: threeStars(p, kGreen, kBlack, kRed); break;
    case 27: lebanon(p); break;
    case 28: arabLiberationArmy(p); break;
    // Any number outside 0 to 28 paints nothing.
    default: break;
    }
    p.restore();
}

} // namespace kestrel::ui::art
