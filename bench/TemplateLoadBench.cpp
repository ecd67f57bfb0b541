// Loading the template database of a large synthetic game folder (all 29
// nations, about 100,000 templates), against a baseline that only reads every
// line of the same files with std::getline. Target: loading takes at most
// five times the baseline, measured in the same run.
//
// Environment: KESTREL_BENCH_SCALE scales the template counts (default 1).
#include "HeapCount.h"
#include "SyntheticData.h"

#include "builder/Workspace.h"
#include "templates/ErrorLog.h"
#include "templates/TemplateDatabase.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kestrel;

// The load's CPU time per iteration may be at most this many times the baseline's; main prints
// "met" or "MISSED" against it, but the exit status does not depend on the outcome.
constexpr double kTargetRatio = 5.0;
// These two names must match the benchmark functions' names, since main looks up the recorded
// times by run_name.function_name; renaming a function without them drops the ratio from the
// output without any error.
constexpr const char* kLoadName = "TemplateDatabaseLoad";
constexpr const char* kBaselineName = "GetlineBaseline";

// Set by main before any benchmark runs and only read afterwards; g_data's file list fixes the
// order in which the baseline reads the files.
fs::path g_folder;
bench::SyntheticSummary g_data;

// Each iteration builds a fresh Workspace on the folder and loads only its templates, so every
// iteration reads all the files from the start; the counter reports the database size of the last
// iteration.
void TemplateDatabaseLoad(benchmark::State& state)
{
    std::size_t templates = 0;
    for (auto _ : state) {
        auto workspace = std::make_unique<Workspace>(g_folder);
        auto fatal = workspace->load(Workspace::Parts::Templates);
        benchmark::DoNotOptimize(fatal);
        templates = workspace->database().size();
        // Only the loading is measured, not the freeing of the templates.
        state.PauseTiming();
        workspace.reset();
        state.ResumeTiming();
    }
    state.counters["templates"] = static_cast<double>(templates);
}

// Reads the same files, in the order loading reads them, adding up the line count and the text
// bytes without line ends; bytes goes to DoNotOptimize so that the reading loop cannot be dropped.
void GetlineBaseline(benchmark::State& state)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        // Reset per iteration so that the counter reports the lines of one pass, not a running
        // total over all iterations.
        lines = 0;
        std::size_t bytes = 0;
        // Declared outside the file loop, so its buffer's capacity is reused across every line of
        // every file.
        std::string line;
        for (const fs::path& path : g_data.templateFiles) {
            std::ifstream in(path);
            while (std::getline(in, line)) {
                ++lines;
                bytes += line.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// Each benchmark keeps iterating for at least two seconds, and its times are shown in
// milliseconds.
BENCHMARK(TemplateDatabaseLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GetlineBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the mean real and CPU time per iteration of every benchmark while
// printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double realMs = 0;
        double cpuMs = 0;
    };

    // Colour codes only when standard output is a terminal, so that redirected output holds plain
    // text.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skips aggregate rows and runs without iterations; the latter would make the division
            // below divide by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const auto iterations = static_cast<double>(run.iterations);
            // The accumulated times are in seconds, so times 1000 divided by iterations gives
            // milliseconds per iteration: 3.0 s over 20 iterations is 150 ms; a later run of the
            // same function overwrites the entry.
            times[run.run_name.function_name] = {run.real_accumulated_time * 1000.0 / iterations,
                                                 run.cpu_accumulated_time * 1000.0 / iterations};
        }
        // Forwarded unchanged, so the console output is the usual one.
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Times> times;
};

// ru_maxrss is a high-water mark, so a later reading also covers everything the process held
// before, the generated data included.
double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The generated data must load as clean data does, or the figures mean nothing.
bool checkData()
{
    // The log writes into a string, so that any entry at all, even a non-fatal one, can fail the
    // check below.
    std::ostringstream logText;
    ErrorLog log(logText);
    TemplateDatabase database;
    // Both heap figures are taken just before the load. Because the database is still alive at the
    // second reading, the difference is what it holds after loading, not the peak. mallinfo2 is
    // glibc's and adds mmapped blocks (hblkhd) to the used bytes.
    const std::size_t blocksBefore = bench::heapBlocks();
    const std::size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    const auto fatal = database.load(g_folder, log);
    const std::size_t blocks = bench::heapBlocks() - blocksBefore;
    const double heapMiB = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - heapBefore)
                           / (1024.0 * 1024.0);
    std::printf("Heap blocks while loading: %zu (%.2f per template); the loaded database holds %.1f MiB, %.1f MiB "
                "of it in its arena\n",
                blocks, static_cast<double>(blocks) / static_cast<double>(std::max<std::size_t>(1, database.size())),
                heapMiB, static_cast<double>(database.arena().bytes()) / (1024.0 * 1024.0));
    if (fatal) {
        std::cerr << "TemplateLoadBench: the synthetic data does not load: " << *fatal << '\n';
        return false;
    }
    // Requires the exact template count of the plan and an empty log; only the first 2000
    // characters of the log are printed.
    if (database.size() != g_data.templates || !logText.str().empty()) {
        std::cerr << "TemplateLoadBench: loaded " << database.size() << " of " << g_data.templates
                  << " templates; error log:\n"
                  << logText.str().substr(0, 2000);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    double scale = 1.0;
    // atof returns 0 for text that is not a number, which the max raises to 0.001; "0.5" halves
    // the template counts.
    if (const char* text = std::getenv("KESTREL_BENCH_SCALE"))
        scale = std::max(0.001, std::atof(text));

    std::random_device rd;
    // Process id plus a random number keep concurrent runs out of each other's folders;
    // writeSyntheticFolder creates it.
    g_folder = fs::temp_directory_path()
               / ("kestrel-load-bench-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    if (auto problem = bench::writeSyntheticFolder(g_folder, bench::loadBenchmarkPlan(scale), &g_data)) {
        std::cerr << "TemplateLoadBench: " << *problem << '\n';
        return 1;
    }
    std::printf("Synthetic data: %zu templates, %zu files, %zu lines, %.1f MiB\n", g_data.templates,
                g_data.templateFiles.size(), g_data.lines, static_cast<double>(g_data.bytes) / (1024.0 * 1024.0));
    const double peakBefore = peakMemoryMiB();

    int status = 0;
    // The benchmarks run only on data that loads cleanly; otherwise the status is 1 and the folder
    // is still removed.
    if (checkData()) {
        RecordingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto load = reporter.times.find(kLoadName);
        const auto baseline = reporter.times.find(kBaselineName);
        std::printf("\n");
        // Either time is missing when the command-line filter left its benchmark out; then no
        // ratio is printed.
        if (load != reporter.times.end() && baseline != reporter.times.end()) {
            // The ratio is taken on CPU time: both are single-threaded and
            // CPU-bound, and CPU time does not count other processes that
            // share the machine.
            const double ratio = load->second.cpuMs / baseline->second.cpuMs;
            std::printf("Template loading:  %8.1f ms CPU (%.1f ms real)\n", load->second.cpuMs, load->second.realMs);
            std::printf("getline baseline:  %8.1f ms CPU (%.1f ms real)\n", baseline->second.cpuMs,
                        baseline->second.realMs);
            std::printf("Ratio:             %8.2f (target <= %.0f): %s\n", ratio, kTargetRatio,
                        ratio <= kTargetRatio ? "met" : "MISSED");
        }
        std::printf("Peak memory (ru_maxrss): %.1f MiB (%.1f MiB before the first load)\n", peakMemoryMiB(),
                    peakBefore);
    } else {
        status = 1;
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    fs::remove_all(g_folder, ec);
    benchmark::Shutdown();
    return status;
}
