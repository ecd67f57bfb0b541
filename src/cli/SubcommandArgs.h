// Option parsing shared by the subcommands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrel::cli {

// The arguments of one subcommand, taken from the front as options are
// recognised; what remains are the operands.
class SubcommandArgs {
public:
    explicit SubcommandArgs(std::vector<std::string> args) : args_(std::move(args)) {}

    // True when the next argument is the flag; it is then consumed.
    bool takeFlag(const std::string& flag);
    // The value of an option written "-C DIR" or "-CDIR" (or "--date=6/48" for
    // long options). Sets error when the value is missing.
    std::optional<std::string> takeValue(const std::string& option);

    bool empty() const { return pos_ >= args_.size(); }
    const std::string& peek() const { return args_[pos_]; }
    std::string next() { return args_[pos_++]; }
    std::vector<std::string> rest() const { return {args_.begin() + static_cast<long>(pos_), args_.end()}; }

    // Set when an option lacks its value.
    std::string error;

private:
    std::vector<std::string> args_;
    std::size_t pos_ = 0;
};

} // namespace kestrel::cli
