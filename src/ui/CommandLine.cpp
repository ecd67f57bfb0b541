#include "CommandLine.h"

#include <charconv>

namespace kestrel::ui {

CommandLine parseCommandLine(std::string_view text)
{
    CommandLine result;
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    skipBlanks();
    while (pos < text.size() && text[pos] == '-') {
        ++pos;
        if (pos < text.size()) {
            if (text[pos] == 'f')
                result.relaunch = true;
            ++pos;
        }
        skipBlanks();
    }
    result.startupFileName = std::string(text.substr(pos));
    if (!result.startupFileName.empty())
        result.relaunch = true;
    return result;
}

std::string joinArguments(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

std::optional<std::uint32_t> parseSeed(std::string_view text)
{
    std::uint32_t seed = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

} // namespace kestrel::ui
