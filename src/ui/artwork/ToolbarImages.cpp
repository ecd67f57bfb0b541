#include "ui/artwork/Painters.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrel::ui::art {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kGreen(0x2e, 0xa0, 0x3c);
const QColor kDarkGreen(0x14, 0x5c, 0x1e);
const QColor kRed(0xd8, 0x1e, 0x1e);
const QColor kDarkRed(0x8c, 0x10, 0x10);
const QColor kBlue(0x2f, 0x6f, 0xcf);
const QColor kDarkBlue(0x16, 0x3a, 0x78);

// A block arrow pointing right, from x `tail` to x `tip`, centred on y `mid`.
QPolygonF rightArrow(qreal tail, qreal tip, qreal mid, qreal shaftHalf, qreal headHalf, qreal headLength)
{
    const qreal neck = tip - headLength;
    return QPolygonF({QPointF(tail, mid - shaftHalf), QPointF(neck, mid - shaftHalf), QPointF(neck, mid - headHalf),
                      QPointF(tip, mid), QPointF(neck, mid + headHalf), QPointF(neck, mid + shaftHalf),
                      QPointF(tail, mid + shaftHalf)});
}

void filled(QPainter& p, const QPolygonF& shape, const QColor& fill, const QColor& outline)
{
    QPen pen(outline, 1);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(fill);
    p.drawPolygon(shape);
}

// Strokes for the letters and digits, so the images do not depend on fonts.
QPen letterPen(const QColor& colour, qreal width = 1.6)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void greenArrow(QPainter& p)
{
    filled(p, rightArrow(1.5, 15.5, 8.5, 2.5, 6.5, 6.5), kGreen, kDarkGreen);
}

void questionOverArrow(QPainter& p)
{
    filled(p, rightArrow(1.5, 15.5, 12.5, 1.5, 4, 4.5), kGreen, kDarkGreen);
    QPainterPath hook;
    hook.moveTo(5.5, 3.5);
    hook.cubicTo(5.5, 0.8, 11.5, 0.8, 11.5, 3.5);
    hook.cubicTo(11.5, 5.5, 8.5, 5.3, 8.5, 7.5);
    p.setPen(letterPen(kRed, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(8.5, 9.6), 1.1, 1.1);
}

void textField(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 3.5, 16, 10));
    p.setPen(letterPen(kInk, 1.3));
    // x
    p.drawLine(QPointF(3, 6.5), QPointF(6.5, 10.5));
    p.drawLine(QPointF(6.5, 6.5), QPointF(3, 10.5));
    // y
    p.drawLine(QPointF(8.5, 6.5), QPointF(10.3, 10.5));
    p.drawLine(QPointF(12, 6.5), QPointF(9.5, 12));
    // the text cursor
    p.setPen(QPen(kBlue, 1));
    p.drawLine(QPointF(14.5, 5), QPointF(14.5, 12));
}

void sevenInParentheses(QPainter& p)
{
    p.setPen(letterPen(kInk));
    p.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(4.5, 2);
    left.quadTo(0.8, 8.5, 4.5, 15);
    QPainterPath right;
    right.moveTo(12.5, 2);
    right.quadTo(16.2, 8.5, 12.5, 15);
    p.drawPath(left);
    p.drawPath(right);
    p.drawPolyline(QPolygonF({QPointF(5.8, 4), QPointF(11, 4), QPointF(7.6, 13.5)}));
}

void commandThree(QPainter& p)
{
    p.setPen(letterPen(kInk));
    p.setBrush(Qt::NoBrush);
    // C
    p.drawArc(QRectF(1.2, 3.5, 7, 10), 40 * 16, 280 * 16);
    // 3
    QPainterPath three;
    three.moveTo(10, 4.6);
    three.cubicTo(11.5, 2.8, 15.6, 3.4, 15.2, 6);
    three.cubicTo(15, 7.8, 13, 8.2, 12.2, 8.2);
    three.cubicTo(14, 8.2, 15.8, 9, 15.6, 11);
    three.cubicTo(15.3, 14, 11, 14.4, 9.8, 12.4);
    p.drawPath(three);
}

// An upward block arrow from y `tail` up to y `tip`, with a bar above it for
// the moves to the top of the list.
void upArrow(QPainter& p, qreal tip, qreal tail, bool bar)
{
    // Drawn as a right arrow and turned a quarter anticlockwise about the
    // centre, which takes x to 17 - y.
    QTransform turn;
    turn.translate(8.5, 8.5);
    turn.rotate(-90);
    turn.translate(-8.5, -8.5);
    filled(p, turn.map(rightArrow(17 - tail, 17 - tip, 8.5, 1.5, 4.5, 4.5)), kBlue, kDarkBlue);
    if (bar)
        p.fillRect(QRectF(3, 0, 11, 1.5), kDarkBlue);
}

void redCross(QPainter& p)
{
    QPen pen(kRed, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(3.5, 3.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 3.5), QPointF(3.5, 13.5));
    pen.setColor(kDarkRed);
    pen.setWidthF(0.8);
    p.setPen(pen);
    p.drawLine(QPointF(4.2, 4.2), QPointF(12.8, 12.8));
    p.drawLine(QPointF(12.8, 4.2), QPointF(4.2, 12.8));
}

void sideArrow(QPainter& p, bool left)
{
    QPolygonF arrow = rightArrow(2.5, 14.5, 8.5, 2, 5.5, 5.5);
    if (left)
        arrow = QTransform(-1, 0, 0, 1, 17, 0).map(arrow);
    filled(p, arrow, kBlue, kDarkBlue);
}

} // namespace

void paintToolbarImage(QPainter& p, int position)
{
    p.save();
    switch (position) {
    case 0: greenArrow(p); break;
    case 1: questionOverArrow(p); break;
    case 2: textField(p); break;
    case 3: sevenInParentheses(p); break;
    case 4: commandThree(p); break;
    // Short arrows for one step, long ones with a bar for the ends of the list.
    case 5: upArrow(p, 4, 12.5, false); break;
    case 6:
        p.translate(0, 17);
        p.scale(1, -1);
        upArrow(p, 4, 12.5, false);
        break;
    case 7: upArrow(p, 2.5, 16.5, true); break;
    case 8:
        p.translate(0, 17);
        p.scale(1, -1);
        upArrow(p, 2.5, 16.5, true);
        break;
    case 9: redCross(p); break;
    case 10: sideArrow(p, true); break;
    case 11: sideArrow(p, false); break;
    default: break;
    }
    p.restore();
}

} // namespace kestrel::ui::art
