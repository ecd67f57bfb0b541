// The file size limit makes every write past it fail as a full disk would,
// for root as for everyone else.
#pragma once

#include <csignal>
#include <cstdint>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace kestrel::test {

#ifdef _WIN32
// Windows has no such limit: the tests that need it skip there
// (KESTREL_POSIX_ONLY).
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t /*bytes*/) {}
};
#else
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};
#endif

} // namespace kestrel::test
