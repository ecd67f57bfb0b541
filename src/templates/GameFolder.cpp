/*
 * Tells whether a folder is a game folder by trying every template file name the loader reads, and
 * works out where the sample data sits relative to the running program. Both use error codes
 * rather than exceptions, so a missing or unreadable path just gives false or an empty path.
 */
#include "templates/GameFolder.h"

#include "templates/DomainCodes.h"
#include "templates/TemplateDatabase.h"

#include <string>
#include <system_error>

#include "templates/WindowsApi.h"

namespace kestrel {

bool holdsTemplateFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return false;
    for (UnitLevel level = 0; level < kLevelCount; ++level) {
        // Each level is tried with every number from -1 up to kNationCount - 1, and the first
        // regular file found ends the search.
        for (int number = -1; number < kNationCount; ++number) {
            if (std::filesystem::is_regular_file(folder / templateFileName(level, number), error))
                return true;
        }
    }
    return false;
}

std::filesystem::path installedSampleFolder()
{
#ifdef _WIN32
    // The program's own file, in wide characters (names outside ASCII).
    std::wstring name(32768, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // A result equal to the buffer size means the name was cut short, so it counts as unknown.
    if (length == 0 || length >= name.size())
        return {};
    name.resize(length);
    const std::filesystem::path program(name);
#else
    std::error_code error;
    // On Linux this link gives the running program's own path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
#endif
    // Resolves ".." steps in the joined path without touching the disk.
    return (program.parent_path() / KESTREL_SAMPLE_FROM_BINDIR).lexically_normal();
}

} // namespace kestrel
