/*
 * Implements the symbols subcommand. It reads one organization file and walks its items in
 * document order with an explicit stack. For each item it asks a SymbolPlacer for the symbol,
 * given the symbol its superior got. Each distinct placement is printed once, followed by the
 * names that no rule placed. The output is built into one string and written at the end, and the
 * exit status depends on whether the flush succeeded.
 */
#include "cli/ChartSources.h"
#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "chart/TextEncoding.h"
#include "chart/UnitSymbols.h"
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "symbols [-C DIR] FILE";

// Gives the word printed before the rule's origin; None falls out of the switch to "none".
const char* sourceWord(chart::SymbolSource source)
{
    switch (source) {
    case chart::SymbolSource::Name: return "name";
    case chart::SymbolSource::Template: return "template";
    case chart::SymbolSource::Superior: return "superior";
    case chart::SymbolSource::None: break;
    }
    return "none";
}

// A pending item with the symbol its superior got. hasSuperior is false for top-level items, so
// place() receives null for them.
struct Visit {
    const CreatedUnit* item;
    chart::UnitSymbol superior;
    bool hasSuperior;
};

} // namespace

// Each distinct name with the symbol it gets and what placed it, in the
// document's order, then the names no rule placed: what a modder extends the
// rules table from.
int runSymbols(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::optional<std::string> folder;
    std::optional<std::string> fileName;
    if (const Problem problem = args.parse({Option::text("-C", folder)}, oneFile(fileName)))
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "symbols needs a FILE", kUsage);
    const ChartSources sources(folder, streams);
    CreatedList list;
    if (const FileResult read = readDocumentOperand(*fileName, streams.in, list); read != FileResult::Done) {
        reportReadFailure(streams.err, *fileName, read);
        return kExitFailed;
    }

    const chart::SymbolPlacer placer(sources.rules, sources.database());
    // Names with the entity, headquarters mark and rule they got, each once.
    std::set<std::tuple<std::string, std::uint32_t, bool, std::int16_t, chart::SymbolSource>> seen;
    std::set<std::string> unplaced;
    std::vector<std::string> unplacedInOrder;
    std::string out;
    std::vector<Visit> stack;
    // Top-level items are pushed last first, so the first is popped first and the walk is
    // pre-order.
    for (std::size_t i = list.items().size(); i > 0; --i)
        stack.push_back({&*list.items()[i - 1], {}, false});
    while (!stack.empty()) {
        const Visit current = stack.back();
        stack.pop_back();
        const CreatedUnit& item = *current.item;
        // The superior pointer refers to a field of the local copy `current`, which lives for the
        // whole call.
        const chart::UnitSymbol symbol = placer.place(item, current.hasSuperior ? &current.superior : nullptr);
        const std::string name(std::string_view(item.name));
        if (symbol.source == chart::SymbolSource::None) {
            if (unplaced.insert(name).second)
                unplacedInOrder.push_back(name);
        } else if (seen.emplace(name, symbol.entity, symbol.headquarters, symbol.rule, symbol.source).second) {
            chart::appendUtf8(out, name);
            const std::string entity = chart::entityName(symbol.entity);
            // The entity number is zero-padded to six digits, so 42 prints as "000042". A number
            // of six or more digits is printed as it is.
            out += '\t' + std::string(6 - std::min<std::size_t>(6, std::to_string(symbol.entity).size()), '0')
                   + std::to_string(symbol.entity) + '\t' + entity + (symbol.headquarters ? " headquarters" : "") + '\t'
                   + sourceWord(symbol.source) + ' '
                   + sources.rules.rules()[static_cast<std::size_t>(symbol.rule)].origin + '\n';
        }
        if (const CreatedOrg* org = orgOf(item)) {
            const auto& children = org->children();
            for (std::size_t i = children.size(); i > 0; --i)
                stack.push_back({&*children[i - 1], symbol, true});
        }
    }
    if (!unplacedInOrder.empty()) {
        out += "# placed by no rule:\n";
        for (const std::string& name : unplacedInOrder) {
            chart::appendUtf8(out, name);
            out += '\n';
        }
    }
    streams.out << out;
    // A failed flush of the output stream gives kExitFailed.
    return streams.out.flush() ? kExitSuccess : kExitFailed;
}

} // namespace kestrel::cli
