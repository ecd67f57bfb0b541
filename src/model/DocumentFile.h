// Organization files on disk: reading a file into a document, appending one
// to a document, and saving a document so that a failed save loses nothing.
// The editor and orgtool both go through these functions and say what
// model/FileMessages gives for the results.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <system_error>

namespace kestrel {

class CreatedList;
class DocumentChange;

enum class FileStatus {
    Done,
    // The file could not be opened, or is a folder: nothing was read, or
    // nothing was written and an existing file is as it was. Reading: also
    // anything but a regular file (a named pipe, a device).
    CannotOpen,
    // Reading: the file is larger than kMaxDocumentFileSize; nothing of it
    // is used.
    TooLarge,
    // Reading: a record could not be read. Saving: the content could not be
    // written; an existing file is as it was (unless it was written directly,
    // see saveFileWith).
    Failed,
    // Saving: the content was written, but could not be flushed to the disk
    // or put in the file's place; an existing file is as it was.
    CloseFailed,
    // Saving in place: writing failed after the file had changed, and its
    // old content was put back from the backup, so it is as it was.
    Restored,
    // Saving in place: writing failed after the file had changed, and its
    // old content could not be put back: it stays in the backup folder
    // (inPlaceBackupFolder), which the next start offers to restore.
    BackupKept,
    // Saving: the new file is complete and in its place, but the folder
    // could not be flushed to the disk, so a crash right now could still
    // bring back the old file. Reported, yet the save is done.
    SavedNotFlushed,
};

// What a file operation came to and, when the system refused a step, why:
// the system's error (a std::errc value of the generic category), empty when
// the system reported nothing (a broken record, a file too large). It reads
// as its status, so `result == FileResult::Done` and `switch (result)` work.
struct FileResult {
    using enum FileStatus;

    // A bare status is a result without a reason.
    FileResult(FileStatus outcome = FileStatus::Done, std::error_code why = {}) : status(outcome), reason(why) {}
    operator FileStatus() const { return status; }

    FileStatus status;
    std::error_code reason;
};

// The largest organization file that is read (as for a template file): more
// than a document of five million items takes (about 40 bytes a line), far
// beyond what anyone builds, and small enough that even a file of the
// shortest lines gives items that fit in memory (about 1.5 GB).
inline constexpr std::uintmax_t kMaxDocumentFileSize = std::uintmax_t{1} << 28;

// Opens the file, when it is a regular file of at most kMaxDocumentFileSize
// bytes, and hands it to `read`, which returns false when the content is
// broken. Opening never waits (a named pipe is refused at once).
FileResult readFileWith(const std::filesystem::path& file, const std::function<bool(std::istream&)>& read);

// Saves what `write` writes (it returns false when it could not write
// everything) under the file name, all or nothing: the content goes to a new
// file beside the target, which is flushed to the disk and then renamed over
// the target; then the folder is flushed, so the new name is on the disk too.
// On any failure before the rename the new file is removed and an existing
// target is untouched. A saved file keeps the permissions of the file it replaces; a
// link is followed, so the file it points to is replaced and the link stays.
//
// A target that exists but is not writable is refused (CannotOpen). Where the
// folder cannot take the new file but the target is a writable file, it is
// written in place behind a backup of its old content (saveInPlace). Targets
// that are no regular files (devices) are written directly; a failure then
// leaves them incomplete.
//
// Before it writes, a save removes the temporary files that earlier saves of
// the same target left when they were killed (removeStaleSaveFiles).
FileResult saveFileWith(const std::filesystem::path& file, const std::function<bool(std::ostream&)>& write);

// Removes the temporary files "TARGET.saving-XXXXXX" (six lowercase
// hexadecimal digits, exactly as a save names them) beside the target, or
// beside the file a link points to, that are regular files last changed
// before `before`. Nothing else is touched.
void removeStaleSaveFiles(const std::filesystem::path& file, std::filesystem::file_time_type before);

// Replaces the document's content with the organization file's. On Failed the
// document holds what was read before the broken record; on CannotOpen it is
// unchanged.
FileResult readDocumentFile(const std::filesystem::path& file, CreatedList& document);

// Appends the file's top-level items to the document, all or nothing: only a
// file read completely changes the document. The change is one insert named
// "Append" at the end of the top level (makeInsert), which gives the items
// the document's next serial numbers (the file's date and next serial number
// are not used); it goes to `perform` (the editor's undo stack) when one is
// given, else it is applied at once.
FileResult appendDocumentFile(const std::filesystem::path& file, CreatedList& document,
                              const std::function<void(std::unique_ptr<DocumentChange> change)>& perform = {});

// Saves the document as saveFileWith saves.
FileResult saveDocumentFile(const CreatedList& document, const std::filesystem::path& file);

} // namespace kestrel
