/*
 * Provides chart exports and order-of-battle exports as actions on the main window. The chart
 * exports (SVG, PNG, PDF and printing) each lay out the chart-view root anew through
 * chartToExport. They then ask any extra question through questions_, choose a file, and write.
 * The listings (text, CSV, JSON and MSDL) go through exportListing, with either the selected item
 * or every top-level item of the document. Each file write passes through save, which turns a
 * FileResult into a message. questions_ points at the owned Qt dialogs unless setQuestions
 * redirects it.
 */
#include "ui/chart/ChartExports.h"

#include "ui/CreatedTree.h"
#include "ui/Platform.h"
#include "ui/WaitCursor.h"
#include "ui/chart/ChartCanvas.h"
#include "ui/chart/ChartDock.h"
#include "ui/chart/ChartPages.h"
#include "ui/chart/ExportQuestions.h"

#include "model/CreatedList.h"
#include "model/CreatedUnit.h"
#include "model/DocumentFile.h"
#include "model/FileMessages.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QMenu>
#include <QPrinter>

#include <cctype>
#include <ostream>
#include <string_view>

namespace kestrel::ui {

namespace {

// chartToExport shows this message when the canvas has no root.
constexpr const char* kNoChart = "The chart view shows no chart: select an organization in the Created tree first.";

// A file name made of the item's name: letters and digits, the rest dashes.
std::string stemOf(const CreatedUnit* item, const char* fallback)
{
    std::string stem;
    if (item != nullptr) {
        // Example: "3rd Bn (Res)" gives "3rd-Bn-Res". Each run of other characters becomes a
        // single dash, and leading ones add nothing because the stem is still empty at that point.
        for (const char c : std::string_view(item->name)) {
            // Bytes at or above 0x80 count as separators, whatever the locale's isalnum says about
            // them.
            if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80)
                stem += c;
            else if (!stem.empty() && stem.back() != '-')
                stem += '-';
        }
        // Trailing dashes are trimmed; a name made only of separators ends empty and falls back.
        while (!stem.empty() && stem.back() == '-')
            stem.pop_back();
    }
    return stem.empty() ? fallback : stem;
}

bool writeBytes(std::ostream& out, const QByteArray& bytes)
{
    // The stream's state after the write reports success; a short or failed write sets its fail
    // bits.
    out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

// The window is the QObject parent, so these exports are deleted with it. ownQuestions_ keeps the
// Qt dialogs alive even after setQuestions has pointed questions_ elsewhere.
ChartExports::ChartExports(QWidget* window, Platform& platform, CreatedTree& createdTree, const CreatedList& document,
                           ChartDock& chartDock)
    : QObject(window),
      window_(window),
      platform_(platform),
      createdTree_(createdTree),
      document_(document),
      chartDock_(chartDock),
      ownQuestions_(std::make_unique<QtExportQuestions>()),
      questions_(ownQuestions_.get())
{
    svg_ = makeAction("Chart as &SVG...", "Save the chart as an SVG drawing", &ChartExports::exportSvg);
    png_ = makeAction("Chart as &PNG...", "Save the chart as a PNG image", &ChartExports::exportPng);
    pdf_ = makeAction("Chart as P&DF...", "Save the chart as a PDF document", &ChartExports::exportPdf);
    text_ = makeAction("Order of Battle as &Text...", "Save the order of battle as an indented listing",
                       &ChartExports::exportText);
    csv_ = makeAction("Order of Battle as &CSV...", "Save the order of battle as a table", &ChartExports::exportCsv);
    json_ = makeAction("Order of Battle as &JSON...", "Save the order of battle as a JSON unit hierarchy",
                       &ChartExports::exportJson);
    msdl_ = makeAction("Order of Battle as &MSDL...", "Save the order of battle as a military scenario (MSDL)",
                       &ChartExports::exportMsdl);
    print_ = makeAction("&Print Chart...", "Print the chart", &ChartExports::printChart);
    // Print is the only action here with a shortcut. makeAction adds each action to the window, so
    // the shortcut works throughout it.
    print_->setShortcut(QKeySequence::Print);
}

ChartExports::~ChartExports() = default;

QAction* ChartExports::makeAction(const char* text, const char* tip, void (ChartExports::*run)())
{
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setStatusTip(QString::fromLatin1(tip));
    connect(action, &QAction::triggered, this, run);
    window_->addAction(action);
    return action;
}

void ChartExports::fillFileMenu(QMenu& file, QAction* before) const
{
    // The submenu is parented to the File menu and is deleted with it.
    auto* exports = new QMenu(QStringLiteral("&Export"), &file);
    exports->addActions({svg_, png_, pdf_});
    exports->addSeparator();
    exports->addActions({text_, csv_, json_, msdl_});
    // Each item is inserted before `before`, so the order is Export, Print Chart, separator, then
    // `before`.
    file.insertMenu(before, exports);
    file.insertAction(before, print_);
    file.insertSeparator(before);
}

std::optional<chart::ChartLayout> ChartExports::chartToExport()
{
    const CreatedUnit* root = chartDock_.canvas().root();
    if (root == nullptr) {
        platform_.messageBox(window_, kNoChart, "Export Chart", MessageButtons::Ok, MessageIcon::Exclamation);
        return std::nullopt;
    }
    // The layout is computed afresh from the root with the canvas's current options, not taken
    // from the canvas's own layout.
    return chart::layoutChart(*root, chartDock_.canvas().options());
}

chart::ExportScope ChartExports::listingScope() const
{
    chart::ExportScope scope;
    scope.symbolRules = chartDock_.canvas().options().symbolRules;
    scope.database = chartDock_.canvas().options().database;
    // A current selection narrows the listing to that one item and its subtree.
    if (const CreatedUnit* selected = createdTree_.createdItemAt(createdTree_.currentIndex())) {
        scope.roots.push_back(selected);
        return scope;
    }
    // With no selection, every top-level item of the document becomes a root.
    for (const auto& item : document_.items())
        scope.roots.push_back(&*item);
    return scope;
}

std::optional<std::string> ChartExports::chooseFile(const char* filter, const char* extension, const std::string& stem)
{
    FileDialogParams params;
    params.flags = FileDialogParams::kOverwritePrompt;
    params.filter = filter;
    params.defaultExtension = extension;
    // Example: a stem of "3rd-Bn-Res" with extension "svg" proposes "3rd-Bn-Res.svg".
    params.initialFileName = stem + "." + extension;
    return platform_.chooseFile(window_, FileDialogKind::Save, params);
}

bool ChartExports::save(const std::string& file, const std::function<bool(std::ostream&)>& write)
{
    const FileResult result = saveFileWith(file, write);
    if (result == FileResult::Done)
        return true;
    // The path is in the text already; the system's reason goes below it.
    const std::string reason = fileReasonText(result.reason);
    // A save that was written but not flushed still counts as saved, yet it is reported, with the
    // file and then the reason as details.
    if (result == FileResult::SavedNotFlushed) {
        showError(kSavedNotFlushedText, file + (reason.empty() ? "" : "\n" + reason));
        return true;
    }
    // An open failure reads "Cannot write"; any other failure reads "Error writing".
    showError(result == FileResult::CannotOpen ? "Cannot write " + file : "Error writing " + file, reason);
    return false;
}

void ChartExports::showError(const std::string& text, const std::string& details)
{
    platform_.messageBox(window_, text, kErrorTitle, MessageButtons::Ok, MessageIcon::Exclamation, details);
}

void ChartExports::exportSvg()
{
    const std::optional<chart::ChartLayout> layout = chartToExport();
    if (!layout)
        return;
    // The file is named after the chart's root, or "chart" when that name gives no stem.
    const auto file = chooseFile("SVG Drawings (*.svg)|*.svg|", "svg", stemOf(chartDock_.canvas().root(), "chart"));
    if (!file)
        return;
    WaitCursor wait;
    save(*file, [&](std::ostream& out) { return chart::writeSvg(out, *layout, chartDock_.canvas().options()); });
}

void ChartExports::exportPng()
{
    const std::optional<chart::ChartLayout> layout = chartToExport();
    if (!layout)
        return;
    // The checks run in order: chart, then scale, then file. Cancelling any step returns before
    // anything is written.
    const std::optional<int> percent = questions_->askPngScale(window_);
    if (!percent)
        return;
    const auto file = chooseFile("PNG Images (*.png)|*.png|", "png", stemOf(chartDock_.canvas().root(), "chart"));
    if (!file)
        return;
    WaitCursor wait;
    // The percentage becomes a factor, for example 150 gives 1.5; a null image means the chart was
    // too large at that scale.
    const QImage image = chartImage(*layout, chartDock_.canvas().options(), *percent / 100.0);
    if (image.isNull()) {
        showError("The chart is too large for an image at " + std::to_string(*percent)
                  + " %. Choose a smaller scale, or save it as SVG or PDF.");
        return;
    }
    // The PNG is encoded into memory first, so an encoding failure never opens the target file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        showError("The PNG image could not be made: " + writer.errorString().toStdString());
        return;
    }
    save(*file, [&](std::ostream& out) { return writeBytes(out, bytes); });
}

void ChartExports::exportPdf()
{
    const std::optional<chart::ChartLayout> layout = chartToExport();
    if (!layout)
        return;
    const std::optional<PdfPages> pages = questions_->askPdfPages(window_);
    if (!pages)
        return;
    const auto file = chooseFile("PDF Documents (*.pdf)|*.pdf|", "pdf", stemOf(chartDock_.canvas().root(), "chart"));
    if (!file)
        return;
    WaitCursor wait;
    const QByteArray bytes = chartPdf(*layout, chartDock_.canvas().options(), *pages);
    // chartPdf reports failure as an empty result.
    if (bytes.isEmpty()) {
        showError("The PDF document could not be made.");
        return;
    }
    save(*file, [&](std::ostream& out) { return writeBytes(out, bytes); });
}

void ChartExports::printChart()
{
    const std::optional<chart::ChartLayout> layout = chartToExport();
    if (!layout)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Organization Chart"));
    // Example: bounds of 800 by 300 give Landscape, and equal sides give Portrait. It is set
    // before the dialog, where the user may still change it.
    const bool wide = layout->bounds.width > layout->bounds.height;
    printer.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!questions_->askPrinter(window_, printer))
        return;
    WaitCursor wait;
    // The chart is spread over printer pages rather than fitted to one.
    if (!paintChartPages(printer, *layout, chartDock_.canvas().options(), ChartPaging::Pages))
        showError("The chart could not be printed.");
}

void ChartExports::exportListing(const char* filter, const char* extension,
                                 const std::function<bool(std::ostream&, const chart::ExportScope&)>& write)
{
    const chart::ExportScope scope = listingScope();
    // Empty roots happen only when nothing is selected and the document has no items.
    if (scope.roots.empty()) {
        platform_.messageBox(window_, "The document is empty: there is nothing to export.", "Export",
                             MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    const auto file = chooseFile(filter, extension,
                                 stemOf(scope.roots.size() == 1 ? scope.roots.front() : nullptr, "order-of-battle"));
    if (!file)
        return;
    WaitCursor wait;
    save(*file, [&](std::ostream& out) { return write(out, scope); });
}

void ChartExports::exportText()
{
    // The four listings differ only in filter, extension and writer.
    exportListing("Text Files (*.txt)|*.txt|", "txt", chart::writeTextListing);
}

void ChartExports::exportCsv()
{
    exportListing("CSV Files (*.csv)|*.csv|", "csv", chart::writeCsv);
}

void ChartExports::exportJson()
{
    exportListing("JSON Files (*.json)|*.json|", "json", chart::writeJson);
}

void ChartExports::exportMsdl()
{
    exportListing("MSDL Scenarios (*.xml)|*.xml|", "xml", chart::writeMsdl);
}

} // namespace kestrel::ui
