#include "model/DocumentFile.h"

#include "model/CreatedList.h"
#include "model/DescriptorBuffer.h"
#include "model/InPlaceSave.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A name beside the target that no file has yet, created and opened for
// writing; -1 with errno set when the folder takes no new file.
int createTemporary(const fs::path& target, mode_t mode, fs::path& temporary)
{
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%s%06x", kTemporaryInfix, device() & 0xFFFFFFu);
        temporary = target;
        temporary += suffix;
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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
        if (!write(out) || !out.flush())
            result = FileResult::Failed;
    }
    // Devices that cannot be synchronised say so with EINVAL; for them the
    // written content is as far as it goes.
    if (result == FileResult::Done && ::fsync(descriptor) != 0 && errno != EINVAL)
        result = FileResult::CloseFailed;
    if (::close(descriptor) != 0 && result == FileResult::Done)
        result = FileResult::CloseFailed;
    return result;
}

} // namespace

FileResult readFileWith(const fs::path& file, const std::function<bool(std::istream&)>& read)
{
    std::error_code error;
    if (fs::is_directory(file, error))
        return FileResult::CannotOpen;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open())
        return FileResult::CannotOpen;
    return read(in) ? FileResult::Done : FileResult::Failed;
}

void removeStaleSaveFiles(const fs::path& file, fs::file_time_type before)
{
    const fs::path target = resolvedTarget(file);
    const std::string prefix = target.filename().string() + kTemporaryInfix;
    std::error_code error;
    fs::directory_iterator entries(target.has_parent_path() ? target.parent_path() : fs::path("."), error);
    if (error)
        return;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + kTemporaryDigits || !name.starts_with(prefix)
            || !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            continue;
        // Links and anything else that is no plain file are not ours.
        if (!entry.is_regular_file(error) || entry.is_symlink(error) || entry.last_write_time(error) >= before || error)
            continue;
        ::unlink(entry.path().c_str());
    }
}

FileResult saveFileWith(const fs::path& file, const std::function<bool(std::ostream&)>& write)
{
    const fs::file_time_type started = fs::file_time_type::clock::now();
    const fs::path target = resolvedTarget(file);
    removeStaleSaveFiles(target, started);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Asked with the rights the writes will have (the effective ones).
    if (exists && (S_ISDIR(existing.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return FileResult::CannotOpen;

    // Devices are written in place: renaming over them would replace them.
    if (!exists || S_ISREG(existing.st_mode)) {
        fs::path temporary;
        // An existing file's permissions go to the new file; a new file gets
        // what the process's file mode mask allows.
        const int descriptor = createTemporary(target, exists ? S_IRUSR | S_IWUSR : 0666, temporary);
        if (descriptor >= 0) {
            if (exists)
                ::fchmod(descriptor, existing.st_mode & 07777);
            FileResult result = writeAndClose(descriptor, write);
            if (result == FileResult::Done && ::rename(temporary.c_str(), target.c_str()) != 0)
                result = FileResult::CloseFailed;
            if (result != FileResult::Done)
                ::unlink(temporary.c_str());
            return result;
        }
        // A folder that takes no new file (read-only, or the user may not
        // create files there) still lets a writable file be written again.
        if (!exists || (errno != EACCES && errno != EPERM))
            return FileResult::CannotOpen;
    }
    if (S_ISREG(existing.st_mode))
        return saveInPlace(target, write);
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        return FileResult::CannotOpen;
    return writeAndClose(descriptor, write);
}

FileResult readDocumentFile(const fs::path& file, CreatedList& document)
{
    return readFileWith(file, [&document](std::istream& in) { return static_cast<bool>(document.read(in)); });
}

FileResult appendDocumentFile(const fs::path& file, CreatedList& document,
                              const std::function<void(const std::function<void()>& change)>& around)
{
    CreatedList appended;
    const FileResult result = readDocumentFile(file, appended);
    if (result != FileResult::Done)
        return result;
    const auto change = [&document, &appended] { document.appendAll(appended); };
    if (around)
        around(change);
    else
        change();
    return FileResult::Done;
}

FileResult saveDocumentFile(const CreatedList& document, const fs::path& file)
{
    return saveFileWith(file, [&document](std::ostream& out) { return document.write(out).good(); });
}

} // namespace kestrel
