// Building an army of about 100,000 created items with automatic choices and
// adding it to a document. Target: at least 1,000,000 items per second.
// Building an army of almost 10,000,000 items whose every name is a Roman
// numeral marker drawn from 1 to 2^31 - 1. Target: within a few times the
// items per second of the first.

#include "builder/AddToDocument.h"
#include "builder/NameCatalog.h"
#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {
namespace {

constexpr NationId kNation = 22;
constexpr MonthYear kFilterDate{6, 56};

// A synthetic order of battle of one nation: platoons, then companies to an
// army, each organization with a leader, several slots with weighted
// alternatives of equal size (so every build has the same number of items),
// slots dated out of the filter date, and every kind of name marker.
class SyntheticArmy {
public:
    explicit SyntheticArmy(int corpsSlots)
    {
        leader_ = platoon(kNation * 1000 + 401, "Leader");
        std::vector<const UnitTemplate*> platoons;
        for (int i = 0; i < 8; ++i)
            platoons.push_back(
                platoon(kNation * 1000 + 101 + static_cast<std::uint32_t>(i), "Platoon " + std::to_string(i)));

        // Companies: a leader and five platoons. 1 + 1 + 5 = 7 items.
        std::vector<const UnitTemplate*> companies;
        for (int i = 0; i < 4; ++i) {
            OrgTemplate& c = org(1, "$(1-12) Company");
            slot(c, "HQ", {{leader_, 100}});
            for (int p = 0; p < 5; ++p)
                slot(c, "# Platoon",
                     {{platoons[static_cast<std::size_t>((i + p) % 8)], 60},
                      {platoons[static_cast<std::size_t>((i + p + 1) % 8)], 40}});
            companies.push_back(&c);
        }
        // Battalions: a leader, four companies, a support platoon and a slot
        // of later years. 1 + 1 + 4 x 7 + 1 = 31 items.
        std::vector<const UnitTemplate*> battalions;
        for (int i = 0; i < 3; ++i) {
            OrgTemplate& b = org(2, "@ Battalion");
            slot(b, "HQ", {{leader_, 100}});
            for (int k = 0; k < 4; ++k)
                slot(b, "$ Company",
                     {{companies[static_cast<std::size_t>(k)], 50},
                      {companies[static_cast<std::size_t>((k + i) % 4)], 50}});
            slot(b, "Support", {{platoons[7], 100}});
            slot(b, "Late", {{companies[0], 100}}).startDate = {1, 67};
            battalions.push_back(&b);
        }
        // Regiments: a leader and three battalions. 1 + 1 + 3 x 31 = 95.
        OrgTemplate& regiment = org(3, "& Regiment");
        slot(regiment, "HQ", {{leader_, 100}});
        for (int k = 0; k < 3; ++k)
            slot(regiment, "@ Battalion", {{battalions[0], 70}, {battalions[1], 20}, {battalions[2], 10}});
        // Divisions: a leader, three regiments, two battalions. 1 + 1 + 3 x 95 + 2 x 31 = 349.
        OrgTemplate& division = org(5, "$ Infantry Division");
        slot(division, "HQ", {{leader_, 100}});
        for (int k = 0; k < 3; ++k)
            slot(division, "#", {{&regiment, 100}});
        slot(division, "@ Battalion", {{battalions[1], 50}, {battalions[2], 50}});
        slot(division, "@ Battalion", {{battalions[2], 100}});
        // Corps: a leader and four divisions. 1 + 1 + 4 x 349 = 1398.
        OrgTemplate& corps = org(6, "@ Corps");
        slot(corps, "HQ", {{leader_, 100}});
        for (int k = 0; k < 4; ++k)
            slot(corps, "$ Infantry Division", {{&division, 100}});
        // The army: a leader and the corps. 2 + corpsSlots x 1398.
        OrgTemplate& army = org(7, "$ Army");
        slot(army, "HQ", {{leader_, 100}});
        for (int k = 0; k < corpsSlots; ++k)
            slot(army, "@ Corps", {{&corps, 100}});
        army_ = &army;
    }

    const UnitTemplate& army() const { return *army_; }

    static void fillNames(NameCatalog& catalog)
    {
        for (int i = 0; i < 40; ++i)
            catalog.addLeaderName(kNation, "Leader Name " + std::to_string(i));
        for (int i = 0; i < 20; ++i)
            catalog.addUnitName(kNation, 3, "Regiment Name " + std::to_string(i));
    }

private:
    const UnitTemplate* platoon(std::uint32_t referenceNumber, std::string_view name)
    {
        auto p = std::make_unique<PlatoonTemplate>();
        p->referenceNumber = referenceNumber;
        p->setName(name);
        return database_.add(std::move(p));
    }

    OrgTemplate& org(UnitLevel level, std::string_view name)
    {
        auto o = std::make_unique<OrgTemplate>(level);
        o->referenceNumber = static_cast<std::uint32_t>(kNation * 100000 + level * 10000 + ++count_);
        o->setName(name);
        OrgTemplate& raw = *o;
        database_.add(std::move(o));
        return raw;
    }

    SuborganizationEntry& slot(OrgTemplate& o, std::string_view label, const std::vector<UnitAlternative>& alternatives)
    {
        return appendEntry(o, database_.arena(), label, alternatives);
    }

    TemplateDatabase database_;
    const UnitTemplate* leader_ = nullptr;
    const OrgTemplate* army_ = nullptr;
    int count_ = 0;
};

std::size_t countItems(const CreatedList& document)
{
    return static_cast<std::size_t>(document.nextSerialNumber);
}

// A run's naming state is kept across iterations, as in the editor, where
// every build of the session shares the unit number pool.
void buildArmy(benchmark::State& state)
{
    const SyntheticArmy templates(static_cast<int>(state.range(0)));
    // The templates are made above; the workspace gives the builder with its
    // name lists and number pool, as the editor has them.
    const Workspace workspace("", Seeding::fixed(1));
    SyntheticArmy::fillNames(workspace.names());
    OrganizationBuilder& builder = workspace.builder();

    std::size_t items = 0;
    for (auto _ : state) {
        auto document = std::make_unique<CreatedList>();
        document->date = kFilterDate;
        addFromTemplate(*document, builder, templates.army(), ChoiceMode::Automatic);
        items += countItems(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters["items_per_build"] = static_cast<double>(items) / static_cast<double>(state.iterations());
}

BENCHMARK(buildArmy)->Arg(72)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same army at the size of the hostile one below, for a like comparison.
BENCHMARK(buildArmy)->Arg(7088)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Ten of each echelon below, nine platoons to a company, and an army of nine
// corps and eight divisions: 9,908,889 items, each named from the marker.
class HostileArmy {
public:
    HostileArmy()
    {
        const std::string marker = "@(1-2147483647) ";
        auto p = std::make_unique<PlatoonTemplate>();
        p->referenceNumber = kNation * 1000 + 101;
        p->name = "Platoon";
        const UnitTemplate* below = database_.add(std::move(p));
        const char* names[] = {"Company", "Battalion", "Regiment", "Brigade", "Division", "Corps"};
        std::vector<const UnitTemplate*> echelons;
        for (UnitLevel level = 1; level <= 6; ++level) {
            OrgTemplate& o = org(level, marker + names[level - 1]);
            for (int i = 0; i < (level == 1 ? 9 : 10); ++i)
                entry(o, marker + (level == 1 ? "Platoon" : names[level - 2]), below);
            below = &o;
            echelons.push_back(&o);
        }
        OrgTemplate& army = org(7, marker + "Army");
        for (int i = 0; i < 9; ++i)
            entry(army, marker + "Corps", echelons[5]);
        for (int i = 0; i < 8; ++i)
            entry(army, marker + "Division", echelons[4]);
        army_ = &army;
    }

    const UnitTemplate& army() const { return *army_; }

private:
    OrgTemplate& org(UnitLevel level, const std::string& name)
    {
        auto o = std::make_unique<OrgTemplate>(level);
        o->referenceNumber = static_cast<std::uint32_t>(kNation * 100000 + level * 10000 + 1);
        o->setName(name);
        OrgTemplate& raw = *o;
        database_.add(std::move(o));
        return raw;
    }

    void entry(OrgTemplate& o, const std::string& label, const UnitTemplate* alternative)
    {
        const std::vector<UnitAlternative> alternatives{{alternative, 100}};
        appendEntry(o, database_.arena(), label, alternatives);
    }

    TemplateDatabase database_;
    const OrgTemplate* army_ = nullptr;
};

void buildHostileNames(benchmark::State& state)
{
    const HostileArmy templates;
    const Workspace workspace("", Seeding::fixed(1));
    OrganizationBuilder& builder = workspace.builder();
    std::size_t items = 0;
    for (auto _ : state) {
        auto document = std::make_unique<CreatedList>();
        document->date = kFilterDate;
        addFromTemplate(*document, builder, templates.army(), ChoiceMode::Automatic);
        items += countItems(*document);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters["items_per_build"] = static_cast<double>(items) / static_cast<double>(state.iterations());
}

BENCHMARK(buildHostileNames)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace kestrel
