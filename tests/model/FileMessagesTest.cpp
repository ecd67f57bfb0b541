#include "model/FileMessages.h"
#include "model/InPlaceSave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace kestrel {
namespace {

// Both front ends show these texts; a read and a save of the same result
// say different things.
TEST(FileMessagesTest, EachResultHasItsReadAndSaveMessage)
{
    struct Case {
        FileStatus status;
        std::string read;
        std::string save;
    };
    const Case cases[] = {
        {FileStatus::Done, "", ""},
        {FileStatus::CannotOpen, "Unable to open file", "Unable to open file"},
        {FileStatus::TooLarge, "File too large (over 256 MB)", "Unable to open file"},
        {FileStatus::Failed, "Error reading file", "Error writing file"},
        {FileStatus::CloseFailed, "Error reading file", "Error closing file"},
        {FileStatus::Restored, "Error reading file", "Error writing file; its earlier content was put back"},
        {FileStatus::BackupKept, "Error reading file",
         "Error writing file; its earlier content is kept in " + inPlaceBackupFolder().string()},
        {FileStatus::SavedNotFlushed, "Error reading file",
         "The file was saved, but its folder could not be flushed to the disk"},
    };
    for (const Case& c : cases) {
        // The reason never changes the message.
        const FileResult result{c.status, std::make_error_code(std::errc::io_error)};
        EXPECT_EQ(readFailureMessage(result), c.read) << static_cast<int>(c.status);
        EXPECT_EQ(saveFailureMessage(result), c.save) << static_cast<int>(c.status);
    }
}

// The common reasons read the same on every system; others in the system's
// own words; no error gives no text.
TEST(FileMessagesTest, ReasonsInTheSameWordsEverywhere)
{
    const std::pair<std::error_code, std::string> cases[] = {
        {std::make_error_code(std::errc::permission_denied), "Permission denied"},
        {std::make_error_code(std::errc::no_space_on_device), "No space left on device"},
        {std::make_error_code(std::errc::is_a_directory), "is a directory"},
        {std::make_error_code(std::errc::no_such_file_or_directory), "No such file or directory"},
        {std::make_error_code(std::errc::read_only_file_system), "Read-only file system"},
        {std::make_error_code(std::errc::file_too_large), "File too large"},
#ifndef _WIN32
        // An error number of the system is the same error (on Windows the
        // system's numbers are its own, mapped by the file layer).
        {std::error_code(EACCES, std::system_category()), "Permission denied"},
#endif
        {std::make_error_code(std::errc::connection_refused),
         std::make_error_code(std::errc::connection_refused).message()},
        {std::error_code(), ""},
    };
    for (const auto& [reason, text] : cases)
        EXPECT_EQ(fileReasonText(reason), text) << reason.message();
}

} // namespace
} // namespace kestrel
