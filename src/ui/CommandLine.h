// The editor's command line: switches, then the organization file to open.
#pragma once

#include "builder/Seeding.h"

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

// The environment variable that fixes the seed of every random source, so
// that a run builds the same organizations each time; its value is read with
// parseSeed, as orgtool's --seed is.
inline constexpr const char* kSeedVariable = "KESTREL_SEED";

} // namespace kestrel::ui
