#include "ui/artwork/Painters.h"

#include <QPainter>

namespace kestrel::ui::art {

// An olive tile with an organization chart: a headquarters frame with two
// crosses above it, linked to three subordinate unit frames. The
// installed desktop icon (orgedit.svg) shows the same drawing.
void paintProgramIcon(QPainter& p)
{
    const QColor olive(0x4b, 0x5d, 0x2a);
    const QColor ink(0x1a, 0x1a, 0x1a);
    const QColor frame(0x9c, 0xd4, 0xf2);

    p.save();
    p.setPen(QPen(QColor(0x2f, 0x3b, 0x1a), 1));
    p.setBrush(olive);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);

    // The links.
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(16, 14), QPointF(16, 18));
    p.drawLine(QPointF(6, 18), QPointF(26, 18));
    p.drawLine(QPointF(6, 18), QPointF(6, 21));
    p.drawLine(QPointF(16, 18), QPointF(16, 21));
    p.drawLine(QPointF(26, 18), QPointF(26, 21));

    // The frames.
    p.setPen(QPen(ink, 1));
    p.setBrush(frame);
    p.drawRect(QRectF(9.5, 7.5, 13, 7));
    for (qreal left : {2.5, 12.5, 22.5})
        p.drawRect(QRectF(left, 21.5, 7, 6));

    // Two crosses above the headquarters.
    QPen cross(Qt::white, 1.3);
    cross.setCapStyle(Qt::FlatCap);
    p.setPen(cross);
    for (qreal left : {11.5, 17.5}) {
        p.drawLine(QPointF(left, 2), QPointF(left + 3, 6));
        p.drawLine(QPointF(left + 3, 2), QPointF(left, 6));
    }
    p.restore();
}

} // namespace kestrel::ui::art
