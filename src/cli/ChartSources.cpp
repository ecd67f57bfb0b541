/*
 * Gathers what the chart needs besides the document: templates load from the folder of -C, or from
 * the current folder only when it holds template files, and symbol rules load for that folder
 * whether or not templates did.
 */
#include "cli/ChartSources.h"

#include "builder/Workspace.h"
#include "templates/GameFolder.h"
#include "templates/PortableFile.h"

#include <ostream>
#include <vector>

namespace kestrel::cli {

ChartSources::ChartSources(const std::optional<std::string>& folder, Streams streams)
{
    const std::filesystem::path path = portable::pathFromText(folder.value_or("."));
    if (folder || holdsTemplateFiles(path)) {
        workspace_ = std::make_unique<Workspace>(path);
        // A load failure is reported only for a folder named with -C.
        if (const auto fatal = workspace_->load(Workspace::Parts::Templates); fatal && folder)
            streams.err << *fatal << '\n';
    }
    std::vector<std::string> problems;
    rules = chart::loadSymbolRules(path, chart::userConfigFolder(), problems);
    for (const std::string& problem : problems)
        streams.err << "orgtool: " << problem << '\n';
}

ChartSources::~ChartSources() = default;

const TemplateDatabase* ChartSources::database() const
{
    return workspace_ != nullptr ? &workspace_->database() : nullptr;
}

} // namespace kestrel::cli
