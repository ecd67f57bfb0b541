// What the chart exports and `symbols` read besides the document: the game
// folder's templates (their names place units named by number alone) and
// the symbol rules in force for it.
#pragma once

#include "cli/Orgtool.h"

#include "chart/UnitSymbols.h"

#include <memory>
#include <optional>
#include <string>

namespace kestrel {
class TemplateDatabase;
class Workspace;
} // namespace kestrel

namespace kestrel::cli {

class ChartSources {
public:
    // The folder of -C, else the current folder. The templates load from a
    // folder that holds template files; a folder named with -C that cannot
    // be loaded is reported, as are lines of the rules files that cannot be
    // read.
    ChartSources(const std::optional<std::string>& folder, Streams streams);
    ~ChartSources();
    ChartSources(const ChartSources&) = delete;
    ChartSources& operator=(const ChartSources&) = delete;

    // Null when no templates were loaded.
    const TemplateDatabase* database() const;

    chart::SymbolRules rules;

private:
    std::unique_ptr<Workspace> workspace_;
};

} // namespace kestrel::cli
