#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "chart/ChartExport.h"
#include "model/CreatedList.h"

#include <charconv>
#include <functional>
#include <ostream>
#include <string>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "export FILE [--serial N] [--depth D] --format svg|csv|json|txt [-o OUT]";

using Writer = std::function<bool(std::ostream&)>;

std::optional<int> parseCount(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

Option countOption(const char* name, std::optional<int>& target)
{
    return Option::parsed(name, [name, &target](const std::string& text) -> Problem {
        target = parseCount(text);
        if (!target)
            return std::string("bad ") + (name + 2) + " '" + text + "'";
        return std::nullopt;
    });
}

// The writer of the format over the scope; empty for an unknown format. The
// chart of several items sets them side by side as one chart.
Writer writerFor(const std::string& format, const chart::ExportScope& scope)
{
    if (format == "svg") {
        return [scope](std::ostream& out) {
            chart::ChartOptions options;
            options.depthLimit = scope.depthLimit;
            return chart::writeSvg(out, chart::layoutForest(scope.roots, options), options);
        };
    }
    if (format == "csv")
        return [scope](std::ostream& out) { return chart::writeCsv(out, scope); };
    if (format == "json")
        return [scope](std::ostream& out) { return chart::writeJson(out, scope); };
    if (format == "txt")
        return [scope](std::ostream& out) { return chart::writeTextListing(out, scope); };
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
    const Problem problem = args.parse(
        {
            Option::text("--format", format),
            Option::text("-o", outName),
            countOption("--serial", serial),
            countOption("--depth", depth),
        },
        oneFile(fileName));
    if (problem)
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "export needs a FILE", kUsage);
    if (!format)
        return usageError(streams, "export needs --format", kUsage);
    if (!writerFor(*format, {}))
        return usageError(streams, "unknown format '" + *format + "' (expected svg, csv, json or txt)", kUsage);

    // A file that cannot be read completely is not exported: a part of it
    // would pass for the whole organization.
    CreatedList list;
    if (const FileResult read = readDocumentOperand(*fileName, streams.in, list); read != FileResult::Done) {
        streams.err << readFailureMessage(read) << '\n';
        return kExitFailed;
    }
    chart::ExportScope scope;
    scope.depthLimit = depth.value_or(0);
    if (serial) {
        const CreatedUnit* item = list.findBySerialNumber(*serial);
        if (item == nullptr) {
            streams.err << "orgtool: no item has the serial number " << *serial << '\n';
            return kExitFailed;
        }
        scope.roots.push_back(item);
    } else {
        for (const auto& item : list.items())
            scope.roots.push_back(&*item);
    }

    const Writer write = writerFor(*format, scope);
    if (outName) {
        if (const FileResult saved = saveFileWith(*outName, write); saved != FileResult::Done) {
            streams.err << saveFailureMessage(saved) << '\n';
            return kExitFailed;
        }
        return kExitSuccess;
    }
    if (!write(streams.out) || !streams.out.flush()) {
        streams.err << "Error writing file\n";
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
