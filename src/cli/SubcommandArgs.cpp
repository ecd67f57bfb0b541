/*
 * Parses a subcommand's arguments against a table of options, each carrying a callback that checks
 * its value and stores it into a caller's variable held by reference. The factory functions build
 * those options. parse tries every option at the current position through takeValue or takeFlag,
 * hands any other argument to the operand handler, and returns the first problem it meets. The
 * referenced targets must outlive the parse call, because the lambdas keep references to them.
 */
#include "cli/SubcommandArgs.h"

#include <algorithm>
#include <charconv>

namespace kestrel::cli {

namespace {

Option countOption(std::string name, std::function<void(int)> store)
{
    // The shown name drops the leading dashes, so "--depth" becomes "depth". A name made only of
    // dashes gives the empty text, because npos is clamped to the size by min.
    const std::string shown = name.substr(std::min(name.find_first_not_of('-'), name.size()));
    return Option::parsed(std::move(name), [shown, store = std::move(store)](const std::string& value) -> Problem {
        const auto parsed = parseInteger(value);
        // Negative values are refused: "-3" gives "bad depth '-3'", while "0" is accepted.
        if (!parsed || *parsed < 0)
            return "bad " + shown + " '" + value + "'";
        store(*parsed);
        return std::nullopt;
    });
}

} // namespace

std::optional<int> parseInteger(std::string_view text)
{
    int value = 0;
    // from_chars takes no leading "+" or blanks. An empty text fails with invalid_argument, and a
    // value beyond int fails with result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text: for "12x", from_chars reads 12 and stops before the
    // "x", so nothing is returned.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Option Option::text(std::string name, std::string& target)
{
    return {std::move(name), true, [&target](const std::string& value) -> Problem {
                target = value;
                return std::nullopt;
            }};
}

Option Option::text(std::string name, std::optional<std::string>& target)
{
    return {std::move(name), true, [&target](const std::string& value) -> Problem {
                target = value;
                return std::nullopt;
            }};
}

Option Option::flag(std::string name, bool& target)
{
    // A flag has no value of its own; parse passes it the empty text.
    return {std::move(name), false, [&target](const std::string&) -> Problem {
                target = true;
                return std::nullopt;
            }};
}

Option Option::date(std::string name, MonthYear& target)
{
    return {std::move(name), true, [&target](const std::string& value) -> Problem {
                const auto date = parseFilterDate(value);
                if (!date)
                    return "bad date '" + value + "' (expected month/two-digit year, e.g. 6/48)";
                target = *date;
                return std::nullopt;
            }};
}

Option Option::count(std::string name, int& target)
{
    return countOption(std::move(name), [&target](int value) { target = value; });
}

Option Option::count(std::string name, std::optional<int>& target)
{
    return countOption(std::move(name), [&target](int value) { target = value; });
}

Option Option::parsed(std::string name, std::function<Problem(const std::string& value)> take)
{
    return {std::move(name), true, std::move(take)};
}

OperandHandler oneFile(std::optional<std::string>& target)
{
    return [&target](const std::string& operand) -> Problem {
        // The first operand fills the target, so a second operand finds it set. A target already
        // set before parsing makes even the first operand refused.
        if (target)
            return "more than one FILE";
        target = operand;
        return std::nullopt;
    };
}

Problem SubcommandArgs::parse(const std::vector<Option>& options, const OperandHandler& operand)
{
    // Each pass either consumes at least one argument or returns, so the loop ends.
    while (!empty()) {
        bool matched = false;
        for (const Option& option : options) {
            // The value stays empty when the option does not stand here. A flag that is present
            // gets the empty string, so it counts as matched.
            std::optional<std::string> value;
            if (option.takesValue)
                value = takeValue(option.name);
            else if (takeFlag(option.name))
                value.emplace();
            // takeValue records a missing value in error_ instead of returning it, so error_ is
            // checked after every attempt.
            if (!error_.empty())
                return error_;
            if (!value)
                continue;
            if (auto problem = option.take(*value))
                return problem;
            matched = true;
            break;
        }
        if (matched)
            continue;
        if (!operand)
            return "unexpected argument '" + peek() + "'";
        // A lone "-" is not refused as an option and goes to the operand handler.
        if (peek().size() > 1 && peek()[0] == '-')
            return "unknown option '" + peek() + "'";
        if (auto problem = operand(next()))
            return problem;
    }
    return std::nullopt;
}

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
            error_ = "option " + option + " needs a value";
            return std::nullopt;
        }
        return next();
    }
    // Names longer than two characters are long options glued with "=", as in "--date=6/48". Short
    // ones take the rest of the argument directly: "-Cdir" gives "dir".
    const bool isLong = option.size() > 2;
    const std::string glued = isLong ? option + "=" : option;
    // The argument must be longer than the prefix, so "--date=" with nothing after it is not taken
    // here and falls through to the unknown-option check.
    if (arg.size() > glued.size() && arg.compare(0, glued.size(), glued) == 0) {
        ++pos_;
        return arg.substr(glued.size());
    }
    return std::nullopt;
}

} // namespace kestrel::cli
