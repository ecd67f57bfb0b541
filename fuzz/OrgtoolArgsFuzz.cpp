// orgtool's command lines: option, date, number and template-name parsing of
// every subcommand. The input is the arguments, one a line, then a NUL and
// what standard input holds. orgtool runs in a scratch folder holding a copy
// of the brigade test templates; arguments naming absolute paths or parent
// folders are left out, so that nothing outside the folder is touched; files
// the run made are removed and files it changed are restored afterwards.
#include "FuzzSupport.h"

#include "cli/Orgtool.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace kestrel;

namespace {

std::map<std::filesystem::path, std::string> original;

std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path& folder = fuzz::scratchFolder();
    std::filesystem::copy(KESTREL_FUZZ_TEMPLATES, folder, std::filesystem::copy_options::recursive);
    std::filesystem::current_path(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        original.emplace(entry.path(), contentOf(entry.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(text.find('\0'), text.size());
    std::vector<std::string> args;
    std::istringstream lines(text.substr(0, split));
    for (std::string arg; std::getline(lines, arg);) {
        if (arg.find("..") != std::string::npos || arg.find('/') == 0 || arg.find("=/") != std::string::npos
            || arg.find("C/") != std::string::npos || arg.find("o/") != std::string::npos)
            return -1;
        args.push_back(arg);
    }
    if (args.size() > 12)
        return -1;

    std::istringstream in(split < text.size() ? text.substr(split + 1) : std::string());
    std::ostringstream out;
    std::ostringstream err;
    cli::runOrgtool(args, {in, out, err});

    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder())) {
        if (!original.contains(entry.path()))
            made.push_back(entry.path());
    }
    for (const auto& path : made)
        std::filesystem::remove_all(path);
    for (const auto& [path, content] : original) {
        if (contentOf(path) != content) {
            std::filesystem::remove_all(path);
            std::ofstream(path, std::ios::binary) << content;
        }
    }
    return 0;
}
