// Saving a document file in place, for a writable file in a folder that
// takes no new file: the old content is copied to a backup in the user's
// state folder first and stays there until the new content is whole on the
// disk, so that a failed save puts it back and a killed one leaves it for the
// next start.
#pragma once

#include "model/DocumentFile.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace kestrel {

// "backups" in the user's state folder; empty when that is not known.
std::filesystem::path inPlaceBackupFolder();

// A copy of a file's content, taken before the file is written in place: the
// copy "backup-XXXXXX" and, beside it, "backup-XXXXXX.target" with the path
// of the file it belongs to. The record is written last, so a backup with a
// record is whole. The copy is locked while the object lives, so that a
// look for left-over backups passes over the backups of running saves.
class SaveBackup {
public:
    // Copies what the file open on the descriptor holds into a new backup in
    // the folder (created when missing, for the user only), flushed to the
    // disk. Nothing, and nothing left behind, when that failed.
    static std::unique_ptr<SaveBackup> make(int descriptor, const std::filesystem::path& target,
                                            const std::filesystem::path& folder = inPlaceBackupFolder());
    // An existing backup, locked; nothing when it is locked by a running save
    // or cannot be opened.
    static std::unique_ptr<SaveBackup> open(const std::filesystem::path& file, std::filesystem::path target);

    // Lets go of the lock; the backup stays unless it was discarded.
    ~SaveBackup();
    SaveBackup(const SaveBackup&) = delete;
    SaveBackup& operator=(const SaveBackup&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& target() const { return target_; }

    // Writes the copy back over the file open on the descriptor, from its
    // start, cuts the file to the copy's length and flushes it to the disk.
    bool restoreInto(int descriptor) const;
    // Removes the record, then the copy.
    void discard();

private:
    SaveBackup(int descriptor, std::filesystem::path file, std::filesystem::path target);

    int descriptor_;
    std::filesystem::path file_;
    std::filesystem::path target_;
};

// A backup that a killed in-place save left: the copy and its target.
struct LeftoverBackup {
    std::filesystem::path file;
    std::filesystem::path target;
};

// The whole backups in the folder that no running save holds, by name. The
// pieces of saves killed before their backup was whole (their file was not
// yet touched) are removed on the way.
std::vector<LeftoverBackup> leftoverBackups(const std::filesystem::path& folder = inPlaceBackupFolder());
// Writes the backup over its target (created when missing) and removes it;
// false, with the backup kept, when that failed.
bool restoreLeftoverBackup(const LeftoverBackup& leftover);
// Removes the backup.
void discardLeftoverBackup(const LeftoverBackup& leftover);

// The in-place save of saveFileWith. `write` runs twice: once to measure the
// new content, whose size is then reserved on the disk where the file system
// offers that, and once into the file. A failure before the file changed
// leaves it as it was (CannotOpen, Failed); one after it puts the backup back
// (Restored) or, when even that failed, leaves the backup (BackupKept).
FileResult saveInPlace(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                       const std::filesystem::path& backupFolder = inPlaceBackupFolder());

} // namespace kestrel
