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

} // namespace kestrel
