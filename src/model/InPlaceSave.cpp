/*
 * Saves a file in place behind a backup that survives a crash. saveInPlace runs the writer once
 * into CountingBuffer to learn the new size. SaveBackup::make then copies the target's current
 * bytes into a locked backup file and, last, writes a ".target" record naming the target. Only
 * after that is the target rewritten through the same descriptor. On success the backup is
 * discarded; on failure restoreInto copies it back, or the backup stays with its record. Because
 * the record comes last, leftoverBackups removes a copy without a record as unfinished, and it
 * skips copies that are still locked.
 */
#include "model/InPlaceSave.h"

#include "model/DescriptorBuffer.h"

#include "templates/PortableFile.h"
#include "templates/StateFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <string_view>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBackupPrefix = "backup-";
constexpr std::string_view kRecordSuffix = ".target";
// Six digits match the value masked to 24 bits in createBackupFile, for example "backup-0a1b2c",
// 13 characters in all.
constexpr std::size_t kSuffixDigits = 6;

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    std::uint64_t count() const { return count_; }

protected:
    // Returning n reports every byte as taken, so measuring never fails for lack of room; the
    // bytes themselves are dropped.
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        count_ += static_cast<std::uint64_t>(n);
        return n;
    }
    int_type overflow(int_type c) override
    {
        // An eof argument carries no character and is not counted; not_eof turns the return into a
        // success value either way.
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            ++count_;
        return traits_type::not_eof(c);
    }

private:
    std::uint64_t count_ = 0;
};

fs::path recordOf(const fs::path& file)
{
    // The suffix is added to the whole file name, so "backup-0a1b2c" gets the record
    // "backup-0a1b2c.target" in the same folder.
    fs::path record = file;
    record += kRecordSuffix;
    return record;
}

// "backup-" and six lowercase hexadecimal digits, as make() names copies.
bool isBackupName(const std::string& name)
{
    // The length check (7 + 6 = 13) runs first, so the digit test only ever sees exactly six
    // characters.
    if (name.size() != kBackupPrefix.size() + kSuffixDigits || !name.starts_with(kBackupPrefix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kBackupPrefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Copies from one descriptor to the other at the same offsets, from the
// start to the end of the source; the copied length, or -1.
std::int64_t copyContent(int from, int to)
{
    std::array<char, std::size_t{64} * 1024> buffer{};
    std::int64_t offset = 0;
    for (;;) {
        // Reads and writes name their offset, starting at 0 and advancing by what was read; for
        // example, a 150000-byte source reads 65536, 65536 and 18928 bytes, then 0, and returns
        // 150000.
        const ssize_t got = portable::readAt(from, buffer.data(), buffer.size(), offset);
        // An interrupted read is retried at the same offset.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            return offset;
        // Short writes are resumed inside the chunk; a write of zero bytes counts as failure, so
        // the loop cannot spin forever.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = portable::writeAt(to, buffer.data() + done, static_cast<std::size_t>(got - done),
                                                  offset + done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return -1;
            done += put;
        }
        offset += got;
    }
}

bool writeWhole(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t put = portable::write(descriptor, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        // A zero-byte write is treated as an error, which ends the loop instead of retrying
        // forever.
        if (put <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Flushing the folder makes a rename inside it durable, not just the file's own bytes.
bool syncFolder(const fs::path& folder)
{
    const int descriptor = portable::openFolder(folder);
    if (descriptor < 0)
        return false;
    const bool synced = portable::flushFolder(descriptor) == 0;
    portable::close(descriptor);
    return synced;
}

// The record's content: the target's path.
bool writeRecord(const fs::path& file, const fs::path& target)
{
    // The record is written under a ".new" name and renamed into place, so the final record name
    // only ever holds a whole path.
    fs::path partial = recordOf(file);
    partial += ".new";
    const int descriptor = portable::open(partial, portable::kWrite | portable::kCreate | portable::kTruncate, 0600);
    if (descriptor < 0)
        return false;
    bool written = writeWhole(descriptor, portable::pathText(target)) && portable::flush(descriptor) == 0;
    // close comes first in the expression, so the descriptor is closed even when writing or
    // flushing failed.
    written = portable::close(descriptor) == 0 && written;
    if (written && portable::replace(partial, recordOf(file)) == 0 && syncFolder(file.parent_path()))
        return true;
    // Any failure, including a folder flush after the rename, removes both names, so the copy is
    // left without a record and counts as unfinished.
    portable::remove(partial);
    portable::remove(recordOf(file));
    return false;
}

std::optional<fs::path> readRecord(const fs::path& file)
{
    const int descriptor = portable::open(recordOf(file), portable::kRead | portable::kNoFollow);
    if (descriptor < 0)
        return std::nullopt;
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    // A path is at most PATH_MAX bytes; a longer record is not ours.
    while ((got = portable::read(descriptor, buffer.data(), buffer.size())) > 0 && text.size() <= 4096)
        text.append(buffer.data(), static_cast<std::size_t>(got));
    portable::close(descriptor);
    // A read error, an empty record or one over the limit yields no target.
    if (got < 0 || text.empty() || text.size() > 4096)
        return std::nullopt;
    fs::path target = portable::pathFromText(text);
    // A relative path is rejected, so a restore never writes relative to whatever folder the
    // process happens to run in.
    if (!target.is_absolute())
        return std::nullopt;
    return target;
}

// A new copy's name in the folder, created and opened; -1 when none could be.
int createBackupFile(const fs::path& folder, fs::path& file)
{
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // The random value is masked to 24 bits, which prints as exactly six lowercase hexadecimal
        // digits.
        std::snprintf(name, sizeof name, "%s%06x", kBackupPrefix.data(), device() & 0xFFFFFFu);
        file = folder / name;
        const int descriptor =
            portable::open(file, portable::kRead | portable::kWrite | portable::kCreate | portable::kExclusive, 0600);
        // Only a name clash (EEXIST) is retried, up to 100 times; any other open failure returns
        // -1 at once with errno left as it was.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

fs::path inPlaceBackupFolder()
{
    const fs::path state = userStateFolder();
    // An unknown state folder gives an empty path, which make treats as no backup being possible.
    return state.empty() ? fs::path() : state / "backups";
}

SaveBackup::SaveBackup(int descriptor, fs::path file, fs::path target)
    : descriptor_(descriptor), file_(std::move(file)), target_(std::move(target))
{
}

SaveBackup::~SaveBackup()
{
    portable::close(descriptor_);
}

std::unique_ptr<SaveBackup> SaveBackup::make(int descriptor, const fs::path& target, const fs::path& folder)
{
    // Without a folder no backup is made, and saveInPlace then fails before touching the file.
    if (folder.empty())
        return nullptr;
    std::error_code error;
    fs::create_directories(folder, error);
    // Backups hold the user's documents: the folder is the user's alone.
    fs::permissions(folder, fs::perms::owner_all, error);
    if (error)
        return nullptr;
    fs::path file;
    const int copy = createBackupFile(folder, file);
    if (copy < 0)
        return nullptr;
    // The target is stored as an absolute path, which readRecord requires when the record is read
    // back.
    std::unique_ptr<SaveBackup> backup(new SaveBackup(copy, file, fs::absolute(target, error)));
    // A look for left-over backups in another process may take the new copy
    // for the piece of a killed save and remove it before it is locked.
    portable::FileStatus locked;
    // The order is lock, check links, copy, flush, record. A link count of zero means another
    // process's scan removed the copy before the lock was taken, so the save stops rather than
    // back up into a file with no name.
    if (portable::lock(copy, true) != 0 || portable::status(copy, locked) != 0 || locked.links == 0
        || copyContent(descriptor, copy) < 0 || portable::flush(copy) != 0 || !writeRecord(file, backup->target_)) {
        // discard removes whatever names exist; the descriptor is closed when the unique_ptr goes
        // out of scope.
        backup->discard();
        return nullptr;
    }
    return backup;
}

std::unique_ptr<SaveBackup> SaveBackup::open(const fs::path& file, fs::path target)
{
    const int descriptor = portable::open(file, portable::kRead | portable::kNoFollow);
    if (descriptor < 0)
        return nullptr;
    // A refused lock means another process holds the backup. The descriptor is closed here because
    // no object owns it yet.
    if (portable::lock(descriptor, false) != 0) {
        portable::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<SaveBackup>(new SaveBackup(descriptor, file, std::move(target)));
}

bool SaveBackup::restoreInto(int descriptor) const
{
    // The copy is written from offset 0, then the file is cut to the copy's length to drop any
    // longer new content. For example, a 1000-byte backup restored over a 1500-byte file leaves
    // 1000 bytes.
    const std::int64_t length = copyContent(descriptor_, descriptor);
    return length >= 0 && portable::truncate(descriptor, length) == 0 && portable::flush(descriptor) == 0;
}

void SaveBackup::discard()
{
    // The record goes first, so a crash between the two removals leaves a copy without a record,
    // which a later scan removes as unfinished.
    portable::remove(recordOf(file_));
    portable::remove(file_);
}

std::vector<LeftoverBackup> leftoverBackups(const fs::path& folder)
{
    std::vector<LeftoverBackup> found;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // A missing or unreadable folder gives an empty list.
    if (error)
        return found;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = portable::pathText(entry.path().filename());
        if (!isBackupName(name))
            continue;
        const std::optional<fs::path> target = readRecord(entry.path());
        // A missing record still opens the copy, with an empty target, so it can be locked before
        // it is removed; copies held by running saves fail to open and are skipped.
        std::unique_ptr<SaveBackup> backup = SaveBackup::open(entry.path(), target.value_or(fs::path()));
        if (!backup)
            continue;
        // A copy without a record belongs to a save killed before its backup was whole, so its
        // target was not yet touched; the copy and any half-written ".new" record are removed.
        if (!target) {
            fs::path partial = recordOf(entry.path());
            partial += ".new";
            portable::remove(partial);
            backup->discard();
            continue;
        }
        found.push_back({backup->file(), backup->target()});
    }
    // Sorting by file name gives the same order on every run, whatever order the folder listing
    // returns.
    std::sort(found.begin(), found.end(),
              [](const LeftoverBackup& a, const LeftoverBackup& b) { return a.file < b.file; });
    return found;
}

bool restoreLeftoverBackup(const LeftoverBackup& leftover)
{
    std::unique_ptr<SaveBackup> backup = SaveBackup::open(leftover.file, leftover.target);
    if (!backup)
        return false;
    // The target is created when missing, but not truncated on open; restoreInto cuts it to the
    // backup's length.
    const int descriptor = portable::open(leftover.target, portable::kWrite | portable::kCreate, 0666);
    if (descriptor < 0)
        return false;
    const bool restored = backup->restoreInto(descriptor);
    // A failed close or copy keeps the backup, so the restore can be tried again.
    if (portable::close(descriptor) != 0 || !restored)
        return false;
    backup->discard();
    return true;
}

void discardLeftoverBackup(const LeftoverBackup& leftover)
{
    if (std::unique_ptr<SaveBackup> backup = SaveBackup::open(leftover.file, leftover.target))
        backup->discard();
}

FileResult saveInPlace(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                       const fs::path& backupFolder)
{
    // A writer that fails does so before the file is touched.
    CountingBuffer counter;
    std::ostream measure(&counter);
    // A writer that fails here returns Failed before the target is even opened.
    if (!write(measure) || !measure.flush())
        return FileResult::Failed;

    // Read access is needed because make copies the current content from this same descriptor.
    const int descriptor = portable::open(target, portable::kRead | portable::kWrite);
    if (descriptor < 0)
        return {FileResult::CannotOpen, portable::lastError()};
    std::unique_ptr<SaveBackup> backup = SaveBackup::make(descriptor, target, backupFolder);
    // The error is captured right after make, before later calls can overwrite it.
    const std::error_code backupError = backup ? std::error_code() : portable::lastError();
    // Without the space for the new content (a full disk) the file is left
    // as it was. The reservation keeps the file's size; file systems without
    // it find a full disk while writing, and the backup goes back.
    const auto size = static_cast<std::int64_t>(counter.count());
    // Space is reserved only for non-empty content; if the reservation fails, the file is
    // untouched and the fresh backup is simply discarded.
    if (!backup || (size > 0 && portable::reserve(descriptor, size) != 0)) {
        const std::error_code reason = backup ? portable::lastError() : backupError;
        if (backup)
            backup->discard();
        portable::close(descriptor);
        return {FileResult::Failed, reason};
    }

    bool written = false;
    std::error_code reason;
    {
        DescriptorBuffer buffer(descriptor);
        std::ostream out(&buffer);
        written = write(out) && out.flush();
        // The write error is taken from the buffer before the buffer goes out of scope.
        reason = buffer.error();
    }
    // The position after writing marks the end of the new content; truncating there drops the old
    // tail. For example, old content of 2000 bytes replaced by 1200 bytes leaves 1200.
    const std::int64_t end = written ? portable::position(descriptor) : -1;
    written = end >= 0 && portable::truncate(descriptor, end) == 0 && portable::flush(descriptor) == 0;
    // When no write error was recorded but truncating or flushing failed, the error from that call
    // becomes the reason.
    if (!written && !reason && end >= 0)
        reason = portable::lastError();
    if (written) {
        portable::close(descriptor);
        // The backup is removed only after the new content has been flushed.
        backup->discard();
        return FileResult::Done;
    }
    // The backup is written over the partial content through the same still-open descriptor.
    const bool restored = backup->restoreInto(descriptor);
    portable::close(descriptor);
    if (!restored)
        return {FileResult::BackupKept, reason};
    backup->discard();
    return {FileResult::Restored, reason};
}

} // namespace kestrel
