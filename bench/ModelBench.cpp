// Reading and writing a document of a million created items, against a
// baseline that moves the same bytes line by line.
#include "Figures.h"
#include "HeapCount.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using bench::statusKilobytes;

constexpr int kItemCount = 1'000'000;

// Appends to a string whose room was reserved beforehand, so that both the
// writer and the baseline pay the same for the sink.
class StringSink : public std::streambuf {
public:
    explicit StringSink(std::size_t room) { text.reserve(room); }
    std::string text;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
};

// Hands out the characters of a text without copying them, so that each read
// starts without a large allocation that would disturb the heap.
class TextSource : public std::streambuf {
public:
    explicit TextSource(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
const char* const kLevelNames[] = {"Rifle Platoon", "Infantry Company", "Battalion", "Regiment",
                                   "Brigade",       "Division",         "Corps",     "Army"};

// An organization as the builder makes it, depth first and in order: a leader
// first, then its subordinates, three to an echelon (divisions hold
// regiments) and four platoons to a company.
void fillOrg(CreatedOrg& org, int& count)
{
    auto leader = CreatedUnit::create(0, nullptr);
    leader->referenceNumber = 22403;
    leader->setName("Col. Avner Shapiro");
    org.appendChild(std::move(leader));
    ++count;
    const int subordinates = org.level == 1 ? 4 : 3;
    for (int i = 0; i < subordinates; ++i) {
        const UnitLevel childLevel = org.level == 5 ? 3 : org.level - 1;
        auto child = CreatedUnit::create(childLevel, nullptr);
        child->referenceNumber = childLevel == 0 ? 22101u + static_cast<std::uint32_t>(i)
                                                 : 2200001u + static_cast<std::uint32_t>(childLevel) * 10000u;
        child->setName(std::string(kOrdinals[i]) + ' ' + kLevelNames[childLevel]);
        ++count;
        CreatedUnit& added = org.appendChild(std::move(child));
        if (CreatedOrg* childOrg = added.asOrg())
            fillOrg(*childOrg, count);
    }
}

std::unique_ptr<CreatedUnit> makeOrg(UnitLevel level, int ordinal, int& count)
{
    auto top = CreatedUnit::create(level, nullptr);
    top->referenceNumber = 2200001u + static_cast<std::uint32_t>(level) * 10000u;
    top->setName(std::string(kOrdinals[ordinal % 6]) + ' ' + kLevelNames[level]);
    ++count;
    fillOrg(*top->asOrg(), count);
    return top;
}

// A few hundred armies, topped up with single platoons.
const CreatedList& sampleDocument()
{
    static const std::unique_ptr<CreatedList> list = [] {
        auto built = std::make_unique<CreatedList>();
        int count = 0;
        for (int i = 0; count < kItemCount - 2000; ++i) {
            int added = 0;
            built->addItem(makeOrg(7, i, added), 6);
            count += added;
        }
        while (count < kItemCount) {
            auto platoon = CreatedUnit::create(0, nullptr);
            platoon->referenceNumber = 22105;
            platoon->setName("Independent Platoon");
            built->addItem(std::move(platoon), 7);
            ++count;
        }
        return built;
    }();
    return *list;
}

const std::string& sampleText()
{
    static const std::string text = [] {
        std::ostringstream out;
        sampleDocument().write(out);
        return out.str();
    }();
    return text;
}

const std::vector<std::string>& sampleLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> result;
        std::istringstream in(sampleText());
        std::string line;
        while (std::getline(in, line))
            result.push_back(line + '\n');
        return result;
    }();
    return lines;
}

// Sets the peak resident size back to the current one, so that the next
// peak belongs to what runs after this.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Documents that the benchmarks made in fresh memory live on until the
// process ends: freed, their memory would be handed to the next benchmark
// that is meant to start in fresh memory as well.
std::vector<std::unique_ptr<CreatedList>>& keptDocuments()
{
    static auto* const documents = new std::vector<std::unique_ptr<CreatedList>>();
    return *documents;
}

// The kernel's share of the timed parts of a benchmark: the system time and
// the pages it handed out (page faults), per iteration. Fresh pages cost the
// kernel a fault each, and on this kind of machine not a cheap one.
class KernelShare {
public:
    void start() { before_ = now(); }
    void stop()
    {
        const Usage after = now();
        systemMilliseconds_ += after.systemMilliseconds - before_.systemMilliseconds;
        pageFaults_ += static_cast<double>(after.pageFaults - before_.pageFaults);
    }
    void report(benchmark::State& state) const
    {
        state.counters["system_ms"] = benchmark::Counter(systemMilliseconds_, benchmark::Counter::kAvgIterations);
        state.counters["page_faults"] = benchmark::Counter(pageFaults_, benchmark::Counter::kAvgIterations);
    }

private:
    struct Usage {
        double systemMilliseconds = 0;
        long pageFaults = 0;
    };
    static Usage now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {static_cast<double>(usage.ru_stime.tv_sec) * 1e3 + static_cast<double>(usage.ru_stime.tv_usec) / 1e3,
                usage.ru_minflt};
    }

    Usage before_;
    double systemMilliseconds_ = 0;
    double pageFaults_ = 0;
};

// The bytes that the loaded document takes on the heap, and how far the
// resident size grew while it was read (the heap and the item pool's large
// pages), measured in main().
std::size_t documentHeapBytes = 0;
std::size_t documentResidentBytes = 0;

void BM_WriteDocument(benchmark::State& state)
{
    const CreatedList& list = sampleDocument();
    for (auto _ : state) {
        StringSink sink(sampleText().size());
        std::ostream out(&sink);
        list.write(out);
        benchmark::DoNotOptimize(sink.text.data());
        if (sink.text.size() != sampleText().size())
            state.SkipWithError("written text differs in size");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

void BM_WriteBaseline(benchmark::State& state)
{
    const auto& lines = sampleLines();
    for (auto _ : state) {
        StringSink sink(sampleText().size());
        std::ostream out(&sink);
        for (const std::string& line : lines)
            out << line;
        benchmark::DoNotOptimize(sink.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

// Each read fills a new document in memory that the process has not used
// before, as the editor's first Open does.
void BM_ReadDocument(benchmark::State& state)
{
    KernelShare kernel;
    for (auto _ : state) {
        state.PauseTiming();
        TextSource source(sampleText());
        std::istream in(&source);
        keptDocuments().push_back(std::make_unique<CreatedList>());
        CreatedList& list = *keptDocuments().back();
        kernel.start();
        state.ResumeTiming();
        if (!list.read(in).good() || list.items().size() != sampleDocument().items().size())
            state.SkipWithError("read failed");
        kernel.stop();
    }
    kernel.report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

// The items of the sample in the order of the file, as a reader meets them:
// the level, the name (an index into the few names used) and, for an
// organization, the number of its children.
struct PlannedItem {
    UnitLevel level;
    std::uint32_t name;
    std::uint32_t children;
};

struct ItemPlan {
    std::vector<PlannedItem> items;
    std::vector<std::string> names;
};

const ItemPlan& itemPlan()
{
    static const ItemPlan plan = [] {
        ItemPlan built;
        std::map<std::string, std::uint32_t> nameIndex;
        std::vector<CreatedUnit*> all;
        for (const auto& item : sampleDocument().items())
            item->collectAll(all); // collecting changes nothing
        for (const CreatedUnit* item : all) {
            const auto [entry, added] = nameIndex.emplace(item->name, static_cast<std::uint32_t>(built.names.size()));
            if (added)
                built.names.emplace_back(std::string_view(item->name));
            const CreatedOrg* org = orgOf(*item);
            built.items.push_back(
                {item->level, entry->second, static_cast<std::uint32_t>(org != nullptr ? org->children().size() : 0)});
        }
        return built;
    }();
    return plan;
}

// Not a read at all: the same items, names and children lists made in fresh
// memory, in the same order and sizes as the reader makes them, without
// links between them. This is the floor under any reading into this model.
void BM_AllocateItemsOnly(benchmark::State& state)
{
    const ItemPlan& plan = itemPlan();
    KernelShare kernel;
    for (auto _ : state) {
        state.PauseTiming();
        keptDocuments().push_back(std::make_unique<CreatedList>());
        CreatedList& document = *keptDocuments().back();
        document.reserveItems(plan.items.size());
        kernel.start();
        state.ResumeTiming();
        for (const PlannedItem& planned : plan.items) {
            std::unique_ptr<CreatedUnit> item = CreatedUnit::create(planned.level, nullptr);
            item->name = std::string(plan.names[planned.name]); // made at its final size
            if (CreatedOrg* org = orgOf(*item))
                org->reserveChildren(planned.children);
            document.appendItem(std::move(item));
        }
        kernel.stop();
    }
    kernel.report(state);
}

// The kernel's part of that floor: as many fresh pages as the loaded
// document fills (its growth of the resident size: the item pool's blocks
// are not on the heap), each written once and nothing else done.
void BM_TouchFreshPages(benchmark::State& state)
{
    constexpr std::size_t kPage = 4096;
    KernelShare kernel;
    for (auto _ : state) {
        // A block this large is mapped for itself and given back when freed.
        std::unique_ptr<char[]> block(new char[documentResidentBytes]);
        kernel.start();
        for (std::size_t offset = 0; offset < documentResidentBytes; offset += kPage)
            block[offset] = 1;
        benchmark::DoNotOptimize(block.get());
        kernel.stop();
        state.PauseTiming();
        block.reset();
        state.ResumeTiming();
    }
    kernel.report(state);
}

// Reading again and again into one document, as opening one file after
// another does in the editor: the items of the previous file are destroyed
// first (not timed: that is no reading), and the new ones take the memory
// that those gave back.
void BM_ReadDocumentAgain(benchmark::State& state)
{
    CreatedList list;
    KernelShare kernel;
    for (auto _ : state) {
        state.PauseTiming();
        TextSource source(sampleText());
        std::istream in(&source);
        list.clear();
        kernel.start();
        state.ResumeTiming();
        if (!list.read(in).good() || list.items().size() != sampleDocument().items().size())
            state.SkipWithError("read failed");
        kernel.stop();
    }
    kernel.report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

void BM_ReadBaseline(benchmark::State& state)
{
    KernelShare kernel;
    for (auto _ : state) {
        state.PauseTiming();
        TextSource source(sampleText());
        std::istream in(&source);
        kernel.start();
        state.ResumeTiming();
        std::string line;
        std::size_t total = 0;
        while (std::getline(in, line))
            total += line.size();
        benchmark::DoNotOptimize(total);
        kernel.stop();
    }
    kernel.report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AllocateItemsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TouchFreshPages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadDocumentAgain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteBaseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints, after the usual table, how each operation compares with its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            // Processor time: other work on the machine does not count.
            times_[name.substr(0, name.find('/'))] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        struct Comparison {
            const char* what;
            const char* own;
            const char* base;
            const char* note;
        };
        const Comparison comparisons[] = {
            {"read into fresh memory", "BM_ReadDocument", "BM_ReadBaseline", "target at most 3"},
            {"read into reused memory", "BM_ReadDocumentAgain", "BM_ReadBaseline", "target at most 3"},
            {"items made, nothing read", "BM_AllocateItemsOnly", "BM_ReadBaseline", "floor: fresh memory"},
            {"fresh pages alone", "BM_TouchFreshPages", "BM_ReadBaseline", "floor: the kernel's part"},
            {"write", "BM_WriteDocument", "BM_WriteBaseline", "target at most 1.6"},
        };
        for (const Comparison& comparison : comparisons) {
            const auto own = times_.find(comparison.own);
            const auto base = times_.find(comparison.base);
            if (own == times_.end() || base == times_.end() || base->second <= 0)
                continue;
            std::printf("%-24s %d items: %7.1f ms, baseline %6.1f ms (processor time), ratio %.2f (%s)\n",
                        comparison.what, kItemCount, own->second, base->second, own->second / base->second,
                        comparison.note);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::printf("document: %d items, %zu top-level, %zu bytes as a file\n", kItemCount, sampleDocument().items().size(),
                sampleText().size());
    sampleLines();
    itemPlan();

    // The memory of a loaded document: what it holds on the heap, and how far
    // the process's peak resident size rises while it is read. The document
    // stays, so that the first timed read starts in fresh memory as well.
    resetPeak();
    const long residentBefore = statusKilobytes("VmRSS");
    const std::size_t heapBefore = mallinfo2().uordblks;
    const std::size_t blocksBefore = bench::heapBlocks();
    {
        TextSource source(sampleText());
        std::istream in(&source);
        keptDocuments().push_back(std::make_unique<CreatedList>());
        keptDocuments().back()->read(in);
    }
    documentHeapBytes = mallinfo2().uordblks - heapBefore;
    const std::size_t documentBlocks = bench::heapBlocks() - blocksBefore;
    const long documentPeak = statusKilobytes("VmHWM") - residentBefore;
    documentResidentBytes = std::max<std::size_t>(documentHeapBytes, static_cast<std::size_t>(documentPeak) * 1024);

    resetPeak();
    const long baselineBefore = statusKilobytes("VmRSS");
    {
        TextSource source(sampleText());
        std::istream in(&source);
        std::string line;
        while (std::getline(in, line)) {
        }
    }
    const long baselinePeak = statusKilobytes("VmHWM") - baselineBefore;
    std::printf("memory of the loaded document: %.1f MiB on the heap in %zu heap blocks (%.4f per item); peak "
                "resident size grew by %.1f MiB while reading it (%.0f bytes per item, target at most 64), by %.1f MiB "
                "while reading the same text line by line\n",
                static_cast<double>(documentHeapBytes) / (1024.0 * 1024.0), documentBlocks,
                static_cast<double>(documentBlocks) / kItemCount, static_cast<double>(documentPeak) / 1024.0,
                static_cast<double>(documentResidentBytes) / kItemCount, static_cast<double>(baselinePeak) / 1024.0);
    std::fflush(stdout);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
