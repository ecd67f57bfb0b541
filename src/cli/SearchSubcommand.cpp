#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "builder/AvailableCatalog.h"
#include "builder/TemplateSearch.h"
#include "builder/Workspace.h"

#include "templates/PortableFile.h"
#include "templates/TextFold.h"
#include "templates/UnitTemplate.h"

#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "search [-C DIR] [--date M/YY] TEXT";

} // namespace

// Prints the templates of the date that the Available tree's filter would
// show for the text, one per line: the type letter with the reference number,
// the nation, the echelon folder and the name, separated by tabs.
int runSearch(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::string folder = ".";
    MonthYear date = kDefaultFilterDate;
    std::optional<std::string> text;
    const Problem problem = args.parse(
        {
            Option::text("-C", folder),
            Option::date("--date", date),
        },
        [&text](const std::string& operand) -> Problem {
            if (text)
                return std::string("more than one TEXT");
            text = operand;
            return std::nullopt;
        });
    if (problem)
        return usageError(streams, *problem, kUsage);
    if (!text)
        return usageError(streams, "missing TEXT", kUsage);
    const UserText latin1 = latin1FromUserText(*text);
    if (!latin1.unwritable.empty())
        return usageError(streams, unwritableProblem(latin1), kUsage);

    Workspace workspace(portable::pathFromText(folder));
    if (const auto fatal = workspace.load(Workspace::Parts::Templates))
        streams.err << *fatal << '\n';

    const AvailableCatalog catalog(workspace.database(), date);
    const TemplateSearch search(catalog);
    const std::vector<const UnitTemplate*> found = search.find(latin1.latin1);
    for (const UnitTemplate* t : found) {
        streams.out << TemplateSearch::referenceText(*t) << '\t' << nationName(t->nation()) << '\t'
                    << folderLabel(t->level) << '\t' << t->name << '\n';
    }
    return found.empty() ? kExitFailed : kExitSuccess;
}

} // namespace kestrel::cli
