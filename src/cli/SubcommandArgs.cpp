#include "SubcommandArgs.h"

namespace kestrel::cli {

bool SubcommandArgs::takeFlag(const std::string& flag)
{
    if (empty() || peek() != flag)
        return false;
    ++pos_;
    return true;
}

std::optional<std::string> SubcommandArgs::takeValue(const std::string& option)
{
    if (empty())
        return std::nullopt;
    const std::string& arg = peek();
    if (arg == option) {
        ++pos_;
        if (empty()) {
            error = "option " + option + " needs a value";
            return std::nullopt;
        }
        return next();
    }
    const bool isLong = option.size() > 2;
    const std::string glued = isLong ? option + "=" : option;
    if (arg.size() > glued.size() && arg.compare(0, glued.size(), glued) == 0) {
        ++pos_;
        return arg.substr(glued.size());
    }
    return std::nullopt;
}

} // namespace kestrel::cli
