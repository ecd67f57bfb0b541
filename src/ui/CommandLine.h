// The editor's command line: switches, then the organization file to open.
#pragma once

#include "builder/Seeding.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::ui {

struct CommandLine {
    // Everything after the switches and the blanks behind them, verbatim.
    std::string startupFileName;
    // Start the game again at exit: set by "-f" or by a startup file.
    bool relaunch = false;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// Switches are "-" and one letter, with blanks (spaces only) before and
// between them; "f" sets the relaunch flag, other letters are ignored. What
// follows a switch letter without a blank already belongs to the file name.
CommandLine parseCommandLine(std::string_view text);

// The program's arguments after its name, joined by single blanks, as the
// command line the game hands over.
std::string joinArguments(int argc, const char* const* argv);

// What the program's arguments ask for: the game folder of "-C DIR", the
// "--help" and "--version" requests, and the command line of the game's rules
// made of the other arguments.
struct StartArguments {
    CommandLine commandLine;
    // The folder named by "-C"; none without the switch.
    std::optional<std::string> gameFolder;
    bool help = false;
    bool version = false;
    // Why the arguments cannot be used (for standard error); none when they can.
    std::optional<std::string> error;
};

// Takes "-C DIR", "--help" and "--version" out of the leading switches: from
// the first argument on, as long as each is one of these, or a switch of two
// characters ("-f"). The first other argument and everything after it stay as
// they are; the rest, joined by single blanks, is read by parseCommandLine.
// So "-f -C /games mine.org" opens "mine.org" from the game folder "/games",
// while "-fmine.org -C x" keeps "-C x" in the file name as before. Any other
// "--option" among the leading switches is an error.
StartArguments parseArguments(int argc, const char* const* argv);

// The text of "orgedit --help".
std::string usageText();

// The environment variable that fixes the seed of every random source, so
// that a run builds the same organizations each time; its value is read with
// parseSeed, as orgtool's --seed is.
inline constexpr const char* kSeedVariable = "KESTREL_SEED";

} // namespace kestrel::ui
