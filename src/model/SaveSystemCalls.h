// The system calls through which a save writes its new file, flushes it,
// closes it, puts it in the target's place and flushes the folder. The save
// goes through this table so that tests can make any one step fail and check
// that nothing is lost.
#pragma once

#include <cstddef>
#include <filesystem>

#include <sys/types.h>

namespace kestrel {

struct SaveSystemCalls {
    ssize_t (*write)(int descriptor, const void* data, std::size_t size);
    int (*fsync)(int descriptor);
    int (*close)(int descriptor);
    // Puts the new file in the target's place (portable::replace).
    int (*rename)(const std::filesystem::path& from, const std::filesystem::path& to);
    // Flushes the folder that holds the saved file (open on `descriptor`).
    int (*fsyncFolder)(int descriptor);
};

// The calls that saves use; the system's own unless a test replaced them.
SaveSystemCalls& saveSystemCalls();

} // namespace kestrel
