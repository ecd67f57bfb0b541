// Expanding a nation in the Available tree and showing its first screen. Two
// synthetic nations with the same number of templates: in the large one every
// organization holds organizations of the level below, with several
// alternatives per slot, so that its folders unfold into millions of items;
// in the small one organizations hold platoons only (about a thousand items).
// Since rows are created only as the view asks for them, the large nation
// must cost about what the small one costs.
//
// Targets: the large nation takes at most twice as long as the small one,
// under 50 ms, and adds under 50 MB.
#include "Figures.h"
#include "SilentPlatform.h"
#include "UiBenchMain.h"
#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/Platform.h"

#include "builder/AvailableCatalog.h"
#include "templates/TemplateDatabase.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using bench::median;

constexpr NationId kLarge = 22;
constexpr NationId kSmall = 23;
constexpr int kPlatoons = 40;
constexpr int kOrganizationsPerLevel = 15;
constexpr int kEntries = 2;
constexpr int kAlternatives = 3;

constexpr double kTargetRatio = 2.0;
constexpr double kTargetMilliseconds = 50.0;
constexpr double kTargetMegabytes = 50.0;

// Every organization of a level draws its slots from the templates of the
// level below (the large nation) or from the platoons (the small one).
void addNation(TemplateDatabase& database, NationId nation, bool deep)
{
    std::vector<const UnitTemplate*> below;
    for (int i = 0; i < kPlatoons; ++i) {
        auto platoon = std::make_unique<PlatoonTemplate>();
        platoon->referenceNumber = static_cast<std::uint32_t>(nation * 1000 + 100 + i);
        platoon->setName("Platoon " + std::to_string(i));
        platoon->values[0] = i;
        below.push_back(database.add(std::move(platoon)));
    }
    const std::vector<const UnitTemplate*> platoons = below;
    for (UnitLevel level = 1; level < kLevelCount; ++level) {
        std::vector<const UnitTemplate*> current;
        for (int i = 0; i < kOrganizationsPerLevel; ++i) {
            auto org = std::make_unique<OrgTemplate>(level);
            org->referenceNumber = static_cast<std::uint32_t>(nation * 100000 + level * 1000 + i + 1);
            org->setName(std::string(folderLabel(level)) + " " + std::to_string(i));
            const std::vector<const UnitTemplate*>& pool = deep ? below : platoons;
            for (int e = 0; e < kEntries; ++e) {
                std::vector<UnitAlternative> alternatives;
                for (int a = 0; a < kAlternatives; ++a) {
                    const std::size_t pick = static_cast<std::size_t>(i * 7 + e * 3 + a) % pool.size();
                    alternatives.push_back({pool[pick], a == 0 ? 100 - (kAlternatives - 1) * 30 : 30});
                }
                appendEntry(*org, database.arena(), "Slot " + std::to_string(e), alternatives);
            }
            current.push_back(database.add(std::move(org)));
        }
        below = current;
    }
}

TemplateDatabase& database()
{
    static const std::unique_ptr<TemplateDatabase> db = [] {
        auto d = std::make_unique<TemplateDatabase>();
        addNation(*d, kLarge, true);
        addNation(*d, kSmall, false);
        return d;
    }();
    return *db;
}

struct Figures {
    std::vector<double> milliseconds;
    double megabytes = 0;
    std::size_t createdRows = 0;
    std::uint64_t logicalRows = 0;
    std::size_t templates = 0;
};

std::map<NationId, Figures>& figures()
{
    static std::map<NationId, Figures> all;
    return all;
}

// Expands the nation, its eight folders, the first army and its first slot,
// and paints what the window shows.
void expandAndShow(ui::AvailableTree& tree, NationId nation)
{
    ui::AvailableTreeModel& model = tree.treeModel();
    const QModelIndex nationIndex = model.nationIndex(nation);
    tree.expand(nationIndex);
    for (int level = 0; level < kLevelCount; ++level)
        tree.expand(model.index(level, 0, nationIndex));
    const QModelIndex armies = model.index(kLevelCount - 1, 0, nationIndex);
    const QModelIndex army = model.index(0, 0, armies);
    tree.expand(army);
    tree.expand(model.index(0, 0, army));
    tree.scrollTo(army);
    benchmark::DoNotOptimize(tree.viewport()->grab());
}

// Heap in use, the large blocks the allocator maps on their own included.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_ExpandNation(benchmark::State& state)
{
    const auto nation = static_cast<NationId>(state.range(0));
    bench::SilentPlatform platform;
    Figures& figure = figures()[nation];
    for (auto _ : state) {
        ui::AvailableTree tree(database(), platform);
        tree.resize(800, 600);
        tree.show();
        QApplication::processEvents();
        const std::size_t heapBefore = heapInUse();
        const auto start = std::chrono::steady_clock::now();
        expandAndShow(tree, nation);
        const auto end = std::chrono::steady_clock::now();
        const std::size_t heapAfter = heapInUse();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        figure.milliseconds.push_back(seconds * 1000.0);
        figure.megabytes = std::max(figure.megabytes,
                                    heapAfter > heapBefore ? double(heapAfter - heapBefore) / (1024.0 * 1024.0) : 0.0);
        figure.createdRows = tree.treeModel().createdRowCount();
        figure.logicalRows = tree.treeModel().catalog().logicalRowCount(nation);
        const auto folders = tree.treeModel().catalog().folderTemplates(nation);
        figure.templates = 0;
        for (const auto& folder : folders)
            figure.templates += folder.size();
    }
    state.counters["logical_rows"] = static_cast<double>(figure.logicalRows);
    state.counters["created_rows"] = static_cast<double>(figure.createdRows);
    state.counters["added_MB"] = figure.megabytes;
}

BENCHMARK(BM_ExpandNation)->Name("ExpandNation/large")->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandNation)->Name("ExpandNation/small")->Arg(kSmall)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runUiBenchmarks(argc, argv))
        return 1;

    const auto& all = figures();
    if (all.count(kLarge) == 0 || all.count(kSmall) == 0)
        return 0;
    const Figures& large = all.at(kLarge);
    const Figures& small = all.at(kSmall);
    const double largeMs = median(large.milliseconds);
    const double smallMs = median(small.milliseconds);
    const double ratio = smallMs > 0 ? largeMs / smallMs : 0;
    std::printf("\nExpanding a nation and showing its first screen (median):\n");
    std::printf("  large nation: %8.3f ms, %zu templates, %llu logical rows, %zu rows created, %.2f MB added\n",
                largeMs, large.templates, static_cast<unsigned long long>(large.logicalRows), large.createdRows,
                large.megabytes);
    std::printf("  small nation: %8.3f ms, %zu templates, %llu logical rows, %zu rows created, %.2f MB added\n",
                smallMs, small.templates, static_cast<unsigned long long>(small.logicalRows), small.createdRows,
                small.megabytes);
    const bool ratioOk = ratio <= kTargetRatio;
    const bool timeOk = largeMs < kTargetMilliseconds;
    const bool memoryOk = large.megabytes < kTargetMegabytes;
    const bool rowsOk = large.logicalRows >= 1000000;
    std::printf("  large / small: %.2f (target <= %.1f) %s\n", ratio, kTargetRatio, ratioOk ? "ok" : "MISSED");
    std::printf("  large time: target < %.0f ms %s; memory: target < %.0f MB %s; large rows >= 1,000,000 %s\n",
                kTargetMilliseconds, timeOk ? "ok" : "MISSED", kTargetMegabytes, memoryOk ? "ok" : "MISSED",
                rowsOk ? "ok" : "MISSED");
    return ratioOk && timeOk && memoryOk && rowsOk ? 0 : 1;
}
