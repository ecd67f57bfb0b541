// The few operating-system calls of the core's file handling, behind one
// interface with a POSIX and a Windows implementation (PortableFilePosix.cpp,
// PortableFileWindows.cpp): open, read, write, flush, lock and close a file by
// a small integer descriptor, ask what it is, replace one file by another
// atomically, remove a name. Paths are std::filesystem paths, so names outside
// ASCII reach the system whole on both (wide characters on Windows).
//
// The calls answer as the POSIX ones do: -1 (or false) with errno set to the
// reason, which lastError() hands out as a std::error_code of the generic
// category; the Windows implementation maps the system's error numbers to the
// same std::errc values, so callers and messages need no second branch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/types.h>

#ifdef _MSC_VER
// The signed size of a read or write, which Microsoft's C library lacks.
using ssize_t = std::ptrdiff_t;
#endif

namespace kestrel::portable {

// How open() opens a file; combine with |.
enum OpenFlags : unsigned {
    kRead = 1u << 0,
    kWrite = 1u << 1,
    kCreate = 1u << 2,
    kExclusive = 1u << 3, // with kCreate: fails with EEXIST when the name exists
    kTruncate = 1u << 4,
    kNoFollow = 1u << 5, // a link (or reparse point) is refused with ELOOP
    kNoWait = 1u << 6,   // a named pipe is not waited for
};

// Opens a file; -1 with errno set when it cannot be. The descriptor is not
// inherited by child processes and reads and writes bytes as they are.
// `mode` is the permission bits of a created file (POSIX only).
int open(const std::filesystem::path& file, unsigned flags, unsigned mode = 0666);
// Opens a folder, only to flush its entries (flushFolder).
int openFolder(const std::filesystem::path& folder);
int close(int descriptor);

ssize_t read(int descriptor, void* data, std::size_t size);
ssize_t write(int descriptor, const void* data, std::size_t size);
// Read and write at an offset without moving the descriptor's position.
ssize_t readAt(int descriptor, void* data, std::size_t size, std::int64_t offset);
ssize_t writeAt(int descriptor, const void* data, std::size_t size, std::int64_t offset);
// The descriptor's position; -1 on failure.
std::int64_t position(int descriptor);
int truncate(int descriptor, std::int64_t length);

// Flushes the file's content to the disk. A device that cannot be flushed
// answers EINVAL.
int flush(int descriptor);
// Flushes the entries of a folder opened by openFolder. Where the system
// writes a replacement's name through to the disk itself (Windows, by
// replace()), there is nothing left to flush and the answer is 0.
int flushFolder(int descriptor);
// Reserves `size` bytes for the file without changing its size, so that a
// full disk shows before anything is written; 0 where the system or file
// system keeps no reservation (the writes then find a full disk).
int reserve(int descriptor, std::int64_t size);

// An exclusive advisory lock of the file among the processes that ask for
// it; with `wait` false, -1 with EWOULDBLOCK when another holds it. It never
// keeps anyone from reading or writing the file.
int lock(int descriptor, bool wait);

struct FileStatus {
    bool regular = false;
    bool folder = false;
    std::uintmax_t size = 0;
    std::uintmax_t links = 0; // names the file has; 0 once removed
    unsigned mode = 0;        // permission bits (POSIX only)
};
int status(int descriptor, FileStatus& status);
// Follows links, as a save's target does.
int status(const std::filesystem::path& file, FileStatus& status);
// Gives the file the permission bits of another (POSIX); Windows keeps a
// replaced file's attributes in replace() instead, so there it does nothing.
int setMode(int descriptor, unsigned mode);
// Whether this process may write the file or create files in the folder,
// asked with the rights the writes will have (on Windows, for a folder, by
// creating a file there that goes again at once).
bool mayWrite(const std::filesystem::path& path);

// Puts `from` in the place of `to` in one step, replacing `to` if it exists,
// and keeps `to`'s attributes (on Windows its hidden, system and archive
// attributes and its security; on POSIX setMode did that before).
int replace(const std::filesystem::path& from, const std::filesystem::path& to);
int remove(const std::filesystem::path& file);

// The reason of the last failed call above.
std::error_code lastError();

// A path as bytes to store in a file, and back: the native bytes on POSIX,
// UTF-8 on Windows.
std::string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(const std::string& text);

} // namespace kestrel::portable
