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

// Writes the message for a read or a save of the file that did not succeed
// (model/FileMessages) to the error stream and, when the system gave a
// reason, "orgtool: FILE: reason" on the next line.
void reportReadFailure(std::ostream& err, const std::string& fileName, FileResult result);
void reportSaveFailure(std::ostream& err, const std::string& fileName, FileResult result);

} // namespace kestrel::cli
