// The Created tree in the editor's main window with a document of 100,000
// and of 1,000,000 created items: opening the file and showing it, Expand All
// and Collapse All, Find Next, the edit commands with their undo and redo,
// and the chart of the selected organization, each measured to the end of the
// repaint that shows its result; and the editor's resident size once the
// million items are open and expanded.
//
// The document: corps built as the builder builds them (a leader, then three
// subordinates per echelon, four platoons per company; 1,700 items each), one
// per 2,000 items, then companies (6 items each) at the top level, one per 40
// items: 50 corps and 2,500 companies for 100,000 items (2,550 rows under the
// expanded root), 500 corps and 25,000 companies for a million. One platoon
// deep in the middle corps is called "Sought", so that Find Next opens its
// path; nothing is called "Nowhere".
//
// Targets: at 100,000 items, opening and showing under 300 ms and each command
// under 20 ms; at a million, opening and showing under 1 s, Expand All under
// 2 s, Collapse All under 1 s, Find Next under 100 ms, each command, undo and
// redo under 20 ms, the chart under 100 ms, and under 250 MB resident in all.
#include "Figures.h"
#include "SilentPlatform.h"
#include "UiBenchMain.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DialogService.h"
#include "ui/DocumentUndoStack.h"
#include "ui/EditCommands.h"
#include "ui/EditorFrame.h"
#include "ui/Navigation.h"
#include "ui/Platform.h"
#include "ui/chart/ChartDock.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "templates/RecordReaders.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <ctime>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kestrel;
using bench::median;
using Clock = std::chrono::steady_clock;

constexpr int kSmall = 100'000;
constexpr int kLarge = 1'000'000;

constexpr std::uint32_t kLeader = 22403;
constexpr std::uint32_t kPlatoons[] = {22101, 22102, 22103, 22104};

// Answers the morale dialog with 9.
class FixedDialogs : public ui::DialogService {
public:
    std::optional<int> askMorale(QWidget*, int, const QRect&) override { return 9; }
    std::optional<int> askCommandRating(QWidget*, int, const QRect&) override { return 3; }
    DescriptionAnswer askDescription(QWidget*, const std::string&, const std::string&) override { return {}; }
    ChoiceAnswer askChoice(QWidget*, const std::string&, const SuborganizationEntry&) override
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

const CreatedUnit& child(const CreatedUnit& item, std::size_t position)
{
    return *item.asOrg()->children()[position];
}

// A game folder with the platoon templates of the document, and the
// document's file in it.
struct Folder {
    std::filesystem::path path;
    std::string documentFile;
    int items = 0;
    int corps = 0;

    explicit Folder(int itemCount) : corps(itemCount / 2000)
    {
        path = std::filesystem::temp_directory_path() / ("kestrel-created-tree-bench-" + std::to_string(itemCount));
        std::filesystem::create_directories(path);
        std::ofstream(path / "platoon.obx", std::ios::binary)
            << platoonLine(kLeader, "Brigade Leader") << platoonLine(kPlatoons[0], "Rifle Platoon")
            << platoonLine(kPlatoons[1], "Mortar Platoon") << platoonLine(kPlatoons[2], "Tank Platoon")
            << platoonLine(kPlatoons[3], "Recce Platoon");
        {
            CreatedList document;
            for (int i = 0; i < corps; ++i) {
                int added = 0;
                document.addItem(makeOrg(6, added), 6);
                items += added;
            }
            for (int i = 0; i < itemCount / 40; ++i) {
                int added = 0;
                document.addItem(makeOrg(1, added), 6);
                items += added;
            }
            while (items < itemCount) {
                document.addItem(makeUnit(0, kPlatoons[0], "Independent Platoon"), 7);
                ++items;
            }
            // Corps, division, brigade, regiment, battalion, company, platoon.
            const CreatedUnit* sought = document.items()[static_cast<std::size_t>(corps / 2)].get();
            for (int depth = 0; depth < 6; ++depth)
                sought = &child(*sought, 3);
            const_cast<CreatedUnit*>(sought)->setName("Sought");
            documentFile = (path / "big.org").string();
            std::ofstream out(documentFile, std::ios::binary);
            document.write(out);
        }
        // What the generation freed goes back to the system, so that the
        // resident size measured later is the editor's.
        malloc_trim(0);
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Folder& folder(int items)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& made = folders[items];
    if (!made)
        made = std::make_unique<Folder>(items);
    return *made;
}

struct Editor {
    bench::SilentPlatform platform;
    FixedDialogs dialogs;
    std::unique_ptr<ui::EditorFrame> frame;
    int corps;

    explicit Editor(int items) : corps(folder(items).corps)
    {
        platform.documentFile = folder(items).documentFile;
        // What the editors of earlier runs freed goes back to the system.
        malloc_trim(0);
        frame = std::make_unique<ui::EditorFrame>(platform, "", folder(items).path);
        frame->setDialogService(dialogs);
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
    }

    ui::CreatedTree& tree() const { return frame->createdTree(); }
    ui::Navigation& navigation() const { return frame->navigation(); }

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
    const CreatedUnit& middleCorps() const { return top(static_cast<std::size_t>(corps / 2)); }
};

// The processor time of the process so far, in milliseconds.
double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The runs of one figure: real time and processor time, in milliseconds.
struct Runs {
    std::vector<double> real;
    std::vector<double> processor;
};

// Figures by document size and name.
std::map<std::pair<int, std::string>, Runs>& figures()
{
    static std::map<std::pair<int, std::string>, Runs> all;
    return all;
}

// The largest resident size seen with the million items open, in KiB.
long largeResidentKilobytes = 0;

// Times one step to the end of its repaint.
template <class Step>
void timed(benchmark::State& state, Editor& editor, const std::string& name, Step step)
{
    const double processorStart = processorMs();
    const auto start = Clock::now();
    step();
    editor.show();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    Runs& runs = figures()[{static_cast<int>(state.range(0)), name}];
    runs.real.push_back(seconds * 1000.0);
    runs.processor.push_back(processorMs() - processorStart);
}

void BM_OpenAndShow(benchmark::State& state)
{
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        timed(state, editor, "open and show", [&] { editor.frame->onFileOpen(); });
}

void BM_ExpandAndCollapseAll(benchmark::State& state)
{
    Editor editor(static_cast<int>(state.range(0)));
    editor.open();
    for (auto _ : state) {
        timed(state, editor, "expand all", [&] { editor.navigation().expandAllCreated(); });
        if (state.range(0) == kLarge)
            largeResidentKilobytes = std::max(largeResidentKilobytes, bench::statusKilobytes("VmRSS"));
        timed(state, editor, "collapse all", [&] { editor.navigation().collapseAllCreated(); });
    }
}

// Find Next from the root: the one match deep in the middle corps with the
// tree collapsed and with every row expanded, and a text that nothing matches.
void BM_FindNext(benchmark::State& state)
{
    Editor editor(static_cast<int>(state.range(0)));
    editor.open();
    QLineEdit& box = editor.navigation().findBox();
    for (auto _ : state) {
        editor.navigation().collapseAllCreated();
        editor.tree().setCurrentIndex(editor.tree().treeModel().rootIndex());
        box.setText(QStringLiteral("sought"));
        editor.show();
        timed(state, editor, "find next (collapsed)", [&] { editor.navigation().findNext(); });
        editor.navigation().expandAllCreated();
        editor.tree().setCurrentIndex(editor.tree().treeModel().rootIndex());
        editor.show();
        timed(state, editor, "find next (expanded)", [&] { editor.navigation().findNext(); });
        box.setText(QStringLiteral("nowhere"));
        timed(state, editor, "find next (no match)", [&] { editor.navigation().findNext(); });
    }
}

// The chart panel open; the middle corps (1,700 items) selected.
void BM_ChartOfSelection(benchmark::State& state)
{
    Editor editor(static_cast<int>(state.range(0)));
    editor.open();
    editor.frame->chartDock().show();
    for (auto _ : state) {
        editor.select(editor.top(0));
        editor.show();
        timed(state, editor, "chart of the selection", [&] { editor.select(editor.middleCorps()); });
    }
}

// One command on the document, each time on a fresh copy, then its undo and
// its redo; `prepare` selects the item (and may open rows), outside the
// measured time.
template <class Prepare>
void runCommand(benchmark::State& state, const std::string& name, ui::CommandId command, Prepare prepare)
{
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        editor.open();
        // The corps in the middle opened, as a user would.
        editor.tree().expand(editor.tree().treeModel().indexOf(&editor.middleCorps()));
        prepare(editor);
        editor.show();
        timed(state, editor, name, [&] { editor.frame->editCommands().run(command); });
        timed(state, editor, "undo " + name, [&] { editor.frame->history().undo(); });
        timed(state, editor, "redo " + name, [&] { editor.frame->history().redo(); });
    }
}

void BM_MoveDown(benchmark::State& state)
{
    runCommand(state, "move down (corps)", ui::CommandId::MoveDown, [](Editor& e) { e.select(e.middleCorps()); });
}
void BM_MoveToBottom(benchmark::State& state)
{
    runCommand(state, "move to bottom (corps)", ui::CommandId::MoveToBottom,
               [](Editor& e) { e.select(e.middleCorps()); });
}
void BM_Delete(benchmark::State& state)
{
    runCommand(state, "delete (corps)", ui::CommandId::Delete, [](Editor& e) { e.select(e.middleCorps()); });
}
void BM_Raise(benchmark::State& state)
{
    // A division of the corps raised to the top level.
    runCommand(state, "raise (division)", ui::CommandId::Raise, [](Editor& e) { e.select(child(e.middleCorps(), 1)); });
}
void BM_Lower(benchmark::State& state)
{
    // The first top-level company lowered into the last corps.
    runCommand(state, "lower (company)", ui::CommandId::Lower,
               [](Editor& e) { e.select(e.top(static_cast<std::size_t>(e.corps))); });
}
void BM_Morale(benchmark::State& state)
{
    runCommand(state, "morale (corps)", ui::CommandId::Morale, [](Editor& e) {
        // Its first division, brigade, regiment, battalion and company open.
        const CreatedUnit* open = &e.middleCorps();
        for (int depth = 0; depth < 5; ++depth) {
            open = &child(*open, 1);
            e.tree().expand(e.tree().treeModel().indexOf(open));
        }
        e.select(e.middleCorps());
    });
}

// Five runs of each at 100,000 items, three at a million.
void smallRuns(benchmark::internal::Benchmark* b)
{
    b->Arg(kSmall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}
void largeRuns(benchmark::internal::Benchmark* b)
{
    b->Arg(kLarge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

#define KESTREL_BOTH_SIZES(function, name)                                                                             \
    BENCHMARK(function)->Name(name)->Apply(smallRuns);                                                                 \
    BENCHMARK(function)->Name(name)->Apply(largeRuns)

KESTREL_BOTH_SIZES(BM_OpenAndShow, "OpenAndShow");
KESTREL_BOTH_SIZES(BM_ExpandAndCollapseAll, "ExpandAndCollapseAll");
KESTREL_BOTH_SIZES(BM_FindNext, "FindNext");
KESTREL_BOTH_SIZES(BM_ChartOfSelection, "ChartOfSelection");
KESTREL_BOTH_SIZES(BM_MoveDown, "MoveDown");
KESTREL_BOTH_SIZES(BM_MoveToBottom, "MoveToBottom");
KESTREL_BOTH_SIZES(BM_Delete, "Delete");
KESTREL_BOTH_SIZES(BM_Raise, "Raise");
KESTREL_BOTH_SIZES(BM_Lower, "Lower");
KESTREL_BOTH_SIZES(BM_Morale, "Morale");

// The target of a figure, in milliseconds.
double targetMs(int items, const std::string& name)
{
    const bool large = items == kLarge;
    if (name == "open and show")
        return large ? 1000.0 : 300.0;
    if (name == "expand all")
        return 2000.0;
    if (name == "collapse all")
        return 1000.0;
    if (name.starts_with("find next") || name == "chart of the selection")
        return 100.0;
    return 20.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runUiBenchmarks(argc, argv))
        return 1;

    // The targets hold for the processor time: the editor does its work on
    // one thread, and other work on a shared machine stretches only the real
    // time, which is shown beside it.
    bool allOk = true;
    int shownSize = 0;
    for (const auto& [key, runs] : figures()) {
        const auto& [items, name] = key;
        if (items != shownSize) {
            std::printf("\nCreated tree with %d created items (median of the runs, repaint included; processor time, "
                        "real time):\n",
                        items);
            shownSize = items;
        }
        const double target = targetMs(items, name);
        const double value = median(runs.processor);
        const bool ok = value < target;
        allOk = allOk && ok;
        std::printf("  %-34s %9.2f ms  %9.2f ms real  (target < %.0f ms) %s\n", name.c_str(), value, median(runs.real),
                    target, ok ? "ok" : "MISSED");
    }
    if (largeResidentKilobytes > 0) {
        constexpr double kTargetMb = 250.0;
        const double megabytes = static_cast<double>(largeResidentKilobytes) * 1024.0 / 1e6;
        const bool ok = megabytes < kTargetMb;
        allOk = allOk && ok;
        std::printf("  %-34s %9.1f MB  (target < %.0f MB) %s\n", "resident, a million items expanded", megabytes,
                    kTargetMb, ok ? "ok" : "MISSED");
    }
    return allOk ? 0 : 1;
}
