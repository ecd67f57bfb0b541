// orgtool: the editor's operations without a window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrel::cli {

// Exit statuses of every subcommand.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Runs orgtool with the arguments that follow the program name.
int runOrgtool(const std::vector<std::string>& args, Streams streams);

} // namespace kestrel::cli
