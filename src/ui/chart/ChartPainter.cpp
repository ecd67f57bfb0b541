#include "ui/chart/ChartPainter.h"

#include "ui/chart/ChartGrid.h"

#include "model/CreatedUnit.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <cmath>
#include <numeric>

namespace kestrel::ui {

const QColor ChartPainter::kFriendFill(0x80, 0xe0, 0xff);
const QColor ChartPainter::kHostileFill(0xff, 0x80, 0x80);
const QColor ChartPainter::kLineColour(0x33, 0x33, 0x33);
const QColor ChartPainter::kSelectedFill(0xff, 0xe0, 0x80);

namespace {

// Below this many device pixels of box height a box is a filled block; below
// the second its text is left out.
constexpr double kBlockHeight = 4;
constexpr double kTextHeight = 28;
constexpr double kMarkerSize = 10;

QRectF toQt(const chart::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

QPolygonF diamond(const chart::Rect& rect)
{
    const double midX = rect.x + rect.width / 2;
    const double midY = rect.y + rect.height / 2;
    return QPolygonF({QPointF(midX, rect.y), QPointF(rect.right(), midY), QPointF(midX, rect.bottom()),
                      QPointF(rect.x, midY)});
}

// Text sizes come in chart units, which the painter's transform scales.
QFont fontOf(double size, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    return font;
}

} // namespace

chart::Rect ChartPainter::foldMarker(const chart::ChartBox& box, chart::Orientation orientation)
{
    const chart::Rect& f = box.frame;
    if (orientation == chart::Orientation::LeftRight)
        return {f.right() - kMarkerSize / 2, f.y + (f.height - kMarkerSize) / 2, kMarkerSize, kMarkerSize};
    return {f.x + (f.width - kMarkerSize) / 2, f.bottom() - kMarkerSize / 2, kMarkerSize, kMarkerSize};
}

void ChartPainter::paint(QPainter& painter, const chart::Rect& area, double pixelsPerUnit,
                         const ChartGrid* grid) const
{
    std::vector<std::int32_t> lines;
    std::vector<std::int32_t> boxes;
    if (grid != nullptr) {
        grid->connectorsIn(area, lines);
        grid->boxesIn(area, boxes);
    } else {
        lines.resize(layout_.connectors.size());
        std::iota(lines.begin(), lines.end(), 0);
        boxes.resize(layout_.boxes.size());
        std::iota(boxes.begin(), boxes.end(), 0);
    }
    if (boxes.empty() && lines.empty())
        return;
    const double boxHeight = layout_.boxes.empty() ? 0 : layout_.boxes.front().frame.height * pixelsPerUnit;
    const bool blocks = boxHeight < kBlockHeight;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !blocks);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QVector<QLineF> segments;
    segments.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::int32_t i : lines) {
        const chart::Segment& s = layout_.connectors[static_cast<std::size_t>(i)];
        segments.append(QLineF(s.from.x, s.from.y, s.to.x, s.to.y));
    }
    QPen linePen(kLineColour);
    linePen.setCosmetic(blocks);
    linePen.setWidthF(blocks ? 1.0 : 1.2);
    painter.setPen(linePen);
    painter.drawLines(segments);

    if (blocks)
        paintBlocks(painter, boxes);
    else if (boxHeight < kTextHeight)
        paintOutlines(painter, boxes);
    else
        paintFull(painter, boxes);
    if (foldable_ != nullptr && !blocks)
        paintMarkers(painter, boxes);
    painter.restore();
}

// Blocks in two colours, each colour in one call.
void ChartPainter::paintBlocks(QPainter& painter, const std::vector<std::int32_t>& boxes) const
{
    std::array<QVector<QRectF>, 2> rects;
    QRectF selected;
    for (const std::int32_t i : boxes) {
        const chart::ChartBox& box = layout_.boxes[static_cast<std::size_t>(i)];
        const bool hostile = box.item != nullptr && box.item->side() != 0;
        rects[hostile ? 1 : 0].append(toQt(box.frame));
        if (i == selected_)
            selected = toQt(box.frame);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFriendFill.darker(130));
    painter.drawRects(rects[0]);
    painter.setBrush(kHostileFill.darker(130));
    painter.drawRects(rects[1]);
    if (!selected.isNull()) {
        // Kept visible however small it is.
        QPen pen(Qt::red);
        pen.setCosmetic(true);
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(kSelectedFill);
        painter.drawRect(selected);
    }
}

void ChartPainter::paintOutlines(QPainter& painter, const std::vector<std::int32_t>& boxes) const
{
    QPen pen(kLineColour);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const std::int32_t i : boxes) {
        const chart::ChartBox& box = layout_.boxes[static_cast<std::size_t>(i)];
        painter.setBrush(i == selected_ ? kSelectedFill : QColor(Qt::white));
        painter.drawRect(toQt(box.frame));
        const chart::BoxDrawing drawing = chart::drawBox(box, options_);
        painter.setBrush(drawing.hostile ? kHostileFill : kFriendFill);
        if (drawing.hostile)
            painter.drawPolygon(diamond(drawing.symbol));
        else
            painter.drawRect(toQt(drawing.symbol));
    }
}

void ChartPainter::paintFull(QPainter& painter, const std::vector<std::int32_t>& boxes) const
{
    const QPen framePen(kLineColour, 1.2);
    const QPen textPen(Qt::black);
    for (const std::int32_t i : boxes) {
        const chart::ChartBox& box = layout_.boxes[static_cast<std::size_t>(i)];
        const chart::BoxDrawing drawing = chart::drawBox(box, options_);
        painter.setPen(framePen);
        painter.setBrush(i == selected_ ? kSelectedFill : QColor(Qt::white));
        painter.drawRect(toQt(drawing.frame));
        painter.setBrush(drawing.hostile ? kHostileFill : kFriendFill);
        if (drawing.hostile)
            painter.drawPolygon(diamond(drawing.symbol));
        else
            painter.drawRect(toQt(drawing.symbol));
        painter.setPen(textPen);
        if (!drawing.echelonMark.empty()) {
            const double size = drawing.symbol.height * 0.4;
            painter.setFont(fontOf(size, true));
            const QRectF markBox(drawing.echelonMarkCentre.x - drawing.symbol.width,
                                 drawing.echelonMarkCentre.y - size, 2 * drawing.symbol.width, 2 * size);
            painter.drawText(markBox, Qt::AlignCenter, QString::fromUtf8(drawing.echelonMark.c_str()));
        }
        for (const chart::TextLine& line : drawing.lines) {
            painter.setFont(fontOf(line.size, line.bold));
            painter.drawText(QPointF(line.baseline.x, line.baseline.y),
                             QString::fromLatin1(line.text.data(), static_cast<qsizetype>(line.text.size())));
        }
    }
}

// A square with a minus under a box whose children are shown, a plus under
// one whose children are folded away.
void ChartPainter::paintMarkers(QPainter& painter, const std::vector<std::int32_t>& boxes) const
{
    const QPen pen(kLineColour, 1);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    for (const std::int32_t i : boxes) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= foldable_->size() || (*foldable_)[at] == 0)
            continue;
        const chart::ChartBox& box = layout_.boxes[at];
        const QRectF marker = toQt(foldMarker(box, options_.orientation));
        painter.drawRect(marker);
        const QPointF centre = marker.center();
        const double arm = marker.width() * 0.3;
        painter.drawLine(QLineF(centre.x() - arm, centre.y(), centre.x() + arm, centre.y()));
        if (box.hiddenChildren)
            painter.drawLine(QLineF(centre.x(), centre.y() - arm, centre.x(), centre.y() + arm));
    }
}

} // namespace kestrel::ui
