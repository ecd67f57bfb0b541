/*
 * Paints a chart layout with QPainter at one of three levels of detail, chosen from how many
 * device pixels the first box's height covers. paint gathers the connector and box indexes to
 * draw, from a ChartGrid when one is given and every index otherwise, and draws the connectors. It
 * then hands the boxes to paintBlocks, paintOutlines or paintFull, and finally to paintMarkers
 * when fold flags are set. paintBlocks writes pixels straight into an image through PixelLayer
 * instead of calling the painter for each box. The selected box and the fold flags are state set
 * on the painter object and read while painting.
 */
#include "ui/chart/ChartPainter.h"

#include "ui/chart/ChartGrid.h"

#include "model/CreatedUnit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kestrel::ui {

const QColor ChartPainter::kFriendFill(0x80, 0xe0, 0xff);
const QColor ChartPainter::kHostileFill(0xff, 0x80, 0x80);
const QColor ChartPainter::kLineColour(0x40, 0x40, 0x40);
const QColor ChartPainter::kSelectedFill(0xff, 0xe0, 0x80);

namespace {

// Below this many device pixels of box height a box is a filled block; below
// the second its text is left out.
constexpr double kBlockHeight = 4;
constexpr double kTextHeight = 28;
// Side of the fold marker square, in chart units.
constexpr double kMarkerSize = 10;

QRectF toQt(const chart::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// The rectangle's edge midpoints, top, right, bottom, left: the symbol of a hostile box.
QPolygonF diamond(const chart::Rect& rect)
{
    const double midX = rect.x + rect.width / 2;
    const double midY = rect.y + rect.height / 2;
    return QPolygonF(
        {QPointF(midX, rect.y), QPointF(rect.right(), midY), QPointF(midX, rect.bottom()), QPointF(rect.x, midY)});
}

// Text sizes come in chart units, which the painter's transform scales.
QFont fontOf(double size, bool bold)
{
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    // Rounded and at least one pixel: size 0.4 gives 1, and size 11.6 gives 12.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    return font;
}

// The arm-of-service icon in the line colour of the box's outline.
void paintIcon(QPainter& painter, const std::vector<chart::IconPart>& icon)
{
    // The brush set for an ellipse or a dot stays on the painter after the icon is drawn.
    for (const chart::IconPart& part : icon) {
        switch (part.kind) {
        case chart::IconPart::Kind::Line: {
            QPolygonF line;
            for (const chart::Point& p : part.points)
                line.append(QPointF(p.x, p.y));
            painter.drawPolyline(line);
            break;
        }
        case chart::IconPart::Kind::Ellipse:
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(toQt(part.rect));
            break;
        case chart::IconPart::Kind::Dot:
            painter.setBrush(Qt::black);
            painter.drawEllipse(toQt(part.rect));
            break;
        case chart::IconPart::Kind::Text: {
            const QFont font = fontOf(part.size, true);
            // Icon text is taken as Latin-1 bytes.
            const QString text = QString::fromLatin1(part.text.data(), static_cast<qsizetype>(part.text.size()));
            const double width = QFontMetricsF(font).horizontalAdvance(text);
            painter.setFont(font);
            // Centred across the part by its measured width, with the baseline a third of the size
            // below the part's middle: y 10, height 20 and size 12 put it at 24.
            painter.drawText(QPointF(part.rect.x + (part.rect.width - width) / 2,
                                     part.rect.y + part.rect.height / 2 + part.size / 3),
                             text);
            break;
        }
        }
    }
}

} // namespace

chart::Rect ChartPainter::foldMarker(const chart::ChartBox& box, chart::Orientation orientation)
{
    const chart::Rect& f = box.frame;
    // With left-to-right orientation the square is centred on the right edge, otherwise on the
    // bottom edge, so half of it lies outside the box. A frame at 0, 0, 100 by 40 gives 95, 15, 10
    // by 10 on the right.
    if (orientation == chart::Orientation::LeftRight)
        return {f.right() - kMarkerSize / 2, f.y + (f.height - kMarkerSize) / 2, kMarkerSize, kMarkerSize};
    return {f.x + (f.width - kMarkerSize) / 2, f.bottom() - kMarkerSize / 2, kMarkerSize, kMarkerSize};
}

void ChartPainter::paint(QPainter& painter, const chart::Rect& area, double pixelsPerUnit, const ChartGrid* grid) const
{
    std::vector<std::int32_t> lines;
    std::vector<std::int32_t> boxes;
    // Both paths give ascending indexes, which the binary search in paintBlocks relies on.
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
    // The first box's height stands for every box. For a box 40 units high, 0.05 pixels per unit
    // gives 2 pixels and blocks, 0.5 gives 20 and outlines, and 1 gives 40 and full boxes.
    // kFullDetail always gives full boxes.
    const double boxHeight = layout_.boxes.empty() ? 0 : layout_.boxes.front().frame.height * pixelsPerUnit;
    const bool blocks = boxHeight < kBlockHeight;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !blocks);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    if (blocks) {
        paintBlocks(painter, area, boxes, lines);
        // Restored on this early return too, so the caller's painter state is left as it was.
        painter.restore();
        return;
    }
    // Connectors go first, so boxes drawn later cover their ends.
    QVector<QLineF> segments;
    segments.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::int32_t i : lines) {
        const chart::Segment& s = layout_.connectors[static_cast<std::size_t>(i)];
        segments.append(QLineF(s.from.x, s.from.y, s.to.x, s.to.y));
    }
    painter.setPen(QPen(kLineColour, 1));
    // One drawLines call for every segment, rather than one call per line.
    painter.drawLines(segments);
    if (boxHeight < kTextHeight)
        paintOutlines(painter, boxes);
    else
        paintFull(painter, boxes);
    // Markers are drawn only once the view has given fold flags.
    if (foldable_ != nullptr)
        paintMarkers(painter, boxes);
    painter.restore();
}

namespace {

// An image of the painted area whose pixels are set directly, with the
// painter's scale and offset from chart units to its pixels.
class PixelLayer {
public:
    // Only the transform's scale (m11, m22) and translation (dx, dy) are taken. The offset
    // subtracts the target's corner, so the target's top-left device pixel is pixel 0, 0 of the
    // image. The stride is counted in 32-bit pixels.
    PixelLayer(QImage& image, const QTransform& t, const QRect& target)
        : bits_(reinterpret_cast<QRgb*>(image.bits())),
          stride_(static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)),
          width_(image.width()),
          height_(image.height()),
          sx_(t.m11()),
          sy_(t.m22()),
          ox_(t.dx() - target.x()),
          oy_(t.dy() - target.y())
    {
    }

    void line(const chart::Segment& s, QRgb colour)
    {
        const double x0 = s.from.x * sx_ + ox_;
        const double y0 = s.from.y * sy_ + oy_;
        const double dx = s.to.x * sx_ + ox_ - x0;
        const double dy = s.to.y * sy_ + oy_ - y0;
        // One step per device pixel along the longer axis: dx 10 and dy 3 give 10 steps and 11
        // pixels. A segment of zero length sets one pixel.
        const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
        for (int step = 0; step <= steps; ++step) {
            const double along = steps == 0 ? 0 : static_cast<double>(step) / steps;
            const auto x = static_cast<int>(std::floor(x0 + dx * along));
            const auto y = static_cast<int>(std::floor(y0 + dy * along));
            // Pixels outside the image are skipped, so segments may run past the area.
            if (x >= 0 && x < width_ && y >= 0 && y < height_)
                bits_[y * stride_ + x] = colour;
        }
    }

    // At least one pixel, however small the rectangle.
    void block(const chart::Rect& frame, QRgb colour)
    {
        // Floor and ceiling widen the box to whole pixels: device x 3.4 to 3.6 becomes column 3
        // alone.
        const auto x0 = static_cast<int>(std::floor(frame.x * sx_ + ox_));
        const auto y0 = static_cast<int>(std::floor(frame.y * sy_ + oy_));
        const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(frame.right() * sx_ + ox_)));
        const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(frame.bottom() * sy_ + oy_)));
        fill(x0, y0, x1, y1, colour);
    }

private:
    void fill(int x0, int y0, int x1, int y1, QRgb colour)
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            QRgb* row = bits_ + y * stride_;
            // The max keeps the end at or after the start when the box lies wholly beyond either
            // side of the image, so nothing is written.
            std::fill(row + x0, row + std::max(x0, x1), colour);
        }
    }

    QRgb* bits_;
    std::ptrdiff_t stride_;
    int width_;
    int height_;
    double sx_;
    double sy_;
    double ox_;
    double oy_;
};

} // namespace

// Far out, a box is a few pixels or less, and a whole large chart is in
// view: its boxes and lines are set pixel by pixel in an image of the area,
// which is much faster than as many painter calls.
void ChartPainter::paintBlocks(QPainter& painter, const chart::Rect& area, const std::vector<std::int32_t>& boxes,
                               const std::vector<std::int32_t>& lines) const
{
    const QTransform t = painter.transform();
    // The area in device pixels, widened to whole pixels; an area that maps to no pixels paints
    // nothing.
    const QRect target = t.mapRect(toQt(area)).toAlignedRect();
    if (target.isEmpty())
        return;
    QImage image(target.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    // The image is transparent, so only the set pixels cover what lies below when it is drawn.
    image.fill(Qt::transparent);
    PixelLayer layer(image, t, target);
    const QRgb line = kLineColour.rgba();
    for (const std::int32_t i : lines)
        layer.line(layout_.connectors[static_cast<std::size_t>(i)], line);
    // Blocks use the fills darkened. A box is hostile when its item has a side other than 0, and
    // friendly otherwise, including a box without an item.
    const QRgb friendly = kFriendFill.darker(130).rgba();
    const QRgb hostile = kHostileFill.darker(130).rgba();
    for (const std::int32_t i : boxes) {
        const chart::ChartBox& box = layout_.boxes[static_cast<std::size_t>(i)];
        layer.block(box.frame, box.item != nullptr && box.item->side() != 0 ? hostile : friendly);
    }
    painter.save();
    // The target is already in device pixels, so the image is drawn with no transform.
    painter.resetTransform();
    painter.drawImage(target.topLeft(), image);
    painter.restore();

    // Drawn only when the selected box is among those in the area; binary_search needs the boxes
    // in ascending order.
    if (selected_ >= 0 && std::binary_search(boxes.begin(), boxes.end(), selected_)) {
        // Kept visible however small it is.
        QPen pen(Qt::red);
        // A cosmetic pen stays 3 device pixels wide at any scale.
        pen.setCosmetic(true);
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(kSelectedFill);
        painter.drawRect(toQt(layout_.boxes[static_cast<std::size_t>(selected_)].frame));
    }
}

void ChartPainter::paintOutlines(QPainter& painter, const std::vector<std::int32_t>& boxes) const
{
    // Cosmetic, so its width is in device pixels and does not shrink with the scale.
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const std::int32_t i : boxes) {
        const chart::ChartBox& box = layout_.boxes[static_cast<std::size_t>(i)];
        // At this level only the frame and the side's symbol are drawn, with no icon or text.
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
    const QPen framePen(Qt::black, 1);
    const QPen textPen(Qt::black);
    for (const std::int32_t i : boxes) {
        const chart::ChartBox& box = layout_.boxes[static_cast<std::size_t>(i)];
        const chart::BoxDrawing drawing = chart::drawBox(box, options_);
        // Set again for each box, because the text below leaves textPen on the painter.
        painter.setPen(framePen);
        painter.setBrush(i == selected_ ? kSelectedFill : QColor(Qt::white));
        // Full detail draws drawBox's frame, while the outline level draws box.frame.
        painter.drawRect(toQt(drawing.frame));
        painter.setBrush(drawing.hostile ? kHostileFill : kFriendFill);
        if (drawing.hostile)
            painter.drawPolygon(diamond(drawing.symbol));
        else
            painter.drawRect(toQt(drawing.symbol));
        paintIcon(painter, drawing.icon);
        painter.setPen(textPen);
        if (!drawing.echelonMark.empty()) {
            // Centred on its centre, the baseline a third of the size below it.
            const double size = drawing.echelonMarkSize;
            const QFont font = fontOf(size, false);
            // The echelon mark is taken as UTF-8, and the text lines below as Latin-1.
            const QString mark = QString::fromUtf8(drawing.echelonMark.c_str());
            const double width = QFontMetricsF(font).horizontalAdvance(mark);
            painter.setFont(font);
            // With centre 50, 30 and size 12, the text starts half its width left of 50, on
            // baseline 34.
            painter.drawText(QPointF(drawing.echelonMarkCentre.x - width / 2, drawing.echelonMarkCentre.y + size / 3),
                             mark);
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
        // Boxes past the end of the flags, or flagged 0, get no marker.
        if (at >= foldable_->size() || (*foldable_)[at] == 0)
            continue;
        const chart::ChartBox& box = layout_.boxes[at];
        const QRectF marker = toQt(foldMarker(box, options_.orientation));
        painter.drawRect(marker);
        const QPointF centre = marker.center();
        // Each arm is 0.3 of the side, so a 10 unit marker gets a minus 6 units long.
        // hiddenChildren adds the vertical stroke.
        const double arm = marker.width() * 0.3;
        painter.drawLine(QLineF(centre.x() - arm, centre.y(), centre.x() + arm, centre.y()));
        if (box.hiddenChildren)
            painter.drawLine(QLineF(centre.x(), centre.y() - arm, centre.x(), centre.y() + arm));
    }
}

} // namespace kestrel::ui
