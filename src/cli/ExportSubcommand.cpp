/*
 * Implements the export subcommand. It checks the options, reads the whole document, and gathers
 * the roots to export: one item chosen by serial number, or every top-level item. A Writer built
 * for the chosen format then writes them to the -o file or to standard output. writerFor is called
 * twice: first with an empty scope, only to test the format name, and then with the real scope for
 * the writer that is used. The chart formats lay all roots out as one forest, while the other
 * formats receive the scope directly.
 */
#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "cli/ChartSources.h"

#include "chart/ChartExport.h"
#include "model/CreatedList.h"
#include "model/FileMessages.h"
#include "templates/PortableFile.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage =
    "export [-C DIR] FILE [--serial N] [--depth D] --format svg|pdf|csv|json|msdl|txt [--pages a4|one] [-o OUT]";

using Writer = std::function<bool(std::ostream&)>;

// The writer of the format over the scope; empty for an unknown format. The
// chart of several items sets them side by side as one chart.
Writer writerFor(const std::string& format, const chart::ExportScope& scope, chart::PdfPaging paging)
{
    // Builds fresh ChartOptions from the scope captured by value, for the SVG and PDF writers to
    // share.
    const auto chartOptions = [scope] {
        chart::ChartOptions options;
        options.depthLimit = scope.depthLimit;
        options.symbolRules = scope.symbolRules;
        options.database = scope.database;
        return options;
    };
    if (format == "svg") {
        // Every root goes into a single layoutForest call, so several items appear side by side in
        // one chart.
        return [scope, chartOptions](std::ostream& out) {
            const chart::ChartOptions options = chartOptions();
            return chart::writeSvg(out, chart::layoutForest(scope.roots, options), options);
        };
    }
    if (format == "pdf") {
        return [scope, chartOptions, paging](std::ostream& out) {
            const chart::ChartOptions options = chartOptions();
            return chart::writePdf(out, chart::layoutForest(scope.roots, options), options, paging);
        };
    }
    if (format == "csv")
        return [scope](std::ostream& out) { return chart::writeCsv(out, scope); };
    if (format == "json")
        return [scope](std::ostream& out) { return chart::writeJson(out, scope); };
    if (format == "msdl")
        return [scope](std::ostream& out) { return chart::writeMsdl(out, scope); };
    if (format == "txt")
        return [scope](std::ostream& out) { return chart::writeTextListing(out, scope); };
    // An empty std::function tests false, which is how callers detect an unknown format.
    return {};
}

} // namespace

int runExport(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::optional<std::string> fileName;
    std::optional<std::string> format;
    std::optional<std::string> outName;
    std::optional<int> serial;
    std::optional<int> depth;
    std::optional<std::string> folder;
    std::optional<std::string> pages;
    const Problem problem = args.parse(
        {
            Option::text("-C", folder),
            Option::text("--pages", pages),
            Option::text("--format", format),
            Option::text("-o", outName),
            Option::count("--serial", serial),
            Option::count("--depth", depth),
        },
        oneFile(fileName));
    if (problem)
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "export needs a FILE", kUsage);
    if (!format)
        return usageError(streams, "export needs --format", kUsage);
    // This writer is built from an empty scope and never called. It only tests whether the format
    // name is known.
    if (!writerFor(*format, {}, chart::PdfPaging::A4))
        return usageError(streams, "unknown format '" + *format + "' (expected svg, pdf, csv, json, msdl or txt)",
                          kUsage);
    // --pages accepts only "a4" or "one", and only together with --format pdf.
    if (pages && *pages != "a4" && *pages != "one")
        return usageError(streams, "bad pages '" + *pages + "' (expected a4 or one)", kUsage);
    if (pages && *format != "pdf")
        return usageError(streams, "--pages goes with --format pdf", kUsage);
    // Comparing an optional with a string is false when the optional is empty, so a missing
    // --pages means A4.
    const chart::PdfPaging paging = pages == "one" ? chart::PdfPaging::OnePage : chart::PdfPaging::A4;

    // The game folder's templates name the units that are named by number
    // alone, and its rules table comes before the shipped one.
    ChartSources sources(folder, streams);

    // A file that cannot be read completely is not exported: a part of it
    // would pass for the whole organization.
    CreatedList list;
    if (const FileResult read = readDocumentOperand(*fileName, streams.in, list); read != FileResult::Done) {
        reportReadFailure(streams.err, *fileName, read);
        return kExitFailed;
    }
    chart::ExportScope scope;
    // A missing --depth is passed to the chart code as 0.
    scope.depthLimit = depth.value_or(0);
    scope.symbolRules = &sources.rules;
    scope.database = sources.database();
    // The title is the file's stem, so "corps/army.org" gives "army".
    scope.title = portable::pathText(portable::pathFromText(*fileName).stem());
    // Standard input, named "-", has the stem "-", so it also gets the default title.
    if (scope.title.empty() || *fileName == "-")
        scope.title = "Order of Battle";
    if (serial) {
        const CreatedUnit* item = list.findBySerialNumber(*serial);
        if (item == nullptr) {
            streams.err << "orgtool: no item has the serial number " << *serial << '\n';
            return kExitFailed;
        }
        // The chosen item is the only root, so the export starts at that item.
        scope.roots.push_back(item);
    } else {
        // The roots are pointers into list, which stays alive until the writer has finished.
        for (const auto& item : list.items())
            scope.roots.push_back(&*item);
    }

    const Writer write = writerFor(*format, scope, paging);
    if (outName) {
        if (const FileResult saved = saveFileWith(portable::pathFromText(*outName), write); saved != FileResult::Done) {
            reportSaveFailure(streams.err, *outName, saved);
            return kExitFailed;
        }
        return kExitSuccess;
    }
    // A writer that returns false and a failed flush of standard output are both reported as a
    // write error.
    if (!write(streams.out) || !streams.out.flush()) {
        streams.err << kErrorWritingFileText << '\n';
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
