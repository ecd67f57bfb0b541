#include "ui/artwork/Painters.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrel::ui::art {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kFrameFill(0x9c, 0xd4, 0xf2);

// Dots, bars and crosses share the band y 0..4 above the frame.
void paintDots(QPainter& painter, int count)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    const qreal start = 9 - (count * 2 + (count - 1) * 2) / 2.0;
    for (int i = 0; i < count; ++i)
        painter.drawRoundedRect(QRectF(start + i * 4, 1, 2, 2), 0.6, 0.6);
}

void paintBars(QPainter& painter, int count)
{
    const qreal start = 9 - (count * 2 + (count - 1) * 2) / 2.0;
    for (int i = 0; i < count; ++i)
        painter.fillRect(QRectF(start + i * 4, 0, 2, 4), kInk);
}

// Each cross fills a cell of 3 x 3 units with a gap of one between cells;
// strokes run from pixel centre to pixel centre so that they stay sharp.
void paintCrosses(QPainter& painter, int count)
{
    QPen pen(kInk, 1.1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal start = 9 - (count * 3 + (count - 1)) / 2.0;
    for (int i = 0; i < count; ++i) {
        const qreal left = std::floor(start) + i * 4 + 0.5;
        painter.drawLine(QPointF(left, 1.5), QPointF(left + 2, 3.5));
        painter.drawLine(QPointF(left + 2, 1.5), QPointF(left, 3.5));
    }
}

} // namespace

void paintEchelonSymbol(QPainter& painter, int level)
{
    painter.save();
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kFrameFill);
    painter.drawRect(QRectF(2.5, 5.5, 13, 6));

    switch (level) {
    case 0: paintDots(painter, 3); break;
    case 1: paintBars(painter, 1); break;
    case 2: paintBars(painter, 2); break;
    case 3: paintBars(painter, 3); break;
    default: paintCrosses(painter, level - 3); break;
    }
    painter.restore();
}

} // namespace kestrel::ui::art
