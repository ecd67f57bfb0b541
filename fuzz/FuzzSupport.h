// What the fuzz targets share: stopping on a broken property so that
// libFuzzer keeps the input, and a scratch folder for the process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kestrel::fuzz {

// A broken property is a crash as far as libFuzzer is concerned.
inline void check(const std::string& difference, const char* property)
{
    if (difference.empty())
        return;
    std::fprintf(stderr, "%s broken: %s\n", property, difference.c_str());
    std::abort();
}

// A folder of the process's own, named after it and made once; libFuzzer
// ends the process without cleaning up, so scripts/run-fuzzers removes it.
// It lies in memory (/dev/shm) where there is such a place, since
// the targets write their files for every input.
inline const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto path = base / ("kestrel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace kestrel::fuzz
