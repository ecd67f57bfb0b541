#include "SubcommandArgs.h"
#include "Subcommands.h"

#include "builder/AvailableCatalog.h"
#include "builder/Workspace.h"

#include <charconv>
#include <limits>
#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "tree [-C DIR] [--date M/YY] [--depth N]";

std::optional<int> parseNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "6/48": a month 1 to 12 and a two-digit year.
std::optional<MonthYear> parseDate(const std::string& text)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const auto month = parseNumber(std::string_view(text).substr(0, slash));
    const auto year = parseNumber(std::string_view(text).substr(slash + 1));
    if (!month || !year || *month < 1 || *month > 12 || *year < 0 || *year > 99)
        return std::nullopt;
    return MonthYear{*month, *year};
}

// Prints the item and everything below it, depth first, each item indented
// two blanks per level below the root.
void printTree(const AvailableCatalog& catalog, int maxDepth, std::ostream& out)
{
    std::vector<std::pair<AvailableItem, int>> stack{{AvailableItem::root(), 0}};
    while (!stack.empty()) {
        const auto [item, depth] = stack.back();
        stack.pop_back();
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << AvailableCatalog::text(item) << '\n';
        if (depth >= maxDepth)
            continue;
        const std::vector<AvailableItem> children = catalog.children(item);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(*it, depth + 1);
    }
}

} // namespace

int runTree(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::string folder = ".";
    MonthYear date = kDefaultFilterDate;
    int maxDepth = std::numeric_limits<int>::max();
    while (!args.empty()) {
        if (auto dir = args.takeValue("-C")) {
            folder = *dir;
        } else if (auto dateText = args.takeValue("--date")) {
            const auto parsed = parseDate(*dateText);
            if (!parsed)
                return usageError(streams, "bad date '" + *dateText + "' (expected month/two-digit year, e.g. 6/48)",
                                  kUsage);
            date = *parsed;
        } else if (auto depthText = args.takeValue("--depth")) {
            const auto parsed = parseNumber(*depthText);
            if (!parsed || *parsed < 0)
                return usageError(streams, "bad depth '" + *depthText + "'", kUsage);
            maxDepth = *parsed;
        } else if (!args.error.empty()) {
            return usageError(streams, args.error, kUsage);
        } else {
            return usageError(streams, "unexpected argument '" + args.peek() + "'", kUsage);
        }
    }

    Workspace workspace(folder);
    if (const auto fatal = workspace.load(Workspace::Parts::Templates))
        streams.err << *fatal << '\n';

    AvailableCatalog catalog(workspace.database(), date);
    printTree(catalog, maxDepth, streams.out);
    for (NationId nation : catalog.nations()) {
        catalog.forEachNationReport(nation, [&](const std::string& text) {
            streams.err << AvailableCatalog::kReportCaption << ": " << text << '\n';
        });
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
