#include "ui/chart/ChartPages.h"

#include "ui/chart/ChartGrid.h"
#include "ui/chart/ChartPainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrel::ui {

namespace {

constexpr double kChartUnitsPerInch = 96;
constexpr double kPointsPerInch = 72;
// PDF readers refuse pages beyond 200 inches; a larger chart is shrunk.
constexpr double kMaxPagePoints = 14400;

} // namespace

QImage chartImage(const chart::ChartLayout& layout, const chart::ChartOptions& options, double scale)
{
    const double width = std::ceil(layout.bounds.width * scale);
    const double height = std::ceil(layout.bounds.height * scale);
    if (width < 1 || height < 1 || width * height > kMaxImagePixels)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-layout.bounds.x, -layout.bounds.y);
    ChartPainter(layout, options).paint(painter, layout.bounds, ChartPainter::kFullDetail);
    return image;
}

bool paintChartPages(QPagedPaintDevice& device, const chart::ChartLayout& layout, const chart::ChartOptions& options)
{
    QPainter painter;
    if (layout.boxes.empty() || layout.bounds.width <= 0 || layout.bounds.height <= 0 || !painter.begin(&device))
        return false;
    // Device pixels per chart unit, and a page's paintable part in chart units.
    const double unit = device.logicalDpiX() / kChartUnitsPerInch;
    const double pageWidth = device.width() / unit;
    const double pageHeight = device.height() / unit;
    const chart::Rect& b = layout.bounds;
    // Full size, unless the chart is larger than the one page made for it.
    const double shrink = std::min({1.0, pageWidth / b.width, pageHeight / b.height});
    const bool onePage = shrink < 1 || (b.width <= pageWidth && b.height <= pageHeight);
    const double tileWidth = onePage ? b.width : pageWidth;
    const double tileHeight = onePage ? b.height : pageHeight;
    const auto columns = static_cast<int>(std::ceil(b.width / tileWidth));
    const auto rows = static_cast<int>(std::ceil(b.height / tileHeight));
    const ChartGrid grid(layout);
    const ChartPainter chartPainter(layout, options);
    std::vector<std::int32_t> found;
    bool first = true;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const chart::Rect tile{b.x + column * tileWidth, b.y + row * tileHeight, tileWidth, tileHeight};
            grid.boxesIn(tile, found);
            if (found.empty()) {
                grid.connectorsIn(tile, found);
                if (found.empty())
                    continue;
            }
            if (!first)
                device.newPage();
            first = false;
            painter.save();
            painter.scale(unit * (onePage ? shrink : 1), unit * (onePage ? shrink : 1));
            painter.setClipRect(QRectF(0, 0, tile.width, tile.height));
            painter.translate(-tile.x, -tile.y);
            chartPainter.paint(painter, tile, ChartPainter::kFullDetail, &grid);
            painter.restore();
        }
    }
    return painter.end();
}

QByteArray chartPdf(const chart::ChartLayout& layout, const chart::ChartOptions& options, PdfPages pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Kestrelmoor Organization Editor"));
        pdf.setResolution(static_cast<int>(kChartUnitsPerInch));
        if (pages == PdfPages::OnePage) {
            const double toPoints = kPointsPerInch / kChartUnitsPerInch;
            const double fit = std::min({1.0, kMaxPagePoints / (layout.bounds.width * toPoints),
                                         kMaxPagePoints / (layout.bounds.height * toPoints)});
            const QSizeF size(std::max(1.0, layout.bounds.width * toPoints * fit),
                              std::max(1.0, layout.bounds.height * toPoints * fit));
            pdf.setPageLayout(
                QPageLayout(QPageSize(size, QPageSize::Point, QStringLiteral("Chart"), QPageSize::ExactMatch),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        } else {
            const bool wide = layout.bounds.width > layout.bounds.height;
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        }
        if (!paintChartPages(pdf, layout, options))
            return {};
    }
    return bytes;
}

} // namespace kestrel::ui
