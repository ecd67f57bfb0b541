// Whether a folder is a game folder: one that holds template files.
#pragma once

#include <filesystem>

namespace kestrel {

// True when the folder holds at least one template file under a name that
// loading reads ("platoon22.obx", "company.oob", ...) as a regular file (or
// a link to one). The error log is written only into such a folder, and the
// editor offers to look elsewhere when its start folder is not one.
bool holdsTemplateFiles(const std::filesystem::path& folder);

// Where the sample data is installed with the running program (the package's
// data folder, found from the program's own folder), whether or not it is
// there; empty when the program's location is unknown.
std::filesystem::path installedSampleFolder();

} // namespace kestrel
