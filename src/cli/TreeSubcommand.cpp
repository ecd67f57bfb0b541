/*
 * Implements the tree subcommand. It loads the templates of a folder and builds an
 * AvailableCatalog filtered by a date. It refuses when the tree, down to the chosen depth, would
 * exceed the catalog's row limit. Otherwise it prints the tree indented by depth, then writes each
 * nation's reports to the error stream.
 */
#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "builder/AvailableCatalog.h"
#include "builder/Workspace.h"
#include "templates/PortableFile.h"

#include <limits>
#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "tree [-C DIR] [--date M/YY] [--depth N]";

// Prints the item and everything below it, depth first, each item indented
// two blanks per level below the root.
void printTree(const AvailableCatalog& catalog, int maxDepth, std::ostream& out)
{
    // The root sits at depth 0 and is printed without indent; a depth of 0 prints only the root.
    std::vector<std::pair<AvailableItem, int>> stack{{AvailableItem::root(), 0}};
    while (!stack.empty()) {
        const auto [item, depth] = stack.back();
        stack.pop_back();
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << AvailableCatalog::text(item) << '\n';
        // Children below maxDepth are never fetched. With the default int maximum, no level is
        // cut.
        if (depth >= maxDepth)
            continue;
        const std::vector<AvailableItem> children = catalog.children(item);
        // Pushed last first, so that the first child is printed first.
        for (std::size_t i = children.size(); i > 0; --i)
            stack.emplace_back(children[i - 1], depth + 1);
    }
}

} // namespace

int runTree(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::string folder = ".";
    MonthYear date = kDefaultFilterDate;
    // Without --depth every level is shown, subject only to the row check.
    int maxDepth = std::numeric_limits<int>::max();
    const Problem problem = args.parse({
        Option::text("-C", folder),
        Option::date("--date", date),
        Option::count("--depth", maxDepth),
    });
    if (problem)
        return usageError(streams, *problem, kUsage);

    Workspace workspace(portable::pathFromText(folder));
    // A load problem is written to the error stream but does not end the run; the catalog is built
    // from the workspace's database as loaded.
    if (const auto fatal = workspace.load(Workspace::Parts::Templates))
        streams.err << *fatal << '\n';

    AvailableCatalog catalog(workspace.database(), date);
    // The check runs before any printing, so nothing reaches standard output when the tree is
    // refused.
    if (catalog.treeRowsExceed(maxDepth, AvailableCatalog::kMaxTreeRows)) {
        streams.err << "The tree would show more than " << AvailableCatalog::kMaxTreeRows
                    << " rows; show fewer levels with --depth N\n";
        return kExitFailed;
    }
    printTree(catalog, maxDepth, streams.out);
    for (NationId nation : catalog.nations()) {
        catalog.forEachNationReport(nation, [&](const std::string& text) {
            streams.err << AvailableCatalog::kReportCaption << ": " << text << '\n';
        });
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
