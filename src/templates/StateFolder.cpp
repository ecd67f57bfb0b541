#include "templates/StateFolder.h"

#include <cstdlib>

namespace kestrel {

std::filesystem::path userStateFolder()
{
    // A relative XDG_STATE_HOME is to be ignored, as the desktop's base
    // folders say.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        return std::filesystem::path(state) / "kestrelmoor";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state" / "kestrelmoor";
    return {};
}

} // namespace kestrel
