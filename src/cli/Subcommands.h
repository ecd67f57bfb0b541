// The subcommands of orgtool; each takes the arguments after its name.
#pragma once

#include "Orgtool.h"

namespace kestrel::cli {

int runBuild(const std::vector<std::string>& args, Streams streams);
int runCat(const std::vector<std::string>& args, Streams streams);
int runCheck(const std::vector<std::string>& args, Streams streams);
int runEdit(const std::vector<std::string>& args, Streams streams);
int runObx(const std::vector<std::string>& args, Streams streams);
int runTree(const std::vector<std::string>& args, Streams streams);
int runShow(const std::vector<std::string>& args, Streams streams);

// Writes "orgtool: <problem>" and the usage line of the subcommand to the
// error stream and returns kExitUsage.
int usageError(Streams streams, const std::string& problem, const std::string& usage);

} // namespace kestrel::cli
