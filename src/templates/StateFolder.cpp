#include "templates/StateFolder.h"

#include <cstdlib>

namespace kestrel {

std::filesystem::path userStateFolder()
{
#ifdef _WIN32
    // The user's local application data, as Windows programs keep theirs.
    if (const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA"); local != nullptr) {
        std::filesystem::path folder(local);
        if (folder.is_absolute() || folder.has_root_directory())
            return folder / "kestrelmoor";
    }
    return {};
#else
    // A relative XDG_STATE_HOME is to be ignored, as the desktop's base
    // folders say.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        return std::filesystem::path(state) / "kestrelmoor";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state" / "kestrelmoor";
    return {};
#endif
}

} // namespace kestrel
