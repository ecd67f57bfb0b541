/*
 * Implements the portable calls on POSIX, each by one system call whose return value and errno
 * pass through unchanged, so lastError() can read errno right after a failure. Flag sets are
 * translated into the system's flags, and the status calls copy a struct stat into FileStatus.
 */
#include "templates/PortableFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel::portable {

namespace {

FileStatus statusOf(const struct stat& s)
{
    FileStatus result;
    result.regular = S_ISREG(s.st_mode);
    result.folder = S_ISDIR(s.st_mode);
    result.size = static_cast<std::uintmax_t>(s.st_size);
    result.links = static_cast<std::uintmax_t>(s.st_nlink);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so
    // 0100644 becomes 0644.
    result.mode = static_cast<unsigned>(s.st_mode & 07777);
    return result;
}

} // namespace

int open(const std::filesystem::path& file, unsigned flags, unsigned mode)
{
    // Close-on-exec is always set, so child processes never inherit the descriptor.
    int system = O_CLOEXEC;
    // kRead alone, or neither flag, opens the file read-only.
    if ((flags & kRead) != 0 && (flags & kWrite) != 0)
        system |= O_RDWR;
    else if ((flags & kWrite) != 0)
        system |= O_WRONLY;
    else
        system |= O_RDONLY;
    if ((flags & kCreate) != 0)
        system |= O_CREAT;
    if ((flags & kExclusive) != 0)
        system |= O_EXCL;
    if ((flags & kTruncate) != 0)
        system |= O_TRUNC;
    if ((flags & kNoFollow) != 0)
        system |= O_NOFOLLOW;
    // O_NONBLOCK keeps the open of a named pipe from waiting for its other end.
    if ((flags & kNoWait) != 0)
        system |= O_NONBLOCK;
    // The mode applies only when a file is created, and the process umask still narrows it.
    return ::open(file.c_str(), system, static_cast<mode_t>(mode));
}

int openFolder(const std::filesystem::path& folder)
{
    // O_DIRECTORY makes a path that is not a folder fail with ENOTDIR.
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int close(int descriptor)
{
    return ::close(descriptor);
}

ssize_t read(int descriptor, void* data, std::size_t size)
{
    return ::read(descriptor, data, size);
}

ssize_t write(int descriptor, const void* data, std::size_t size)
{
    return ::write(descriptor, data, size);
}

ssize_t readAt(int descriptor, void* data, std::size_t size, std::int64_t offset)
{
    return ::pread(descriptor, data, size, static_cast<off_t>(offset));
}

ssize_t writeAt(int descriptor, const void* data, std::size_t size, std::int64_t offset)
{
    return ::pwrite(descriptor, data, size, static_cast<off_t>(offset));
}

std::int64_t position(int descriptor)
{
    return ::lseek(descriptor, 0, SEEK_CUR);
}

int truncate(int descriptor, std::int64_t length)
{
    return ::ftruncate(descriptor, static_cast<off_t>(length));
}

int flush(int descriptor)
{
    return ::fsync(descriptor);
}

int flushFolder(int descriptor)
{
    return ::fsync(descriptor);
}

int reserve(int descriptor, std::int64_t size)
{
#ifdef FALLOC_FL_KEEP_SIZE
    // FALLOC_FL_KEEP_SIZE reserves blocks without changing the length. File systems without the
    // call count as success, while other errors such as ENOSPC return -1 with errno set.
    if (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS)
        return -1;
#else
    (void)descriptor;
    (void)size;
#endif
    return 0;
}

int lock(int descriptor, bool wait)
{
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK.
    return ::flock(descriptor, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
}

int status(int descriptor, FileStatus& result)
{
    struct stat s {};
    if (::fstat(descriptor, &s) != 0)
        return -1;
    result = statusOf(s);
    return 0;
}

int status(const std::filesystem::path& file, FileStatus& result)
{
    struct stat s {};
    if (::stat(file.c_str(), &s) != 0)
        return -1;
    result = statusOf(s);
    return 0;
}

int setMode(int descriptor, unsigned mode)
{
    return ::fchmod(descriptor, static_cast<mode_t>(mode));
}

bool mayWrite(const std::filesystem::path& path)
{
    // AT_EACCESS checks with the effective ids, which are the ones a write will use.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

int replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // rename replaces the target in one step, but only within one file system; otherwise it fails
    // with EXDEV.
    return ::rename(from.c_str(), to.c_str());
}

int remove(const std::filesystem::path& file)
{
    return ::unlink(file.c_str());
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::string pathText(const std::filesystem::path& path)
{
    return path.native();
}

std::filesystem::path pathFromText(const std::string& text)
{
    return {text};
}

} // namespace kestrel::portable
