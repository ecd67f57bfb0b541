#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/CreatedTreeContent.h"
#include "model/OrgFileWriter.h"
#include "templates/PortableFile.h"
#include "templates/TemplateDatabase.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "show [-C DIR] FILE";

void printItem(const CreatedUnit& item, std::size_t depth, const TemplateDatabase& database, std::ostream& out)
{
    // Indents stop growing where the file writer's stop.
    const std::size_t indent = std::min<std::size_t>(2 * depth, OrgFileWriter::kMaxIndent);
    out << std::string(indent, ' ') << CreatedTreeContent::label(item) << '\n';
    if (const UnitTemplate* found = CreatedTreeContent::detailTemplate(database, item))
        out << std::string(std::min<std::size_t>(indent + 2, OrgFileWriter::kMaxIndent), ' ')
            << CreatedTreeContent::detailText(*found, item.morale) << '\n';
}

// The Created tree, fully expanded: the root line, then every item below it.
void printTree(const CreatedList& list, const TemplateDatabase& database, std::ostream& out)
{
    out << CreatedTreeContent::kRootText << '\n';
    // Open organizations wait on a stack, so that any nesting depth prints.
    std::vector<std::pair<const CreatedList::Items*, std::size_t>> stack{{&list.items(), 0}};
    while (!stack.empty()) {
        auto& [items, next] = stack.back();
        if (next == items->size()) {
            stack.pop_back();
            continue;
        }
        const CreatedUnit& item = *(*items)[next++];
        printItem(item, stack.size(), database, out);
        if (const CreatedOrg* org = item.asOrg(); org != nullptr && !org->children().empty())
            stack.emplace_back(&org->children(), 0);
    }
}

} // namespace

int runShow(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::string folder = ".";
    std::optional<std::string> fileName;
    if (const Problem problem = args.parse({Option::text("-C", folder)}, oneFile(fileName)))
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "show needs a FILE", kUsage);

    // The templates load as the editor loads them at start-up, error log
    // included; a fatal loading error is shown and the document is shown with
    // what was loaded, as the editor goes on after its "Data Error" box.
    Workspace workspace(portable::pathFromText(folder));
    if (const auto fatal = workspace.load(Workspace::Parts::Templates))
        streams.err << *fatal << '\n';

    CreatedList& list = workspace.document();
    const FileResult result = readDocumentOperand(*fileName, streams.in, list);
    if (result != FileResult::Done && result != FileResult::Failed) {
        reportReadFailure(streams.err, *fileName, result);
        return kExitFailed;
    }
    printTree(list, workspace.database(), streams.out);
    if (result == FileResult::Failed) {
        reportReadFailure(streams.err, *fileName, result);
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
