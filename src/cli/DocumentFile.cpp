/*
 * Reads and saves organization documents for the command-line subcommands. A read takes either
 * standard input, when the name is "-", or the named file opened in binary mode, and hands the
 * stream to the list's own read; a directory counts as a file that cannot be opened. A save writes
 * the whole document to the target name with ".saving" appended, then renames it over the target,
 * and it removes that temporary file on every failure after the file was opened.
 */
#include "DocumentFile.h"

#include "model/CreatedList.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace kestrel::cli {

DocumentRead readDocumentFile(const std::string& fileName, std::istream& standardInput, CreatedList& list)
{
    if (fileName == "-") {
        // Standard input is read to its end into a string first, so the list parses a complete
        // in-memory stream.
        std::istringstream in(std::string(std::istreambuf_iterator<char>(standardInput), {}));
        return list.read(in).good() ? DocumentRead::Read : DocumentRead::Failed;
    }
    std::error_code error;
    // The error_code form does not throw. When the check itself fails, for example on a missing
    // file, it returns false and the open below reports the failure.
    if (std::filesystem::is_directory(fileName, error))
        return DocumentRead::CannotOpen;
    std::ifstream in(fileName, std::ios::binary);
    if (!in.is_open())
        return DocumentRead::CannotOpen;
    return list.read(in).good() ? DocumentRead::Read : DocumentRead::Failed;
}

const char* readFailureMessage(DocumentRead result)
{
    switch (result) {
    case DocumentRead::CannotOpen:
        return "Unable to open file";
    case DocumentRead::Failed:
        return "Error reading file";
    case DocumentRead::Read:
        break;
    }
    return "";
}

std::optional<std::string> saveDocumentFile(const CreatedList& list, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    std::error_code error;
    // A directory would pass the temporary-file write and fail only at the rename, so it is
    // refused before anything is written.
    if (fs::is_directory(target, error))
        return "Unable to open file";
    fs::path temporary = target;
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            return "Unable to open file";
        if (!list.write(out).good()) {
            out.close();
            fs::remove(temporary, error);
            return "Error writing file";
        }
        out.close();
        // Closing flushes the buffer, and a failed flush sets failbit, so errors the write did not
        // report show up here.
        if (out.fail()) {
            fs::remove(temporary, error);
            return "Error closing file";
        }
    }
    // The rename comes only after a complete, closed write, so the target is replaced by a
    // finished file or not at all.
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return "Error closing file";
    }
    return std::nullopt;
}

} // namespace kestrel::cli
