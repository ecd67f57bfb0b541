/*
 * Reads the editor's start arguments. parseArguments takes the editor's own options (-C, --help,
 * --version), keeps the game's one-letter switches and everything after the first other argument,
 * joins those into one line, and hands that to parseCommandLine. For example orgedit -C dir -f
 * a.org gives gameFolder "dir" and the line "-f a.org", which gives relaunch true and
 * startupFileName "a.org".
 */
#include "ui/CommandLine.h"

#include <vector>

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
    // Each dash consumes the letter after it; only f means anything, so -x is skipped.
    while (pos < text.size() && text[pos] == '-') {
        ++pos;
        if (pos < text.size()) {
            if (text[pos] == 'f')
                result.relaunch = true;
            ++pos;
        }
        skipBlanks();
    }
    // Whatever follows the switches is the file name, spaces included.
    result.startupFileName = std::string(text.substr(pos));
    if (!result.startupFileName.empty())
        result.relaunch = true;
    return result;
}

StartArguments parseArguments(int argc, const char* const* argv)
{
    StartArguments result;
    // joinArguments skips the first entry, so a program name is always put first.
    std::vector<const char*> kept{argc > 0 ? argv[0] : "orgedit"};
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            result.help = true;
        } else if (argument == "--version") {
            result.version = true;
        } else if (argument == "-C") {
            // An empty next argument counts as a missing folder.
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                result.error = "-C needs the game folder";
                break;
            }
            result.gameFolder = argv[++i];
        } else if (argument.starts_with("--") && argument.size() > 2) {
            // The game's switches are one letter; a long one is a mistake,
            // not the name of a file to open.
            result.error = "unknown option '" + std::string(argument) + "'";
            break;
        } else if (argument.size() == 2 && argument[0] == '-') {
            kept.push_back(argv[i]);
        } else {
            // The first non-switch argument ends option parsing; it and every argument after it
            // are kept as they are.
            break;
        }
    }
    for (; i < argc; ++i)
        kept.push_back(argv[i]);
    result.commandLine = parseCommandLine(joinArguments(static_cast<int>(kept.size()), kept.data()));
    return result;
}

std::string usageText()
{
    return "Usage: orgedit [-C DIR] [-f] [FILE.org]\n"
           "The Kestrelmoor Organization Editor.\n"
           "\n"
           "  -C DIR     read the game's template files and name lists from DIR\n"
           "  -f         start the game again when the editor ends\n"
           "  FILE.org   open this organization file (the game starts again at the end)\n"
           "  --help     show this text and end\n"
           "  --version  show the version and end\n"
           "\n"
           "Without -C the game folder is the current folder when it holds template\n"
           "files, else the one used last time; else the editor asks for it.\n"
           "KESTREL_SEED=N makes every build repeatable.\n";
}

// Arguments are joined with one space, so an argument with spaces inside it reaches the file name
// whole.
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
