// Finding things in large trees: the Available tree's filter box over the
// 100,000-template synthetic folder, typed one keystroke at a time, and Find
// Next over a 100,000-item document, in the core and in the editor's Created
// tree (select, expand the parents, scroll, paint).
//
// Targets: each keystroke of the filter under 30 ms, with no row made below
// the templates; Find Next under 20 ms.
//
// Environment: KESTREL_BENCH_SCALE scales the template counts (default 1).
#include "Figures.h"
#include "SilentPlatform.h"
#include "UiBenchMain.h"
#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CreatedTree.h"
#include "ui/Navigation.h"
#include "ui/Platform.h"

#include "SyntheticData.h"

#include "model/CreatedFind.h"
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using bench::maximum;
using bench::median;
namespace fs = std::filesystem;

// The keystroke target is checked against the slowest keystroke in main, while the Find Next
// target is checked against the median.
constexpr double kKeystrokeTargetMs = 30.0;
constexpr double kFindTargetMs = 20.0;
// Typed one character at a time; "t" alone matches every template ("type").
constexpr const char* kTyped[] = {"type 12", "division", "d10"};

// A missing variable gives 1; text that atof cannot read gives 0, which the clamp raises to 0.01,
// as does any value below 0.01.
double scale()
{
    const char* text = std::getenv("KESTREL_BENCH_SCALE");
    return text == nullptr ? 1.0 : std::max(0.01, std::atof(text));
}

// Built once, on the first call: the synthetic folder is written under the temp directory with the
// process id in its name, loaded, then removed, so later benchmarks share one database. A failed
// write ends the process with status 1; load problems go to a log that is discarded, and removal
// errors are ignored.
TemplateDatabase& database()
{
    static const std::unique_ptr<TemplateDatabase> db = [] {
        const fs::path folder = fs::temp_directory_path() / ("kestrel-findbench-" + std::to_string(::getpid()));
        bench::SyntheticPlan plan = bench::loadBenchmarkPlan(scale());
        plan.nameLists = false;
        if (const auto problem = bench::writeSyntheticFolder(folder, plan)) {
            std::fprintf(stderr, "FindBench: %s\n", problem->c_str());
            std::exit(1);
        }
        auto d = std::make_unique<TemplateDatabase>();
        ErrorLog log;
        d->load(folder, log);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return d;
    }();
    return *db;
}

// 1,000 battalions of nine companies of ten platoons: 100,000 items. The one
// item called "Target" is the last but one, so every Find Next goes round
// the whole document.
CreatedList& document()
{
    // Serial numbers run depth first (battalion, its companies, each company's platoons), and
    // nextSerialNumber ends at the total: 1000 × (1 + 9 × (1 + 10)) = 100,000.
    static const std::unique_ptr<CreatedList> list = [] {
        auto doc = std::make_unique<CreatedList>();
        int serial = 0;
        for (int b = 0; b < 1000; ++b) {
            auto battalion = CreatedUnit::create(2, nullptr);
            battalion->setName("Battalion " + std::to_string(b));
            battalion->serialNumber = serial++;
            for (int c = 0; c < 9; ++c) {
                auto company = CreatedUnit::create(1, battalion->asOrg());
                company->setName("Company " + std::to_string(c));
                company->serialNumber = serial++;
                for (int p = 0; p < 10; ++p) {
                    auto platoon = CreatedUnit::create(0, company->asOrg());
                    platoon->setName(b == 999 && c == 8 && p == 8 ? "Target" : "Platoon " + std::to_string(p));
                    platoon->serialNumber = serial++;
                    company->asOrg()->appendChild(std::move(platoon));
                }
                battalion->asOrg()->appendChild(std::move(company));
            }
            doc->appendItem(std::move(battalion));
        }
        doc->nextSerialNumber = serial;
        return doc;
    }();
    return *list;
}

// Filled across every iteration of BM_FilterKeystrokes and read by main after all runs:
// milliseconds gets one entry per keystroke, prepareMilliseconds one per iteration,
// rowsBelowTemplates is a sum, largestMatch a maximum, and templates is overwritten each time.
struct Keystrokes {
    std::vector<double> milliseconds;
    std::vector<double> prepareMilliseconds;
    std::size_t rowsBelowTemplates = 0;
    std::size_t largestMatch = 0;
    std::size_t templates = 0;
};

// Function-local statics let the benchmarks leave their figures for main, which prints them only
// after runUiBenchmarks returns.
Keystrokes& keystrokes()
{
    static Keystrokes k;
    return k;
}

std::vector<double>& coreFinds()
{
    static std::vector<double> v;
    return v;
}

std::vector<double>& uiFinds()
{
    static std::vector<double> v;
    return v;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The rows the filtered tree holds above the templates, and its templates:
// what the filter may make.
std::size_t filteredRows(const ui::AvailableTreeModel& model)
{
    // The root, each top-level row and each of their children, plus the matched templates; created
    // rows beyond this count are taken as rows made below the templates.
    const QModelIndex root = model.rootIndex();
    std::size_t rows = 1;
    for (int n = 0; n < model.rowCount(root); ++n)
        rows += 1 + static_cast<std::size_t>(model.rowCount(model.index(n, 0, root)));
    return rows + model.filterMatchCount();
}

void BM_FilterKeystrokes(benchmark::State& state)
{
    bench::SilentPlatform platform;
    Keystrokes& figure = keystrokes();
    for (auto _ : state) {
        // A fresh tree each iteration, shown and with its pending events handled before any
        // timing, so construction and the first paint stay out of the figures.
        ui::AvailableTree tree(database(), platform);
        tree.resize(800, 600);
        tree.show();
        QApplication::processEvents();
        figure.templates = database().size();
        // What the filter box does when it gets the focus.
        const auto prepared = std::chrono::steady_clock::now();
        tree.prepareFilter();
        figure.prepareMilliseconds.push_back(since(prepared));
        double total = 0;
        for (const char* word : kTyped) {
            std::string typed;
            // Each character extends the filter by one, so "type 12" is seven keystrokes ("t",
            // "ty", …) and the three words make 18 per iteration.
            for (const char c : std::string(word)) {
                typed += c;
                const std::size_t before = tree.treeModel().createdRowCount();
                const auto start = std::chrono::steady_clock::now();
                tree.setFilterText(QString::fromLatin1(typed));
                // Grabbing the viewport forces a paint, so each keystroke's time includes drawing
                // the filtered rows.
                benchmark::DoNotOptimize(tree.viewport()->grab());
                const double ms = since(start);
                total += ms;
                figure.milliseconds.push_back(ms);
                const std::size_t made = tree.treeModel().createdRowCount() - before;
                // The min keeps the subtraction from wrapping when fewer rows were made than the
                // filter may make.
                figure.rowsBelowTemplates += made - std::min(made, filteredRows(tree.treeModel()));
                figure.largestMatch = std::max(figure.largestMatch, tree.treeModel().filterMatchCount());
            }
            // Clearing is not timed; it makes each word start from an empty filter.
            tree.setFilterText({});
        }
        // Manual time is in seconds: the sum of this iteration's keystroke times only.
        state.SetIterationTime(total / 1000.0);
    }
}
// Three iterations give 54 keystroke samples for the median and the slowest.
BENCHMARK(BM_FilterKeystrokes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CoreFindNext(benchmark::State& state)
{
    const CreatedList& doc = document();
    const CreatedFind find("TARGET");
    // Carried over between iterations: each search starts from the previous result, the first from
    // nullptr.
    const CreatedUnit* at = nullptr;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        at = find.find(doc, at, CreatedFind::Direction::Next);
        benchmark::DoNotOptimize(at);
        const double ms = since(start);
        coreFinds().push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_CoreFindNext)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditorFindNext(benchmark::State& state)
{
    bench::SilentPlatform platform;
    // The two trees are given the window as parent, so Qt deletes them with it at the end of the
    // function.
    QWidget window;
    auto* available = new ui::AvailableTree(database(), platform, &window);
    auto* created = new ui::CreatedTree(document(), database(), &window);
    // The callback ignores every message Navigation passes it.
    ui::Navigation navigation(&window, *available, *created, document(), [](const std::string&) {});
    created->resize(800, 600);
    created->show();
    QApplication::processEvents();
    // Set once before the loop; each findNext continues from where the previous one left the
    // selection.
    navigation.findBox().setText(QStringLiteral("target"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        navigation.findNext();
        // Includes the paint of the Created tree after the selection, expansion and scrolling that
        // findNext does.
        benchmark::DoNotOptimize(created->viewport()->grab());
        const double ms = since(start);
        uiFinds().push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_EditorFindNext)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A failed benchmark run ends with status 1 before any figures are printed.
    if (!bench::runUiBenchmarks(argc, argv))
        return 1;

    const Keystrokes& k = keystrokes();
    bool ok = true;
    // A benchmark left out of the run leaves its figures empty; its section is then not printed
    // and does not count against the result.
    if (!k.milliseconds.empty()) {
        const bool timeOk = maximum(k.milliseconds) < kKeystrokeTargetMs;
        // Any row made below the templates misses the target, however fast the keystrokes were.
        const bool rowsOk = k.rowsBelowTemplates == 0;
        ok = ok && timeOk && rowsOk;
        std::printf("\nFilter keystrokes over %zu templates (largest match %zu):\n", k.templates, k.largestMatch);
        std::printf("  median %.3f ms, slowest %.3f ms (target < %.0f ms) %s; rows made below templates: %zu %s\n",
                    median(k.milliseconds), maximum(k.milliseconds), kKeystrokeTargetMs, timeOk ? "ok" : "MISSED",
                    k.rowsBelowTemplates, rowsOk ? "ok" : "MISSED");
        std::printf("  indexing the templates when the box gets the focus: median %.3f ms\n",
                    median(k.prepareMilliseconds));
    }
    // Each pair holds its own copy of the figures it reports.
    for (const auto& [name, values] : {std::pair{"core", coreFinds()}, std::pair{"editor", uiFinds()}}) {
        if (values.empty())
            continue;
        const bool timeOk = median(values) < kFindTargetMs;
        ok = ok && timeOk;
        std::printf(
            "Find Next in a 100,000-item document (%s): median %.3f ms, slowest %.3f ms (target < %.0f ms) %s\n", name,
            median(values), maximum(values), kFindTargetMs, timeOk ? "ok" : "MISSED");
    }
    // Status 0 needs every reported target met; when no benchmark ran at all, ok stays true.
    return ok ? 0 : 1;
}
