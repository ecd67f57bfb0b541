// Runs orgtool in-process with string streams.
#pragma once

#include "cli/Orgtool.h"

#include <sstream>
#include <string>
#include <vector>

namespace kestrel::test {

struct OrgtoolResult {
    int status;
    std::string out;
    std::string err;
};

// Feeds `input` as standard input and returns the exit status together with everything written to
// standard output and standard error.
inline OrgtoolResult runOrgtool(const std::vector<std::string>& args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = cli::runOrgtool(args, {in, out, err});
    return {status, out.str(), err.str()};
}

} // namespace kestrel::test
