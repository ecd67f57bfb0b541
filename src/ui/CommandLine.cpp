#include "ui/CommandLine.h"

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

} // namespace kestrel::ui
