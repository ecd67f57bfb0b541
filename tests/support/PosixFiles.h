// What the tests of file handling need of POSIX, and how they are skipped on
// Windows, where named pipes in a folder, permission bits, links to devices
// and a file size limit do not exist (the tests stay; they say why they skip).
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
#define KESTREL_POSIX_ONLY(reason) GTEST_SKIP() << "not on Windows: " << (reason)
#else
#define KESTREL_POSIX_ONLY(reason) static_cast<void>(0)
#endif

namespace kestrel::test {

// A named pipe at the path; -1 where the system has none.
inline int makeFifo(const std::filesystem::path& path)
{
#ifdef _WIN32
    (void)path;
    errno = ENOSYS;
    return -1;
#else
    return ::mkfifo(path.c_str(), 0600);
#endif
}

// Whether permissions keep this process from anything (root reads all).
inline bool runsAsRoot()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

} // namespace kestrel::test
