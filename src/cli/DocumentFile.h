// Opening and saving organization files for the document subcommands.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace kestrel {
class CreatedList;
}

namespace kestrel::cli {

enum class DocumentRead {
    Read,
    CannotOpen, // nothing was read
    Failed,     // the document holds what was read before the broken record
};

// Reads the organization file into the document as the editor's Open does;
// "-" reads standard input.
DocumentRead readDocumentFile(const std::string& fileName, std::istream& standardInput, CreatedList& list);

// The editor's message for a read that did not succeed: "Unable to open file"
// or "Error reading file".
const char* readFailureMessage(DocumentRead result);

// Saves the document under the file name. The file is written under a
// temporary name first and then put in place, so that a failed save leaves an
// existing file as it was. Returns the editor's message when saving fails.
std::optional<std::string> saveDocumentFile(const CreatedList& list, const std::string& fileName);

} // namespace kestrel::cli
