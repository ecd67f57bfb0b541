// Synthetic template data for the benchmarks: a game folder of scrambled
// platoon files, organization files and name lists, generated from a plan.
#pragma once

#include "templates/DomainCodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::bench {

// What one nation fields. Every template exists from June 1948 to December
// 1973, every weight list adds up to 100 and every reference number is
// unique, so the data loads with an empty error log.
struct NationPlan {
    NationId nation = 0;
    // Templates per level, platoons (0) to armies (7); a level with none gets
    // no file.
    std::array<int, kLevelCount> templatesPerLevel{};
    // Suborganization entries (slots) per organization record.
    int entriesPerOrganization = 8;
    // Weighted alternatives per entry (1 to 100); their weights add up to 100.
    int alternativesPerEntry = 3;
    // How many levels below its own an organization's alternatives may lie:
    // 1 takes only the next lower level that has templates (an army's slots
    // hold corps, a company's platoons), 7 any lower level.
    int depth = 1;
    // Percent of entries that repeat the previous entry's alternatives, so
    // that one draw decides the whole run.
    int runPercent = 0;
    // Percent of entries written as a promotion chain of two body lines, the
    // first to December 1960 marked "+", the second from January 1961. Both
    // lines hold the same alternatives, so at any date exactly one of them is
    // in range and a build is the same as without the chain.
    int promotionPercent = 0;
    // Percent of organization records preceded by a bracket comment line.
    int commentPercent = 0;
};

struct SyntheticPlan {
    std::vector<NationPlan> nations;
    std::uint32_t seed = 1948;
    // Also write the leader and unit-name lists of every nation.
    bool nameLists = true;
};

// The data of the template-loading benchmark: all 29 nations, every echelon,
// about 100,000 templates (times the scale), organizations of eight slots with
// up to three alternatives that reach up to three levels down.
SyntheticPlan loadBenchmarkPlan(double scale = 1.0);

// One nation with a single chain of the given number of levels below an army
// (or the highest level asked for), each organization having `entries` certain
// slots of the next lower level: the army expands to 1 + e + e^2 + ... items.
NationPlan fullExpansionPlan(NationId nation, int entries, UnitLevel topLevel = 7);

struct SyntheticSummary {
    std::size_t templates = 0;
    std::size_t lines = 0;
    std::size_t bytes = 0;
    // The template files written, in the order in which loading reads them.
    std::vector<std::filesystem::path> templateFiles;
};

// Writes the plan's files into the folder, creating it when needed. Returns
// the reason when the plan is unusable or a file cannot be written.
std::optional<std::string> writeSyntheticFolder(const std::filesystem::path& folder, const SyntheticPlan& plan,
                                                SyntheticSummary* summary = nullptr);

// The reference number of the index-th template of a nation and level.
// Platoons: nation * 1000 + 1 + index for the first 999 (so the hundreds are
// the kind digit: 22401 is a leader of nation 22; never 0, which cannot be
// referred to), plus 100,000 for every further 999, below 10,000,000 (at most
// 99,900 per nation).
// Organizations: 10,000,000 * (1 + index / 10000) + nation * 100,000 +
// level * 10,000 + index % 10000. No two templates of any level share a number.
std::uint32_t syntheticReference(NationId nation, UnitLevel level, int index);

} // namespace kestrel::bench
