#include "model/DocumentFile.h"

#include "model/CreatedList.h"
#include "model/DescriptorBuffer.h"
#include "model/DocumentChange.h"
#include "model/InPlaceSave.h"
#include "model/SaveSystemCalls.h"

#include "templates/PortableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryInfix = ".saving-";
constexpr std::size_t kTemporaryDigits = 6;

// The file a save writes: a link is followed to the file it points to.
fs::path resolvedTarget(const fs::path& file)
{
    std::error_code error;
    if (fs::is_symlink(file, error)) {
        fs::path resolved = fs::weakly_canonical(file, error);
        if (!error)
            return resolved;
    }
    return file;
}

// An input buffer over a file descriptor that hands out at most `limit`
// bytes and notes whether the file had more.
class DescriptorReader : public std::streambuf {
public:
    DescriptorReader(int descriptor, std::uintmax_t limit)
        : descriptor_(descriptor), left_(limit), buffer_(std::size_t{64} * 1024)
    {
        setg(buffer_.data(), buffer_.data(), buffer_.data());
    }

    bool overLimit() const { return overLimit_; }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        // One byte beyond the limit tells a file that is too large.
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(buffer_.size(), left_ + 1));
        ssize_t count = -1;
        do
            count = portable::read(descriptor_, buffer_.data(), wanted);
        while (count < 0 && errno == EINTR);
        if (count <= 0)
            return traits_type::eof();
        if (static_cast<std::uintmax_t>(count) > left_) {
            overLimit_ = true;
            return traits_type::eof();
        }
        left_ -= static_cast<std::uintmax_t>(count);
        setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    int descriptor_;
    std::uintmax_t left_;
    std::vector<char> buffer_;
    bool overLimit_ = false;
};

// A name beside the target that no file has yet, created and opened for
// writing; -1 with errno set when the folder takes no new file.
int createTemporary(const fs::path& target, unsigned mode, fs::path& temporary)
{
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%s%06x", kTemporaryInfix, device() & 0xFFFFFFu);
        temporary = target;
        temporary += suffix;
        const int descriptor = portable::open(temporary, portable::kWrite | portable::kCreate | portable::kExclusive,
                                              mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Writes the content, flushes it to the disk and closes the file.
FileResult writeAndClose(int descriptor, const std::function<bool(std::ostream&)>& write)
{
    FileResult result = FileResult::Done;
    {
        DescriptorBuffer buffer(descriptor);
        std::ostream out(&buffer);
        // A writer may fail without a failed write (a text it cannot write).
        if (!write(out) || !out.flush())
            result = {FileResult::Failed, buffer.error()};
    }
    // Devices that cannot be synchronised say so with EINVAL; for them the
    // written content is as far as it goes.
    if (result == FileResult::Done && saveSystemCalls().fsync(descriptor) != 0 && errno != EINVAL)
        result = {FileResult::CloseFailed, portable::lastError()};
    if (saveSystemCalls().close(descriptor) != 0 && result == FileResult::Done)
        result = {FileResult::CloseFailed, portable::lastError()};
    return result;
}

// Flushes the folder's entries to the disk, so that the name a save has just
// given its file survives a crash. File systems that cannot flush a folder
// say so with EINVAL; for them the rename is as far as it goes.
FileResult flushFolder(const fs::path& file)
{
    fs::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    const int descriptor = portable::openFolder(folder);
    if (descriptor < 0)
        return {FileResult::SavedNotFlushed, portable::lastError()};
    FileResult result = FileResult::Done;
    if (saveSystemCalls().fsyncFolder(descriptor) != 0 && errno != EINVAL)
        result = {FileResult::SavedNotFlushed, portable::lastError()};
    portable::close(descriptor);
    return result;
}

} // namespace

SaveSystemCalls& saveSystemCalls()
{
    static SaveSystemCalls calls{portable::write, portable::flush, portable::close, portable::replace,
                                 portable::flushFolder};
    return calls;
}

FileResult readFileWith(const fs::path& file, const std::function<bool(std::istream&)>& read)
{
    // Only a regular file is read: a named pipe would wait for a writer
    // (opening without waiting, then refused), a device may never end.
    const int descriptor = portable::open(file, portable::kRead | portable::kNoWait);
    if (descriptor < 0)
        return {FileResult::CannotOpen, portable::lastError()};
    portable::FileStatus status;
    FileResult result = FileResult::CannotOpen;
    if (portable::status(descriptor, status) != 0) {
        result.reason = portable::lastError();
    } else if (status.folder) {
        result.reason = std::make_error_code(std::errc::is_a_directory);
    } else if (status.regular) {
        if (status.size > kMaxDocumentFileSize) {
            result = FileResult::TooLarge;
        } else {
            DescriptorReader buffer(descriptor, kMaxDocumentFileSize);
            std::istream in(&buffer);
            const bool complete = read(in);
            // A file that grew past the limit while it was read.
            result = buffer.overLimit() ? FileResult::TooLarge : complete ? FileResult::Done : FileResult::Failed;
        }
    }
    portable::close(descriptor);
    return result;
}

void removeStaleSaveFiles(const fs::path& file, fs::file_time_type before)
{
    const fs::path target = resolvedTarget(file);
    const std::string prefix = portable::pathText(target.filename()) + kTemporaryInfix;
    std::error_code error;
    fs::directory_iterator entries(target.has_parent_path() ? target.parent_path() : fs::path("."), error);
    if (error)
        return;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = portable::pathText(entry.path().filename());
        if (name.size() != prefix.size() + kTemporaryDigits || !name.starts_with(prefix)
            || !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            continue;
        // Links and anything else that is no plain file are not ours.
        if (!entry.is_regular_file(error) || entry.is_symlink(error) || entry.last_write_time(error) >= before || error)
            continue;
        portable::remove(entry.path());
    }
}

FileResult saveFileWith(const fs::path& file, const std::function<bool(std::ostream&)>& write)
{
    const fs::file_time_type started = fs::file_time_type::clock::now();
    const fs::path target = resolvedTarget(file);
    removeStaleSaveFiles(target, started);
    portable::FileStatus existing;
    const bool exists = portable::status(target, existing) == 0;
    // Asked with the rights the writes will have (the effective ones).
    if (exists && existing.folder)
        return {FileResult::CannotOpen, std::make_error_code(std::errc::is_a_directory)};
    if (exists && !portable::mayWrite(target)) {
        const std::error_code reason = portable::lastError();
        return {FileResult::CannotOpen, reason ? reason : std::make_error_code(std::errc::permission_denied)};
    }

    // Devices are written in place: renaming over them would replace them.
    if (!exists || existing.regular) {
        fs::path temporary;
        // An existing file's permissions go to the new file; a new file gets
        // what the process's file mode mask allows.
        const int descriptor = createTemporary(target, exists ? 0600 : 0666, temporary);
        if (descriptor >= 0) {
            if (exists)
                portable::setMode(descriptor, existing.mode);
            FileResult result = writeAndClose(descriptor, write);
            if (result == FileResult::Done && saveSystemCalls().rename(temporary, target) != 0)
                result = {FileResult::CloseFailed, portable::lastError()};
            if (result != FileResult::Done) {
                portable::remove(temporary);
                return result;
            }
            return flushFolder(target);
        }
        // A folder that takes no new file (read-only, or the user may not
        // create files there) still lets a writable file be written again.
        if (!exists || (errno != EACCES && errno != EPERM))
            return {FileResult::CannotOpen, portable::lastError()};
    }
    if (existing.regular)
        return saveInPlace(target, write);
    const int descriptor = portable::open(target, portable::kWrite | portable::kTruncate);
    if (descriptor < 0)
        return {FileResult::CannotOpen, portable::lastError()};
    return writeAndClose(descriptor, write);
}

FileResult readDocumentFile(const fs::path& file, CreatedList& document)
{
    return readFileWith(file, [&document](std::istream& in) { return static_cast<bool>(document.read(in)); });
}

FileResult appendDocumentFile(const fs::path& file, CreatedList& document,
                              const std::function<void(std::unique_ptr<DocumentChange> change)>& perform)
{
    CreatedList appended;
    const FileResult result = readDocumentFile(file, appended);
    if (result != FileResult::Done)
        return result;
    // Taken from the back, so that no item moves in the list on the way out.
    std::vector<std::unique_ptr<CreatedUnit>> items;
    items.reserve(appended.items().size());
    while (!appended.items().empty())
        items.push_back(appended.takeItem(appended.items().size() - 1));
    std::reverse(items.begin(), items.end());
    std::unique_ptr<DocumentChange> change = makeInsert(TreePlace{nullptr, document.items().size()}, std::move(items),
                                                        "Append");
    if (perform)
        perform(std::move(change));
    else
        change->apply(document, nullptr);
    return FileResult::Done;
}

FileResult saveDocumentFile(const CreatedList& document, const fs::path& file)
{
    return saveFileWith(file, [&document](std::ostream& out) { return document.write(out).good(); });
}

} // namespace kestrel
