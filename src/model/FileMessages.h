// The one table of what the editor and orgtool say about reading and saving
// files: the message for each result, the editor's box titles, and the
// system's reason in the same words on every system.
#pragma once

#include "model/DocumentFile.h"

#include <string>
#include <system_error>

namespace kestrel {

inline constexpr const char* kUnableToOpenFileText = "Unable to open file";
inline constexpr const char* kErrorReadingFileText = "Error reading file";
inline constexpr const char* kErrorWritingFileText = "Error writing file";
inline constexpr const char* kErrorClosingFileText = "Error closing file";
// A file larger than kMaxDocumentFileSize.
inline constexpr const char* kFileTooLargeText = "File too large (over 256 MB)";
// The folder of a saved file could not be flushed.
inline constexpr const char* kSavedNotFlushedText =
    "The file was saved, but its folder could not be flushed to the disk";
// An in-place save failed after the file had changed: its old content is
// back, or (followed by the backup folder) where it is.
inline constexpr const char* kRestoredMessage = "Error writing file; its earlier content was put back";
inline constexpr const char* kBackupKeptMessage = "Error writing file; its earlier content is kept in ";

// The editor's titles of the boxes of Open, Save and Save As.
inline constexpr const char* kFileReadErrorTitle = "File Read Error";
inline constexpr const char* kFileWriteErrorTitle = "File Write Error";
// The editor's texts for the file given at its start and for Append.
inline constexpr const char* kErrorOpeningFileText = "Error opening file";
inline constexpr const char* kOpenErrorTitle = "Open Error";
inline constexpr const char* kErrorReadingMapFileText = "Error reading map file";
inline constexpr const char* kAppendErrorTitle = "Append Error";

// What reading a file that failed with the result says (empty for Done).
std::string readFailureMessage(FileResult result);
// What saving a file that failed with the result says (empty for Done); an
// in-place save's kept backup is named with its folder.
std::string saveFailureMessage(FileResult result);

// The system's reason for a failure, in the same words on every system for
// the common errors ("Permission denied", "No space left on device", "is a
// directory"), the system's own words for the rest; empty for no error.
std::string fileReasonText(std::error_code reason);

} // namespace kestrel
