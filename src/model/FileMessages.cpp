/*
 * Turns a FileResult into the message the editor and orgtool show, with one mapping for reading
 * and another for saving, and turns a system error code into a reason text. For a read, all the
 * save-only results fold into the generic read error. The reason text first looks the code up in a
 * fixed table, so that common errors read the same on every system, and falls back to the system's
 * own message.
 */
#include "model/FileMessages.h"

#include "model/InPlaceSave.h"
#include "templates/PortableFile.h"

namespace kestrel {

std::string readFailureMessage(FileResult result)
{
    // Done leaves the switch and yields the empty string returned below.
    switch (result) {
    case FileResult::CannotOpen: return kUnableToOpenFileText;
    case FileResult::TooLarge: return kFileTooLargeText;
    case FileResult::Failed:
    case FileResult::CloseFailed:
    case FileResult::Restored:
    case FileResult::BackupKept:
    case FileResult::SavedNotFlushed: return kErrorReadingFileText;
    case FileResult::Done: break;
    }
    return {};
}

std::string saveFailureMessage(FileResult result)
{
    switch (result) {
    case FileResult::CannotOpen:
    // For a save, a file too large to handle is reported the same way as one that cannot be
    // opened.
    case FileResult::TooLarge: return kUnableToOpenFileText;
    case FileResult::Failed: return kErrorWritingFileText;
    case FileResult::CloseFailed: return kErrorClosingFileText;
    case FileResult::Restored: return kRestoredMessage;
    // The folder's path text follows the message's closing "in ", so the user can find the kept
    // copy.
    case FileResult::BackupKept: return kBackupKeptMessage + portable::pathText(inPlaceBackupFolder());
    case FileResult::SavedNotFlushed: return kSavedNotFlushedText;
    case FileResult::Done: break;
    }
    return {};
}

namespace {

struct Reason {
    std::errc error;
    const char* text;
};

// The words of the C library most systems share; another system's library
// words some of them differently, and a Windows error arrives as one of these.
constexpr Reason kReasons[] = {
    {std::errc::permission_denied, "Permission denied"},
    {std::errc::operation_not_permitted, "Operation not permitted"},
    {std::errc::no_space_on_device, "No space left on device"},
    {std::errc::is_a_directory, "is a directory"},
    {std::errc::not_a_directory, "Not a directory"},
    {std::errc::no_such_file_or_directory, "No such file or directory"},
    {std::errc::read_only_file_system, "Read-only file system"},
    {std::errc::file_too_large, "File too large"},
    {std::errc::filename_too_long, "File name too long"},
    {std::errc::too_many_files_open, "Too many open files"},
    {std::errc::too_many_symbolic_link_levels, "Too many levels of symbolic links"},
    {std::errc::io_error, "Input/output error"},
    {std::errc::device_or_resource_busy, "Device or resource busy"},
    {std::errc::text_file_busy, "Text file busy"},
    {std::errc::cross_device_link, "Invalid cross-device link"},
    {std::errc::file_exists, "File exists"},
};

} // namespace

std::string fileReasonText(std::error_code reason)
{
    // A zero error code means no failure and gives empty text.
    if (!reason)
        return {};
    // Comparing an error_code with a std::errc goes through the code's category equivalence, so a
    // system-category code matches its portable errc entry; the first match wins.
    for (const Reason& known : kReasons) {
        if (reason == known.error)
            return known.text;
    }
    return reason.message();
}

} // namespace kestrel
