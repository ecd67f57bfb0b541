/*
 * Dispatches orgtool's command line and provides helpers that the subcommands share. runOrgtool
 * answers help and --version itself. Otherwise it looks up the first argument in kSubcommands and
 * runs the match with the remaining arguments. The helpers print usage errors with orgtool's exit
 * status, read a document from a file or a size-limited standard input, and report read and save
 * failures as the editor's message plus an optional line giving the reason.
 */
#include "cli/Orgtool.h"

#include "cli/Subcommands.h"

#include "model/CreatedList.h"
#include "model/FileMessages.h"
#include "model/InPlaceSave.h"
#include "templates/PortableFile.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace kestrel::cli {

namespace {

// The project's version, handed over by the build.
constexpr std::string_view kVersion = KESTREL_VERSION;

struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>&, Streams);
    std::string_view summary;
};

// The table's order is the order printUsage lists the commands in. A summary can span two lines
// through an embedded newline and indentation.
constexpr Subcommand kSubcommands[] = {
    {"build", runBuild,
     "build [-C DIR] [--date M/YY] [--seed N] [--user-choices] [-o FILE] TEMPLATE...\n"
     "                                 build templates as the Add commands do, write the document"},
    {"check", runCheck, "check [-C DIR] [--format gcc]  load the templates as the editor does"},
    {"obx", runObx, "obx decode|encode [-k KEY] [FILE]  unscramble or scramble a platoon file"},
    {"tree", runTree, "tree [-C DIR] [--date M/YY] [--depth N]  print the Available tree at the date"},
    {"search", runSearch, "search [-C DIR] [--date M/YY] TEXT  list the templates of the date that match the text"},
    {"cat", runCat, "cat FILE                       read an organization file and write it back"},
    {"show", runShow, "show [-C DIR] FILE             print the document as the Created tree shows it"},
    {"edit", runEdit, "edit FILE [-o OUT] OP...       apply editing operations to an organization file"},
    {"export", runExport,
     "export [-C DIR] FILE [--serial N] [--depth D] --format svg|pdf|csv|json|msdl|txt [--pages a4|one]\n"
     "       [-o OUT]                  write the chart or the order of battle of the document or one item"},
    {"symbols", runSymbols, "symbols [-C DIR] FILE          list the names with the unit symbols the rules give them"},
};

void printUsage(std::ostream& out)
{
    out << "usage: orgtool <command> [options]\ncommands:\n";
    for (const Subcommand& c : kSubcommands)
        out << "  " << c.summary << '\n';
}

} // namespace

// Returns kExitUsage so that a subcommand can return the call directly.
int usageError(Streams streams, const std::string& problem, const std::string& usage)
{
    streams.err << "orgtool: " << problem << '\n' << "usage: orgtool " << usage << '\n';
    return kExitUsage;
}

FileResult readDocumentOperand(const std::string& fileName, std::istream& standardInput, CreatedList& list)
{
    // Any name other than "-" is read from the file through a portable path.
    if (fileName != "-")
        return readDocumentFile(portable::pathFromText(fileName), list);
    // Standard input is held to the size of a file; one character more tells
    // that it is larger.
    std::string text;
    // Input is read in chunks of 64 KiB.
    std::vector<char> chunk(std::size_t{64} * 1024);
    // read returns false on the last, partial chunk, but gcount still counts its characters, so
    // the second test appends them. The loop ends when a read yields nothing.
    while (standardInput.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || standardInput.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(standardInput.gcount()));
        // Checked after each chunk, so at most one chunk is held beyond the limit. An input of
        // exactly kMaxDocumentFileSize characters is accepted, and one more gives TooLarge.
        if (text.size() > kMaxDocumentFileSize)
            return FileResult::TooLarge;
    }
    std::istringstream in(std::move(text));
    return list.read(in) ? FileResult::Done : FileResult::Failed;
}

std::string unwritableProblem(const UserText& text)
{
    return "the character " + text.unwritable + " cannot be written in the files' Latin-1";
}

namespace {

void reportReason(std::ostream& err, const std::string& fileName, FileResult result)
{
    // The second line is printed only when the result carries a reason with text.
    if (const std::string reason = fileReasonText(result.reason); !reason.empty())
        err << "orgtool: " << fileName << ": " << reason << '\n';
}

} // namespace

void reportReadFailure(std::ostream& err, const std::string& fileName, FileResult result)
{
    err << readFailureMessage(result) << '\n';
    reportReason(err, fileName, result);
}

void reportSaveFailure(std::ostream& err, const std::string& fileName, FileResult result)
{
    err << saveFailureMessage(result) << '\n';
    reportReason(err, fileName, result);
}

int runOrgtool(const std::vector<std::string>& args, Streams streams)
{
    if (args.empty()) {
        printUsage(streams.err);
        return kExitUsage;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printUsage(streams.out);
        return kExitSuccess;
    }
    if (args[0] == "--version") {
        streams.out << "orgtool " << kVersion << '\n';
        return kExitSuccess;
    }
    // Interrupted saves are reported only when a known subcommand is about to run. Help, --version
    // and unknown commands skip the report.
    for (const Subcommand& c : kSubcommands) {
        if (args[0] != c.name)
            continue;
        // The editor offers these at its start; orgtool tells where they are.
        for (const LeftoverBackup& leftover : leftoverBackups()) {
            streams.err << "orgtool: saving " << portable::pathText(leftover.target)
                        << " was interrupted; its earlier content is kept in " << portable::pathText(leftover.file)
                        << '\n';
        }
        // The subcommand receives the arguments without its own name.
        return c.run({args.begin() + 1, args.end()}, streams);
    }
    streams.err << "orgtool: unknown command '" << args[0] << "'\n";
    printUsage(streams.err);
    return kExitUsage;
}

} // namespace kestrel::cli
