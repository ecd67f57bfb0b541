/*
 * Formats a loading problem for display: its template reference, its file path under a folder and
 * a compiler-style line.
 */
#include "templates/TemplateProblem.h"

#include "templates/PortableFile.h"

namespace kestrel {

std::string TemplateProblem::referenceText() const
{
    return hasTemplate() ? levelLetter(level) + std::to_string(referenceNumber) : std::string();
}

std::filesystem::path TemplateProblem::path(const std::filesystem::path& folder) const
{
    // Normalizing folds "." and ".." parts, so the path shown is the plain one.
    return file.empty() ? std::filesystem::path() : (folder / file).lexically_normal();
}

std::string TemplateProblem::compilerStyle(const std::filesystem::path& folder) const
{
    std::string place;
    if (!file.empty())
        place = portable::pathText(path(folder)) + ':' + std::to_string(line) + ": ";
    return place + (severity == Severity::Error ? "error: " : "warning: ") + text;
}

} // namespace kestrel
