/*
 * Paints a chart layout on a raster image or on a paged device, and makes PDF documents by setting
 * up a QPdfWriter's page and handing the writer to paintChartPages. paintChartPages turns the
 * layout into a list of tiles: one tile covering the whole chart, or several from the layout's
 * paging. It then paints each tile on its own page through one ChartPainter, with a ChartGrid so
 * that only the boxes in the tile are visited. All three functions paint at full detail, whatever
 * the scale.
 */
#include "ui/chart/ChartPages.h"

#include "ui/chart/ChartGrid.h"
#include "ui/chart/ChartPainter.h"

#include "chart/ChartPaging.h"

#include <QBuffer>
#include <QFont>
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
// The page mark's size in chart units.
constexpr double kPageMarkSize = 10;

} // namespace

QImage chartImage(const chart::ChartLayout& layout, const chart::ChartOptions& options, double scale)
{
    // Rounded up so the image holds the whole chart: at scale 1.5, a chart 1001 units wide gives
    // 1502 pixels.
    const double width = std::ceil(layout.bounds.width * scale);
    const double height = std::ceil(layout.bounds.height * scale);
    // An empty chart and one above kMaxImagePixels both give a null image, and no memory is asked
    // for.
    if (width < 1 || height < 1 || width * height > kMaxImagePixels)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    // Scale first, then translate, so the chart's corner at bounds.x, bounds.y lands on pixel 0,
    // 0.
    painter.scale(scale, scale);
    painter.translate(-layout.bounds.x, -layout.bounds.y);
    ChartPainter(layout, options).paint(painter, layout.bounds, ChartPainter::kFullDetail);
    return image;
}

bool paintChartPages(QPagedPaintDevice& device, const chart::ChartLayout& layout, const chart::ChartOptions& options,
                     ChartPaging paging)
{
    QPainter painter;
    if (layout.boxes.empty() || layout.bounds.width <= 0 || layout.bounds.height <= 0 || !painter.begin(&device))
        return false;
    // Device pixels per chart unit, and a page's paintable part in chart units.
    const double unit = device.logicalDpiX() / kChartUnitsPerInch;
    // A page 2400 pixels wide at 300 dpi gives unit 3.125, so the page is 768 chart units wide.
    const double pageWidth = device.width() / unit;
    const double pageHeight = device.height() / unit;
    const chart::Rect& b = layout.bounds;
    // One page shows the whole chart, shrunk where it is larger; pages show
    // it at full size, cut in reading order with an overlap.
    double shrink = 1;
    std::vector<chart::Rect> tiles;
    if (paging == ChartPaging::OnePage) {
        // The chart is never enlarged. A chart 1536 units wide on that 768 unit page gets shrink
        // 0.5, and one that fits keeps 1.
        shrink = std::min({1.0, pageWidth / b.width, pageHeight / b.height});
        tiles.push_back(b);
    } else {
        for (const chart::ChartPage& page : chart::cutIntoPages(layout, pageWidth, pageHeight))
            tiles.push_back(page.area);
    }
    // Built once and shared by every page, so each page's paint visits only the boxes and
    // connectors in its tile.
    const ChartGrid grid(layout);
    const ChartPainter chartPainter(layout, options);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const chart::Rect& tile = tiles[i];
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(unit * shrink, unit * shrink);
        // The clip is set before the translate, so it is in the tile's own coordinates from the
        // page's corner, and whatever crosses the tile's edge is cut there.
        painter.setClipRect(QRectF(0, 0, tile.width, tile.height));
        painter.translate(-tile.x, -tile.y);
        chartPainter.paint(painter, tile, ChartPainter::kFullDetail, &grid);
        painter.restore();
        // Drawn after restore, in device pixels over the whole page; an empty mark draws nothing.
        if (const std::string mark = chart::pageMark(i, tiles.size()); !mark.empty()) {
            // Small, in the page's bottom right corner.
            QFont font(QStringLiteral("sans-serif"));
            // Ten chart units in device pixels: 31 at 300 dpi.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(kPageMarkSize * unit))));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, 0, device.width(), device.height()), Qt::AlignRight | Qt::AlignBottom,
                             QString::fromStdString(mark));
        }
    }
    // The result also tells whether the painter ended without error.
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
        // At 96 dpi one device pixel is one chart unit, so paintChartPages works with unit 1.
        pdf.setResolution(static_cast<int>(kChartUnitsPerInch));
        if (pages == PdfPages::OnePage) {
            // There are 0.75 points per chart unit. A chart 40000 units wide is 30000 points, so
            // fit is 0.48 and the page is 14400 points wide. paintChartPages then shrinks the
            // chart by the same 0.48 to fill that page.
            const double toPoints = kPointsPerInch / kChartUnitsPerInch;
            const double fit = std::min({1.0, kMaxPagePoints / (layout.bounds.width * toPoints),
                                         kMaxPagePoints / (layout.bounds.height * toPoints)});
            // At least one point each way, whatever the chart's size.
            const QSizeF size(std::max(1.0, layout.bounds.width * toPoints * fit),
                              std::max(1.0, layout.bounds.height * toPoints * fit));
            pdf.setPageLayout(
                QPageLayout(QPageSize(size, QPageSize::Point, QStringLiteral("Chart"), QPageSize::ExactMatch),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        } else {
            // Landscape A4 for a chart wider than tall, portrait otherwise, with 10 mm margins on
            // every side.
            const bool wide = layout.bounds.width > layout.bounds.height;
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        }
        // On failure the partly written bytes are dropped and an empty array is returned.
        if (!paintChartPages(pdf, layout, options,
                             pages == PdfPages::OnePage ? ChartPaging::OnePage : ChartPaging::Pages))
            return {};
    }
    return bytes;
}

} // namespace kestrel::ui
