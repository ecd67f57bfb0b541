#include "templates/PortableFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>

#include "templates/WindowsApi.h"

#include <fcntl.h>
#include <io.h>

namespace kestrel::portable {

namespace {

// The system's error numbers as the std::errc values the POSIX calls give.
int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_SUPPORTED: return ENOTSUP;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return EINVAL;
    default: return EIO;
    }
}

int failWith(DWORD error)
{
    errno = errnoOf(error);
    return -1;
}

HANDLE handleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)); // NOLINT(performance-no-int-to-ptr)
}

// Wraps a system handle in a descriptor of the C library, which owns it from
// then on.
int descriptorOf(HANDLE handle, int flags)
{
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        errno = EMFILE;
    }
    return descriptor;
}

// The lock covers one byte far past any end of file: Windows' locks keep
// others from the locked bytes, and the file's own bytes must stay readable.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

} // namespace

int open(const std::filesystem::path& file, unsigned flags, unsigned /*mode*/)
{
    DWORD access = 0;
    if ((flags & kRead) != 0 || (flags & kWrite) == 0)
        access |= GENERIC_READ;
    if ((flags & kWrite) != 0)
        access |= GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    if ((flags & kCreate) != 0 && (flags & kExclusive) != 0)
        disposition = CREATE_NEW;
    else if ((flags & kCreate) != 0 && (flags & kTruncate) != 0)
        disposition = CREATE_ALWAYS;
    else if ((flags & kCreate) != 0)
        disposition = OPEN_ALWAYS;
    else if ((flags & kTruncate) != 0)
        disposition = TRUNCATE_EXISTING;
    // Shared for deleting too, so that a file may lose its name while open,
    // as on POSIX (a backup's discard, a stale temporary file).
    // Not following a link: the link itself is opened, and refused.
    const DWORD linkFlag = (flags & kNoFollow) != 0 ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    const HANDLE handle = ::CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, disposition, FILE_ATTRIBUTE_NORMAL | linkFlag, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder is refused with "access denied"; POSIX names it.
        const DWORD attributes = error == ERROR_ACCESS_DENIED ? ::GetFileAttributesW(file.c_str()) : 0;
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            errno = EISDIR;
            return -1;
        }
        return failWith(error);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (linkFlag != 0 && ::GetFileInformationByHandle(handle, &information)
        && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        ::CloseHandle(handle);
        errno = ELOOP;
        return -1;
    }
    // Only files and devices are opened here; a folder is refused as the
    // POSIX open refuses to write one.
    int crtFlags = (flags & kWrite) == 0 ? _O_RDONLY : (flags & kRead) != 0 ? _O_RDWR : _O_WRONLY;
    return descriptorOf(handle, crtFlags);
}

int openFolder(const std::filesystem::path& folder)
{
    const HANDLE handle = ::CreateFileW(folder.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failWith(::GetLastError());
    return descriptorOf(handle, _O_RDONLY);
}

int close(int descriptor)
{
    return ::_close(descriptor);
}

ssize_t read(int descriptor, void* data, std::size_t size)
{
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    if (!::ReadFile(handleOf(descriptor), data, wanted, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        // The writer of a pipe has gone: the end of the input.
        return error == ERROR_BROKEN_PIPE ? 0 : failWith(error);
    }
    return static_cast<ssize_t>(got);
}

ssize_t write(int descriptor, const void* data, std::size_t size)
{
    DWORD put = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    if (!::WriteFile(handleOf(descriptor), data, wanted, &put, nullptr))
        return failWith(::GetLastError());
    return static_cast<ssize_t>(put);
}

namespace {

// Windows reads and writes at an offset through the file position, so the
// position is put back after `transfer`, keeping its errno.
template <typename Transfer>
ssize_t atOffset(int descriptor, std::int64_t offset, Transfer transfer)
{
    const std::int64_t was = position(descriptor);
    if (was < 0 || ::_lseeki64(descriptor, offset, SEEK_SET) < 0)
        return -1;
    const ssize_t done = transfer();
    const int error = errno;
    ::_lseeki64(descriptor, was, SEEK_SET);
    errno = error;
    return done;
}

} // namespace

ssize_t readAt(int descriptor, void* data, std::size_t size, std::int64_t offset)
{
    return atOffset(descriptor, offset, [&] { return read(descriptor, data, size); });
}

ssize_t writeAt(int descriptor, const void* data, std::size_t size, std::int64_t offset)
{
    return atOffset(descriptor, offset, [&] { return write(descriptor, data, size); });
}

std::int64_t position(int descriptor)
{
    return ::_lseeki64(descriptor, 0, SEEK_CUR);
}

int truncate(int descriptor, std::int64_t length)
{
    const int error = ::_chsize_s(descriptor, length);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

int flush(int descriptor)
{
    if (!::FlushFileBuffers(handleOf(descriptor))) {
        const DWORD error = ::GetLastError();
        // A console or a pipe cannot be flushed, as a POSIX device answers.
        return failWith(error == ERROR_INVALID_HANDLE ? ERROR_INVALID_FUNCTION : error);
    }
    return 0;
}

int flushFolder(int /*descriptor*/)
{
    return 0;
}

int reserve(int /*descriptor*/, std::int64_t /*size*/)
{
    return 0;
}

int lock(int descriptor, bool wait)
{
    OVERLAPPED where{};
    where.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    if (!::LockFileEx(handleOf(descriptor), flags, 0, 1, 0, &where)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
            errno = EWOULDBLOCK;
            return -1;
        }
        return failWith(error);
    }
    return 0;
}

int status(int descriptor, FileStatus& result)
{
    const HANDLE handle = handleOf(descriptor);
    result = FileStatus{};
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        return 0; // a console, a pipe or a device: neither file nor folder
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information))
        return failWith(::GetLastError());
    result.folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    result.regular = !result.folder;
    result.size = (std::uintmax_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    result.links = information.nNumberOfLinks;
    FILE_STANDARD_INFO standard{};
    if (::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending)
        result.links = 0;
    result.mode = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
    return 0;
}

int status(const std::filesystem::path& file, FileStatus& result)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
        return failWith(::GetLastError());
    result = FileStatus{};
    result.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    result.regular = !result.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    result.size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    result.links = 1;
    result.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
    return 0;
}

int setMode(int /*descriptor*/, unsigned /*mode*/)
{
    return 0;
}

bool mayWrite(const std::filesystem::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failWith(::GetLastError());
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            errno = EACCES;
            return false;
        }
        return true;
    }
    // A folder's read-only attribute says nothing about its files, and its
    // access list is the system's to judge (Program Files takes no files
    // from a user): a hidden file that goes when closed tells.
    const std::filesystem::path probe = path / (L".kestrel-probe-" + std::to_wstring(::GetCurrentProcessId()));
    const HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failWith(::GetLastError());
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

int replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // ReplaceFileW keeps the replaced file's attributes, security and
    // creation time; it is given full paths, as relative ones are refused
    // where it looks for the files' folder. Where it fails, having changed
    // nothing or removed only the replaced file, a plain move puts the new
    // file in place; a target that is not there yet is such a move too.
    std::error_code error;
    const std::filesystem::path fullFrom = std::filesystem::absolute(from, error);
    const std::filesystem::path fullTo = std::filesystem::absolute(to, error);
    if (error) {
        errno = error.value();
        return -1;
    }
    const DWORD attributes = ::GetFileAttributesW(fullTo.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES
        || !::ReplaceFileW(fullTo.c_str(), fullFrom.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr)) {
        if (!::MoveFileExW(fullFrom.c_str(), fullTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return failWith(::GetLastError());
    }
    // The move, and ReplaceFileW where it only renames (Wine), give the file
    // the new one's attributes: the hidden and system marks of the game's
    // files are put back.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKept) != 0) {
        const DWORD now = ::GetFileAttributesW(fullTo.c_str());
        if (now != INVALID_FILE_ATTRIBUTES && (now & kKept) != (attributes & kKept))
            ::SetFileAttributesW(fullTo.c_str(), (now & ~(kKept | FILE_ATTRIBUTE_NORMAL)) | (attributes & kKept));
    }
    return 0;
}

int remove(const std::filesystem::path& file)
{
    if (!::DeleteFileW(file.c_str()))
        return failWith(::GetLastError());
    return 0;
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::string pathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path pathFromText(const std::string& text)
{
    return {std::u8string(text.begin(), text.end())};
}

} // namespace kestrel::portable
