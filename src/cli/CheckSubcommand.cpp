/*
 * Runs the check subcommand: loads only the templates of a folder and reports on them. By default
 * it prints a count of templates per nation and level, then the workspace's error log line, and
 * writes a fatal load error to the error stream; with --format gcc it prints only the problem
 * lines. Once the arguments parse, the exit status is a failure exactly when loading returned a
 * fatal error.
 */
#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "builder/Workspace.h"
#include "templates/PortableFile.h"
#include "templates/TemplateDatabase.h"

#include <array>
#include <iomanip>
#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "check [-C DIR] [--format gcc]";

void printSummary(const TemplateDatabase& database, std::ostream& out)
{
    // Counts by nation, then level; a template whose nation or level lies outside the known ranges
    // goes into others instead of indexing past the arrays.
    std::array<std::array<int, kLevelCount>, kNationCount> counts{};
    int others = 0;
    for (const auto& t : database) {
        const NationId nation = t->nation();
        if (nation >= 0 && nation < kNationCount && t->level >= 0 && t->level < kLevelCount)
            ++counts[static_cast<std::size_t>(nation)][static_cast<std::size_t>(t->level)];
        else
            ++others;
    }
    out << "Templates loaded: " << database.size() << '\n';
    for (NationId nation = 0; nation < kNationCount; ++nation) {
        // Nations the database holds no template of get no row.
        if (!database.hasNation(nation))
            continue;
        out << "  " << std::left << std::setw(22) << nationName(nation);
        for (int level = 0; level < kLevelCount; ++level)
            out << ' ' << folderLabel(level) << ' '
                << counts[static_cast<std::size_t>(nation)][static_cast<std::size_t>(level)];
        out << '\n';
    }
    if (others > 0)
        out << "  Templates of no known nation: " << others << '\n';
}

// One line per problem as compilers write them, "FILE:LINE: warning: TEXT"
// ("error:" for the one that stopped the load), so that editors turn them
// into links; a problem of no file is "orgtool: warning: TEXT".
void printProblems(const Workspace& workspace, std::ostream& out)
{
    for (const TemplateProblem& problem : workspace.problems())
        out << (problem.file.empty() ? "orgtool: " : "") << problem.compilerStyle(workspace.folder()) << '\n';
}

} // namespace

int runCheck(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::string folder = ".";
    bool gcc = false;
    // Any --format value but gcc is a usage error.
    if (const Problem problem = args.parse(
            {Option::text("-C", folder), Option::parsed("--format", [&](const std::string& value) -> Problem {
                 if (value != "gcc")
                     return "unknown format '" + value + "' (expected gcc)";
                 gcc = true;
                 return std::nullopt;
             })}))
        return usageError(streams, *problem, kUsage);

    Workspace workspace(portable::pathFromText(folder));
    const auto fatal = workspace.load(Workspace::Parts::Templates);
    // The gcc form prints no summary and writes nothing to the error stream; the exit status alone
    // tells of a fatal error.
    if (gcc) {
        printProblems(workspace, streams.out);
        return fatal ? kExitFailed : kExitSuccess;
    }
    printSummary(workspace.database(), streams.out);
    // An empty log line prints nothing.
    if (const std::string logLine = workspace.errorLogLine(); !logLine.empty())
        streams.out << logLine << '\n';
    if (fatal) {
        streams.err << *fatal << '\n';
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
