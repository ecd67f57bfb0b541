// gen-templates: writes a synthetic game folder for benchmarks and profiling.
//
//   gen-templates DIR [options]
//
// Without options it writes the template-loading benchmark's data (all 29
// nations, about 100,000 templates). Options change that plan for every nation:
//   --scale F              multiply the benchmark's template counts by F
//   --nations all|N,N,...  the nations to write
//   --per-level N0,...,N7  templates per level, platoons to armies
//   --entries N            slots per organization
//   --alternatives N       weighted alternatives per slot
//   --depth N              how many levels below an organization its slots reach
//   --runs P --promotions P --comments P   percent of slots / records
//   --seed N               random seed
//   --no-name-lists        leave out leader and unit-name lists
#include "SyntheticData.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestrel::bench::NationPlan;
using kestrel::bench::SyntheticPlan;

constexpr const char* kUsage =
    "usage: gen-templates DIR [--scale F] [--nations all|N,...] [--per-level N0,...,N7] [--entries N]\n"
    "                         [--alternatives N] [--depth N] [--runs P] [--promotions P] [--comments P]\n"
    "                         [--seed N] [--no-name-lists]\n";

bool parseInt(const std::string& text, long long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0';
}

bool parseList(const std::string& text, std::vector<long long>& values)
{
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        long long value = 0;
        if (!parseInt(item, value))
            return false;
        values.push_back(value);
    }
    return !values.empty();
}

int usage(const std::string& problem)
{
    std::cerr << "gen-templates: " << problem << '\n' << kUsage;
    return 2;
}

// What the options ask for, before it is applied to the preset.
struct Options {
    double scale = 1.0;
    std::vector<long long> nations;
    std::vector<long long> perLevel;
    // Changes applied to every nation's plan after the preset is built.
    std::vector<std::function<void(NationPlan&)>> changes;
    std::uint32_t seed = 1948;
    bool nameLists = true;
};

// An option that changes every nation's plan by a number; false when the
// option is not one of them.
bool addPlanChange(const std::string& option, int n, Options& options)
{
    auto& changes = options.changes;
    if (option == "--entries")
        changes.emplace_back([n](NationPlan& p) { p.entriesPerOrganization = n; });
    else if (option == "--alternatives")
        changes.emplace_back([n](NationPlan& p) { p.alternativesPerEntry = n; });
    else if (option == "--depth")
        changes.emplace_back([n](NationPlan& p) { p.depth = n; });
    else if (option == "--runs")
        changes.emplace_back([n](NationPlan& p) { p.runPercent = n; });
    else if (option == "--promotions")
        changes.emplace_back([n](NationPlan& p) { p.promotionPercent = n; });
    else if (option == "--comments")
        changes.emplace_back([n](NationPlan& p) { p.commentPercent = n; });
    else
        return false;
    return true;
}

// The options after the folder; the problem with them, if any.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options)
{
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--no-name-lists") {
            options.nameLists = false;
            continue;
        }
        if (i + 1 >= args.size())
            return option + " needs a value";
        const std::string& value = args[++i];
        long long number = 0;
        if (option == "--scale") {
            char* end = nullptr;
            options.scale = std::strtod(value.c_str(), &end);
            if (*end != '\0' || !(options.scale > 0))
                return "bad scale '" + value + "'";
        } else if (option == "--nations") {
            if (value == "all") {
                options.nations.clear();
            } else if (!parseList(value, options.nations)) {
                return "bad nation list '" + value + "'";
            }
        } else if (option == "--per-level") {
            options.perLevel.clear();
            if (!parseList(value, options.perLevel) || options.perLevel.size() != kestrel::kLevelCount)
                return std::string("--per-level needs eight numbers, platoons to armies");
        } else if (!parseInt(value, number) || number < 0 || number > 1000000000) {
            return "bad number '" + value + "' for " + option;
        } else if (option == "--seed") {
            options.seed = static_cast<std::uint32_t>(number);
        } else if (!addPlanChange(option, static_cast<int>(number), options)) {
            return "unknown option " + option;
        }
    }
    return std::nullopt;
}

// The benchmark's preset at the scale, with the options' nations and changes.
SyntheticPlan planOf(const Options& options)
{
    SyntheticPlan preset = kestrel::bench::loadBenchmarkPlan(options.scale);
    SyntheticPlan plan;
    plan.seed = options.seed;
    plan.nameLists = options.nameLists;
    const auto& nations = options.nations;
    for (NationPlan nation : preset.nations) {
        if (!nations.empty() && std::find(nations.begin(), nations.end(), nation.nation) == nations.end())
            continue;
        if (!options.perLevel.empty()) {
            for (std::size_t level = 0; level < options.perLevel.size(); ++level)
                nation.templatesPerLevel[level] = static_cast<int>(options.perLevel[level]);
        }
        for (const auto& change : options.changes)
            change(nation);
        plan.nations.push_back(nation);
    }
    return plan;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cerr << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string folder = args[0];
    Options options;
    if (const auto problem = parseOptions(args, options))
        return usage(*problem);
    const SyntheticPlan plan = planOf(options);
    for (long long nation : options.nations) {
        if (nation < 0 || nation >= kestrel::kNationCount)
            return usage("no nation " + std::to_string(nation));
    }

    kestrel::bench::SyntheticSummary summary;
    if (auto problem = kestrel::bench::writeSyntheticFolder(folder, plan, &summary)) {
        std::cerr << "gen-templates: " << *problem << '\n';
        return 1;
    }
    std::cout << "Wrote " << summary.templates << " templates in " << summary.templateFiles.size() << " files ("
              << summary.lines << " lines, " << summary.bytes << " bytes) to " << folder << '\n';
    return 0;
}
