#include "templates/GameFolder.h"

#include "templates/DomainCodes.h"
#include "templates/TemplateDatabase.h"

#include <system_error>

namespace kestrel {

bool holdsTemplateFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return false;
    for (UnitLevel level = 0; level < kLevelCount; ++level) {
        for (int number = -1; number < kNationCount; ++number) {
            if (std::filesystem::is_regular_file(folder / templateFileName(level, number), error))
                return true;
        }
    }
    return false;
}

std::filesystem::path installedSampleFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (program.parent_path() / KESTREL_SAMPLE_FROM_BINDIR).lexically_normal();
}

} // namespace kestrel
