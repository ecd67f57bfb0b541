// Option parsing shared by the subcommands.
#pragma once

#include "templates/DomainCodes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::cli {

// What is wrong with a command line, for the usage message; nothing when it
// is right.
using Problem = std::optional<std::string>;

// A whole number of the command line: an optional "-" and decimal digits, the
// whole text, within the range of int; nothing otherwise (a "+", blanks, an
// empty text). Unsigned numbers without a sign are parseDecimal's.
std::optional<int> parseInteger(std::string_view text);

// One option of a subcommand: a flag ("--user-choices") or an option with a
// value, written "-C DIR" or "-CDIR" (long options "--date 6/48" or
// "--date=6/48"). `take` receives the value (the empty text for a flag).
struct Option {
    std::string name;
    bool takesValue = true;
    std::function<Problem(const std::string& value)> take;

    // The value is stored as it is given; a later occurrence wins.
    static Option text(std::string name, std::string& target);
    static Option text(std::string name, std::optional<std::string>& target);
    // The option's presence sets the target.
    static Option flag(std::string name, bool& target);
    // A date of the filter, "M/YY" (parseFilterDate): "bad date 'TEXT'
    // (expected month/two-digit year, e.g. 6/48)" otherwise.
    static Option date(std::string name, MonthYear& target);
    // A count or a serial number, 0 or more (parseInteger): "bad NAME 'TEXT'"
    // otherwise, NAME without its dashes.
    static Option count(std::string name, int& target);
    static Option count(std::string name, std::optional<int>& target);
    // The value is checked and stored by `take`.
    static Option parsed(std::string name, std::function<Problem(const std::string& value)> take);
};

// Takes an operand; returns the problem with it, or nothing.
using OperandHandler = std::function<Problem(const std::string& operand)>;

// An operand handler for a single FILE: the first operand is stored, a second
// one is "more than one FILE".
OperandHandler oneFile(std::optional<std::string>& target);

// The arguments of one subcommand, taken from the front as options are
// recognised; what remains are the operands.
class SubcommandArgs {
public:
    explicit SubcommandArgs(std::vector<std::string> args) : args_(std::move(args)) {}

    // The option loop: every remaining argument is matched against the
    // options in table order, wherever it stands. An argument that is no
    // option goes to `operand`; without an operand handler it is an
    // "unexpected argument", with one an argument that starts with "-" (other
    // than "-" alone) is an "unknown option". Stops at the first problem: an
    // option without its value, or what a handler reports.
    Problem parse(const std::vector<Option>& options, const OperandHandler& operand = {});

    bool empty() const { return pos_ >= args_.size(); }
    // The next argument, taken (for a leading operand such as obx's mode).
    std::string next() { return args_[pos_++]; }

private:
    const std::string& peek() const { return args_[pos_]; }
    // True when the next argument is the flag; it is then consumed.
    bool takeFlag(const std::string& flag);
    // The value of the option when the next argument is it; sets error_ when
    // the value is missing.
    std::optional<std::string> takeValue(const std::string& option);

    std::vector<std::string> args_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace kestrel::cli
