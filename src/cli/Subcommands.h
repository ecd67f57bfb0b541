// The subcommands of orgtool; each takes the arguments after its name.
#pragma once

#include "cli/Orgtool.h"

#include "model/DocumentFile.h"
#include "templates/TextFold.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrel {
class CreatedList;
}

namespace kestrel::cli {

int runBuild(const std::vector<std::string>& args, Streams streams);
int runCat(const std::vector<std::string>& args, Streams streams);
int runCheck(const std::vector<std::string>& args, Streams streams);
int runEdit(const std::vector<std::string>& args, Streams streams);
int runExport(const std::vector<std::string>& args, Streams streams);
int runObx(const std::vector<std::string>& args, Streams streams);
int runTree(const std::vector<std::string>& args, Streams streams);
int runSearch(const std::vector<std::string>& args, Streams streams);
int runShow(const std::vector<std::string>& args, Streams streams);
int runSymbols(const std::vector<std::string>& args, Streams streams);

// Writes "orgtool: <problem>" and the usage line of the subcommand to the
// error stream and returns kExitUsage.
int usageError(Streams streams, const std::string& problem, const std::string& usage);

// Reads the organization file named on the command line into the document as
// the editor's Open does; "-" reads standard input.
FileResult readDocumentOperand(const std::string& fileName, std::istream& standardInput, CreatedList& list);

// The usage problem for a text with a character that the files' Latin-1
// cannot hold (see latin1FromUserText).
std::string unwritableProblem(const UserText& text);

// The editor's messages for a read or a save that did not succeed.
const char* readFailureMessage(FileResult result);
std::string saveFailureMessage(FileResult result);

} // namespace kestrel::cli
