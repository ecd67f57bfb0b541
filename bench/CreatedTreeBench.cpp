// The Created tree with a document of 100,000 created items in the editor's
// main window: opening the file and showing it, and the edit commands on it
// (move, delete, raise, lower, and the morale of a top-level organization),
// each measured to the end of the repaint that shows its result.
//
// The document: 50 corps built as the builder builds them (a leader, then
// three subordinates per echelon, four platoons per company; 1,700 items
// each), then 2,500 companies (6 items each) at the top level, so that the
// expanded root shows 2,550 rows.
//
// Targets: opening and showing under 300 ms; each command under 20 ms.
#include "Figures.h"
#include "SilentPlatform.h"
#include "UiBenchMain.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DialogService.h"
#include "ui/EditCommands.h"
#include "ui/EditorFrame.h"
#include "ui/Platform.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "templates/RecordReaders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using bench::median;
using Clock = std::chrono::steady_clock;

constexpr int kItemCount = 100'000;
constexpr int kCorps = 50;
constexpr int kTopCompanies = 2'500;
constexpr double kOpenTargetMs = 300.0;
constexpr double kCommandTargetMs = 20.0;

constexpr std::uint32_t kLeader = 22403;
constexpr std::uint32_t kPlatoons[] = {22101, 22102, 22103, 22104};

// Answers the morale dialog with 9.
class FixedDialogs : public ui::DialogService {
public:
    std::optional<int> askMorale(QWidget*, int) override { return 9; }
    std::optional<int> askCommandRating(QWidget*, int) override { return 3; }
    DescriptionAnswer askDescription(QWidget*, const std::string&, const std::string&) override { return {}; }
    ChoiceAnswer askChoice(QWidget*, const OrgTemplate&, const SuborganizationEntry&) override
    {
        return ChoiceAnswer(0);
    }
};

std::unique_ptr<CreatedUnit> makeUnit(UnitLevel level, std::uint32_t referenceNumber, const std::string& name)
{
    auto unit = CreatedUnit::create(level, nullptr);
    unit->referenceNumber = referenceNumber;
    unit->setName(name);
    return unit;
}

void fillOrg(CreatedOrg& org, int& count)
{
    org.appendChild(makeUnit(0, kLeader, "Col. Avner Shapiro"));
    ++count;
    const int subordinates = org.level == 1 ? 4 : 3;
    for (int i = 0; i < subordinates; ++i) {
        const UnitLevel level = org.level - 1;
        const std::uint32_t reference = level == 0 ? kPlatoons[i]
                                                   : 2200001u + static_cast<std::uint32_t>(level) * 10000u;
        CreatedUnit& child = org.appendChild(makeUnit(level, reference, std::to_string(i + 1) + " Unit"));
        ++count;
        if (CreatedOrg* childOrg = child.asOrg())
            fillOrg(*childOrg, count);
    }
}

std::unique_ptr<CreatedUnit> makeOrg(UnitLevel level, int& count)
{
    auto org = makeUnit(level, 2200001u + static_cast<std::uint32_t>(level) * 10000u, "Formation");
    ++count;
    fillOrg(*org->asOrg(), count);
    return org;
}

std::string platoonLine(std::uint32_t reference, const std::string& name)
{
    std::string line = "P " + std::to_string(reference)
                       + " 10 0 0 100 100 100 0 0 0 1 0 0 0 0 0 0 0 w 0 0 0 0 0 0 48 6 73 12 0 0 0 " + name;
    scrambleLine(line);
    return line + "\n";
}

// A game folder with the platoon templates of the document, and the
// document's file in it.
struct Folder {
    std::filesystem::path path;
    std::string documentFile;
    int items = 0;

    Folder()
    {
        path = std::filesystem::temp_directory_path() / "kestrel-created-tree-bench";
        std::filesystem::create_directories(path);
        std::ofstream(path / "platoon.obx", std::ios::binary)
            << platoonLine(kLeader, "Brigade Leader") << platoonLine(kPlatoons[0], "Rifle Platoon")
            << platoonLine(kPlatoons[1], "Mortar Platoon") << platoonLine(kPlatoons[2], "Tank Platoon")
            << platoonLine(kPlatoons[3], "Recce Platoon");

        CreatedList document;
        for (int i = 0; i < kCorps; ++i) {
            int added = 0;
            document.addItem(makeOrg(6, added), 6);
            items += added;
        }
        for (int i = 0; i < kTopCompanies; ++i) {
            int added = 0;
            document.addItem(makeOrg(1, added), 6);
            items += added;
        }
        while (items < kItemCount) {
            document.addItem(makeUnit(0, kPlatoons[0], "Independent Platoon"), 7);
            ++items;
        }
        documentFile = (path / "big.org").string();
        std::ofstream out(documentFile, std::ios::binary);
        document.write(out);
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Folder& folder()
{
    static Folder instance;
    return instance;
}

struct Editor {
    bench::SilentPlatform platform;
    FixedDialogs dialogs;
    std::unique_ptr<ui::EditorFrame> frame;

    Editor()
    {
        platform.documentFile = folder().documentFile;
        frame = std::make_unique<ui::EditorFrame>(platform, "", folder().path);
        frame->setDialogService(dialogs);
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
    }

    ui::CreatedTree& tree() const { return frame->createdTree(); }

    // Opens the document and paints the window.
    void open()
    {
        frame->onFileOpen();
        show();
    }
    void show() const
    {
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame->grab());
    }

    void select(const CreatedUnit& item) const
    {
        tree().selectionModel()->setCurrentIndex(tree().treeModel().indexOf(&item),
                                                 QItemSelectionModel::ClearAndSelect);
    }
    const CreatedUnit& top(std::size_t position) const { return *frame->document().items()[position]; }
};

std::map<std::string, std::vector<double>>& figures()
{
    static std::map<std::string, std::vector<double>> all;
    return all;
}

void record(benchmark::State& state, const std::string& name, Clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    figures()[name].push_back(seconds * 1000.0);
}

void BM_OpenAndShow(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        const auto start = Clock::now();
        editor.open();
        record(state, "open and show", start);
    }
    state.counters["items"] = static_cast<double>(editor.frame->document().nextSerialNumber);
}
BENCHMARK(BM_OpenAndShow)->Name("OpenAndShow")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One command on the document, each time on a fresh copy; `prepare` selects
// the item (and may open rows), outside the measured time.
template <class Prepare>
void runCommand(benchmark::State& state, const std::string& name, ui::CommandId command, Prepare prepare)
{
    Editor editor;
    for (auto _ : state) {
        editor.open();
        // The corps in the middle opened, as a user would.
        const CreatedUnit& corps = editor.top(kCorps / 2);
        editor.tree().expand(editor.tree().treeModel().indexOf(&corps));
        prepare(editor);
        editor.show();
        const auto start = Clock::now();
        editor.frame->editCommands().run(command);
        editor.show();
        record(state, name, start);
    }
}

const CreatedUnit& child(const CreatedUnit& item, std::size_t position)
{
    return *item.asOrg()->children()[position];
}

void BM_MoveDown(benchmark::State& state)
{
    runCommand(state, "move down (corps)", ui::CommandId::MoveDown, [](Editor& e) { e.select(e.top(kCorps / 2)); });
}
void BM_MoveToBottom(benchmark::State& state)
{
    runCommand(state, "move to bottom (corps)", ui::CommandId::MoveToBottom,
               [](Editor& e) { e.select(e.top(kCorps / 2)); });
}
void BM_Delete(benchmark::State& state)
{
    runCommand(state, "delete (corps)", ui::CommandId::Delete, [](Editor& e) { e.select(e.top(kCorps / 2)); });
}
void BM_Raise(benchmark::State& state)
{
    // A division of the corps raised to the top level.
    runCommand(state, "raise (division)", ui::CommandId::Raise,
               [](Editor& e) { e.select(child(e.top(kCorps / 2), 1)); });
}
void BM_Lower(benchmark::State& state)
{
    // The first top-level company lowered into the last corps.
    runCommand(state, "lower (company)", ui::CommandId::Lower, [](Editor& e) { e.select(e.top(kCorps)); });
}
void BM_Morale(benchmark::State& state)
{
    runCommand(state, "morale (corps)", ui::CommandId::Morale, [](Editor& e) {
        const CreatedUnit& corps = e.top(kCorps / 2);
        // Its first division, brigade, regiment, battalion and company open.
        const CreatedUnit* open = &corps;
        for (int depth = 0; depth < 5; ++depth) {
            open = &child(*open, 1);
            e.tree().expand(e.tree().treeModel().indexOf(open));
        }
        e.select(corps);
    });
}
BENCHMARK(BM_MoveDown)->Name("MoveDown")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MoveToBottom)->Name("MoveToBottom")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Delete)->Name("Delete")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Raise)->Name("Raise")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Lower)->Name("Lower")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Morale)->Name("Morale")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runUiBenchmarks(argc, argv))
        return 1;

    std::printf("\nCreated tree with %d created items (median of the runs, repaint included):\n", folder().items);
    bool allOk = true;
    for (const auto& [name, milliseconds] : figures()) {
        const double target = name == "open and show" ? kOpenTargetMs : kCommandTargetMs;
        const double value = median(milliseconds);
        const bool ok = value < target;
        allOk = allOk && ok;
        std::printf("  %-24s %8.2f ms  (target < %.0f ms) %s\n", name.c_str(), value, target, ok ? "ok" : "MISSED");
    }
    return allOk ? 0 : 1;
}
