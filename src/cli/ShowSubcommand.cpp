#include "SubcommandArgs.h"
#include "Subcommands.h"
#include "DocumentFile.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/CreatedTreeContent.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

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
    out << std::string(2 * depth, ' ') << CreatedTreeContent::label(item) << '\n';
    if (const UnitTemplate* found = CreatedTreeContent::detailTemplate(database, item))
        out << std::string(2 * (depth + 1), ' ') << CreatedTreeContent::detailText(*found, item.morale) << '\n';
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
    while (!args.empty()) {
        if (auto dir = args.takeValue("-C"))
            folder = *dir;
        else if (!args.error.empty())
            return usageError(streams, args.error, kUsage);
        else if (args.peek().size() > 1 && args.peek()[0] == '-')
            return usageError(streams, "unknown option '" + args.peek() + "'", kUsage);
        else if (fileName)
            return usageError(streams, "more than one FILE", kUsage);
        else
            fileName = args.next();
    }
    if (!fileName)
        return usageError(streams, "show needs a FILE", kUsage);

    // The templates load as the editor loads them at start-up, error log
    // included; a fatal loading error is shown and the document is shown with
    // what was loaded, as the editor goes on after its "Data Error" box.
    ErrorLog log(std::filesystem::path(folder) / ErrorLog::kFileName);
    TemplateDatabase database;
    const auto fatal = database.load(folder, log);
    log.flush();
    if (fatal)
        streams.err << *fatal << '\n';

    CreatedList list;
    const DocumentRead result = readDocumentFile(*fileName, streams.in, list);
    if (result == DocumentRead::CannotOpen) {
        streams.err << readFailureMessage(result) << '\n';
        return kExitFailed;
    }
    printTree(list, database, streams.out);
    if (result == DocumentRead::Failed) {
        streams.err << readFailureMessage(result) << '\n';
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
