// Undo and redo of every document change on a document of about 100,000
// items, Delete and Cut of its biggest top-level organization included; and
// the memory that a history of 1,000 changes adds to the document's.
#include "model/Clipboard.h"
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentChange.h"
#include "model/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace kestrel;

// Every item is made without a parent, with morale 6 and a fixed reference number shared by all
// items of its kind.
std::unique_ptr<CreatedUnit> make(UnitLevel level, std::uint32_t reference, const std::string& name)
{
    auto item = CreatedUnit::create(level, nullptr);
    item->referenceNumber = reference;
    item->name = name;
    item->morale = 6;
    return item;
}

// A division (level 5) of battalions, each of ten companies of a leader and
// thirteen platoons: 1 + battalions * 151 items.
std::unique_ptr<CreatedUnit> division(int battalions)
{
    // Each battalion holds 1 + 10 * (1 + 1 + 13) = 151 items, so a division of b battalions holds
    // 1 + 151b: 60,401 for 400 and 12,081 for 80.
    auto top = make(5, 2250001, "Division");
    for (int b = 0; b < battalions; ++b) {
        CreatedUnit& battalion = top->asOrg()->appendChild(make(2, 2220001, "Battalion " + std::to_string(b)));
        for (int c = 0; c < 10; ++c) {
            CreatedUnit& company = battalion.asOrg()->appendChild(make(1, 2210001, "Company"));
            company.asOrg()->appendChild(make(0, 22402, "HQ"));
            for (int p = 0; p < 13; ++p)
                company.asOrg()->appendChild(make(0, 22101, "Platoon"));
        }
    }
    return top;
}

// 60,401 items in the biggest division, three of 12,081, and platoons at the
// top level up to 100,000 items.
void buildDocument(CreatedList& document)
{
    // Cleared first so that the same document can be rebuilt.
    document.clear();
    std::size_t count = 0;
    // The divisions hold 60,401 + 3 * 12,081 = 96,644 items, and 3,356 lone platoons fill the rest
    // up to 100,000. The top level is thus four divisions followed by the platoons, which is why
    // items()[4] is the first lone platoon.
    for (int battalions : {400, 80, 80, 80}) {
        count += 1 + static_cast<std::size_t>(battalions) * 151;
        document.addItem(division(battalions), 6);
    }
    while (count < 100'000) {
        document.addItem(make(0, 22101, "Lone Platoon"), 6);
        ++count;
    }
}

// uordblks leaves out blocks that malloc served by mmap, which glibc counts separately in hblkhd.
std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

using Plan = std::function<std::unique_ptr<DocumentChange>(CreatedList&)>;

// The 60,401-item division, which buildDocument adds first; the plans call this once, before any
// change is applied.
CreatedUnit& biggest(CreatedList& document)
{
    return *document.items()[0];
}

// The last top-level item, always a lone platoon in the built document.
CreatedUnit& lastLone(CreatedList& document)
{
    return *document.items().back();
}

// Applies the planned change once, then times undo + redo pairs.
void undoRedo(benchmark::State& state, const Plan& plan)
{
    // The document, the history and the first application all happen before the timing loop. Each
    // undo + redo pair leaves the document in the changed state, so every iteration starts from
    // the same state.
    CreatedList document;
    buildDocument(document);
    UndoHistory history;
    history.push(plan(document), document);
    for (auto _ : state) {
        history.undo(document);
        history.redo(document);
        // Forces pending memory writes to count as done, so that the compiler cannot fold or drop
        // work across iterations.
        benchmark::ClobberMemory();
    }
    state.SetLabel("undo + redo");
}

void BM_Delete(benchmark::State& state)
{
    // Removes the 60,401-item division; Cut below differs only in passing "Cut" to planRemove.
    undoRedo(state, [](CreatedList& d) { return planRemove(d, biggest(d)).change; });
}
void BM_Cut(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planRemove(d, biggest(d), "Cut").change; });
}
void BM_MoveUp(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planMove(d, biggest(d), EditOp::MoveUp).change; });
}
void BM_MoveDown(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planMove(d, biggest(d), EditOp::MoveDown).change; });
}
void BM_MoveToTop(benchmark::State& state)
{
    // The last lone platoon, since the biggest division is already at the top.
    undoRedo(state, [](CreatedList& d) { return planMove(d, lastLone(d), EditOp::MoveToTop).change; });
}
void BM_MoveToBottom(benchmark::State& state)
{
    // Moves the biggest division past the 3,359 other top-level items.
    undoRedo(state, [](CreatedList& d) { return planMove(d, biggest(d), EditOp::MoveToBottom).change; });
}
void BM_Raise(benchmark::State& state)
{
    // The division's first child, a battalion of 151 items.
    undoRedo(state,
             [](CreatedList& d) { return planMove(d, *biggest(d).asOrg()->children()[0], EditOp::Raise).change; });
}
void BM_Lower(benchmark::State& state)
{
    // The first lone platoon goes into the division before it.
    undoRedo(state, [](CreatedList& d) { return planMove(d, *d.items()[4], EditOp::Lower).change; });
}
void BM_Rename(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planRename(biggest(d), "Renamed").change; });
}
void BM_Morale(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planMorale(biggest(d), 9).change; });
}
void BM_CommandRating(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planCommandRating(biggest(d), 4).change; });
}
void BM_PasteBiggest(benchmark::State& state)
{
    // The copy text is made only once, when the plan runs before timing starts, so only the undo
    // and redo of the paste are timed.
    undoRedo(state, [](CreatedList& d) { return planPaste(d, &biggest(d), copyText(biggest(d))).change; });
}
void BM_DuplicateBiggest(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) { return planDuplicate(d, biggest(d)).change; });
}
void BM_AppendDocument(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) {
        // A second 100,000-item document whose items are taken from the back, which leaves them in
        // reverse order in the vector. Inserting them at index d.items().size() appends them after
        // the last item, so each undo and redo moves 3,360 top-level trees.
        CreatedList other;
        buildDocument(other);
        std::vector<std::unique_ptr<CreatedUnit>> items;
        while (!other.items().empty())
            items.push_back(other.takeItem(other.items().size() - 1));
        return makeInsert(TreePlace{nullptr, d.items().size()}, std::move(items), "Append");
    });
}
void BM_Drop(benchmark::State& state)
{
    undoRedo(state, [](CreatedList& d) {
        // The sixth battalion's first company; place 0 puts the lone platoon first among its
        // children.
        CreatedOrg& target = *biggest(d).asOrg()->children()[5]->asOrg()->children()[0]->asOrg();
        return planRelocate(d, lastLone(d), TreePlace{&target, 0}).change;
    });
}
void BM_DateChange(benchmark::State& state)
{
    // A change that touches no item; it measures the fixed cost of an undo and a redo.
    undoRedo(state, [](CreatedList&) { return makeDateChange(MonthYear{1, 56}); });
}

// 1,000 changes of the kinds that neither take items out of the document
// nor bring new ones in (those move their items, which the document held or
// will hold), on random items: the history's own memory against the
// document's.
void BM_HistoryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        // Read before the document exists, so documentBytes covers only the built document.
        const std::size_t before = heapInUse();
        CreatedList document;
        buildDocument(document);
        const std::size_t documentBytes = heapInUse() - before;
        std::vector<CreatedUnit*> all;
        for (const auto& item : document.items())
            item->collectAll(all);
        // A fixed seed gives the same sequence of items and changes on every run.
        std::mt19937 random(12);
        UndoHistory history;
        // Read after the document and the empty history exist, so historyBytes is only what the
        // pushes add.
        const std::size_t withoutHistory = heapInUse();
        int pushed = 0;
        while (pushed < 1000) {
            CreatedUnit& item = *all[random() % all.size()];
            PlannedChange planned;
            // The remainder chooses one of nine change kinds, all of which keep the document's
            // items in it.
            switch (random() % 9) {
            case 0: planned = planMove(document, item, EditOp::MoveUp); break;
            case 1: planned = planMove(document, item, EditOp::MoveDown); break;
            case 2: planned = planMove(document, item, EditOp::MoveToTop); break;
            case 3: planned = planMove(document, item, EditOp::MoveToBottom); break;
            case 4: planned = planMove(document, item, EditOp::Raise); break;
            case 5: planned = planMove(document, item, EditOp::Lower); break;
            case 6: planned = planRename(item, "Renamed unit " + std::to_string(pushed)); break;
            case 7: planned = planMorale(item, 1 + static_cast<int>(random() % 10)); break;
            default: planned = planCommandRating(item, 1 + static_cast<int>(random() % 5)); break;
            }
            // A plan may give no change, as MoveUp of a first child may; such a draw is skipped
            // without counting, so exactly 1,000 changes are pushed.
            if (!planned.change)
                continue;
            history.push(std::move(planned.change), document);
            ++pushed;
        }
        const std::size_t historyBytes = heapInUse() - withoutHistory;
        // Decimal units: bytes divided by 1e6 for MB and by 1e3 for kB.
        state.counters["document_MB"] = static_cast<double>(documentBytes) / 1e6;
        state.counters["history_kB"] = static_cast<double>(historyBytes) / 1e3;
        state.counters["history_percent"] = 100.0 * static_cast<double>(historyBytes)
                                            / static_cast<double>(documentBytes);
    }
}

} // namespace

BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveToTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveToBottom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lower)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Morale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandRating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBiggest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicateBiggest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateChange)->Unit(benchmark::kMillisecond);
// A single iteration, since each one rebuilds a 100,000-item document and the counters report
// memory, not time.
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
