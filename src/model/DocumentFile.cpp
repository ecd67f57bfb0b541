#include "model/DocumentFile.h"

#include "model/CreatedList.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// An output buffer over a file descriptor that reports every failed write:
// a full disk shows as a failed stream, not only when the file is closed.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor), buffer_(std::size_t{64} * 1024)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        const char* next = pbase();
        const char* const end = pptr();
        while (!failed_ && next != end) {
            const ssize_t count = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
            if (count > 0)
                next += count;
            else if (count < 0 && errno == EINTR)
                continue;
            else
                failed_ = true;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return !failed_;
    }

    int descriptor_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

// A name beside the target that no file has yet, created and opened for
// writing; -1 with errno set when the folder takes no new file.
int createTemporary(const fs::path& target, mode_t mode, fs::path& temporary)
{
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".saving-%06x", device() & 0xFFFFFFu);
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

FileResult saveFileWith(const fs::path& file, const std::function<bool(std::ostream&)>& write)
{
    fs::path target = file;
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::weakly_canonical(target, error);
        if (!error)
            target = std::move(resolved);
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && (S_ISDIR(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))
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
