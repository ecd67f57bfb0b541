// The chart on raster images and on pages (PDF files and printers), painted
// by ChartPainter with every detail.
#pragma once

#include "ui/chart/ExportQuestions.h"

#include "chart/ChartLayout.h"

#include <QByteArray>
#include <QImage>

#include <string>

class QPagedPaintDevice;

namespace kestrel::ui {

// The largest image the editor makes, in pixels.
inline constexpr double kMaxImagePixels = 200.0 * 1000 * 1000;

// The chart at the scale (1: one pixel per chart unit) on white; a null image
// when it would be too large or could not be made.
QImage chartImage(const chart::ChartLayout& layout, const chart::ChartOptions& options, double scale);

enum class ChartPaging {
    OnePage, // the whole chart on the first page, shrunk to fit it
    Pages,   // full size over as many pages as it needs
};

// Paints the chart on the device's pages: on one page, or at full size (96
// chart units to the inch) cut into pages in reading order that overlap a
// little, leaving out pages on which nothing lies, each marked "2/6". The
// device's page must be set up already. False when painting could not start.
bool paintChartPages(QPagedPaintDevice& device, const chart::ChartLayout& layout, const chart::ChartOptions& options,
                     ChartPaging paging);

// A PDF document of the chart; empty when it could not be made.
QByteArray chartPdf(const chart::ChartLayout& layout, const chart::ChartOptions& options, PdfPages pages);

} // namespace kestrel::ui
