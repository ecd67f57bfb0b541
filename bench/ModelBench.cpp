// Reading and writing a document of a million created items, against a
// baseline that moves the same bytes line by line.
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kestrel;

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
                                   "Brigade", "Division", "Corps", "Army"};

// An organization as the builder makes them: a leader first, then its
// subordinates, three to an echelon and four platoons to a company.
std::unique_ptr<CreatedUnit> makeOrg(UnitLevel level, int ordinal, int& count)
{
    auto top = CreatedUnit::create(level, nullptr);
    top->referenceNumber = 2200001u + static_cast<std::uint32_t>(level) * 10000u;
    top->setName(std::string(kOrdinals[ordinal % 6]) + ' ' + kLevelNames[level]);
    ++count;
    std::vector<CreatedOrg*> pending{top->asOrg()};
    while (!pending.empty()) {
        CreatedOrg* org = pending.back();
        pending.pop_back();
        auto leader = CreatedUnit::create(0, nullptr);
        leader->referenceNumber = 22403;
        leader->setName("Col. Avner Shapiro");
        org->appendChild(std::move(leader));
        ++count;
        const int subordinates = org->level == 1 ? 4 : 3;
        for (int i = 0; i < subordinates; ++i) {
            const UnitLevel childLevel = org->level == 5 ? 3 : org->level - 1; // divisions hold regiments
            auto child = CreatedUnit::create(childLevel, nullptr);
            child->referenceNumber = childLevel == 0 ? 22101u + static_cast<std::uint32_t>(i)
                                                     : 2200001u + static_cast<std::uint32_t>(childLevel) * 10000u;
            child->setName(std::string(kOrdinals[i]) + ' ' + kLevelNames[childLevel]);
            ++count;
            if (CreatedOrg* childOrg = child->asOrg())
                pending.push_back(childOrg);
            org->appendChild(std::move(child));
        }
    }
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
// before, as the editor's first Open does; the documents stay until the end,
// so that no freeing of an earlier one falls into a later read.
void BM_ReadDocument(benchmark::State& state)
{
    std::vector<std::unique_ptr<CreatedList>> documents;
    for (auto _ : state) {
        state.PauseTiming();
        TextSource source(sampleText());
        std::istream in(&source);
        documents.push_back(std::make_unique<CreatedList>());
        CreatedList& list = *documents.back();
        state.ResumeTiming();
        if (!list.read(in).good() || list.items.size() != sampleDocument().items.size())
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

// Reading again and again into memory that earlier documents used and gave
// back, as opening one file after another does.
void BM_ReadDocumentAgain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TextSource source(sampleText());
        std::istream in(&source);
        auto list = std::make_unique<CreatedList>();
        state.ResumeTiming();
        if (!list->read(in).good() || list->items.size() != sampleDocument().items.size())
            state.SkipWithError("read failed");
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

void BM_ReadBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TextSource source(sampleText());
        std::istream in(&source);
        state.ResumeTiming();
        std::string line;
        std::size_t total = 0;
        while (std::getline(in, line))
            total += line.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}

BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond)->Iterations(5);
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
        const char* const comparisons[][3] = {
            {"read into fresh memory", "BM_ReadDocument", "BM_ReadBaseline"},
            {"read into reused memory", "BM_ReadDocumentAgain", "BM_ReadBaseline"},
            {"write", "BM_WriteDocument", "BM_WriteBaseline"},
        };
        for (const auto& [what, ownName, baseName] : comparisons) {
            const auto own = times_.find(ownName);
            const auto base = times_.find(baseName);
            if (own == times_.end() || base == times_.end() || base->second <= 0)
                continue;
            std::printf("%-24s %d items: %7.1f ms, baseline %6.1f ms (processor time), ratio %.2f (target at most 3)\n", what,
                        kItemCount, own->second, base->second, own->second / base->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The peak memory of a loaded document: the growth of the process's peak
    // while one document is read from its text.
    std::printf("document: %d items, %zu top-level, %zu bytes as a file\n", kItemCount,
                sampleDocument().items.size(), sampleText().size());
    sampleLines();
    const long before = peakKilobytes();
    const std::size_t heapBefore = mallinfo2().uordblks;
    {
        TextSource source(sampleText());
        std::istream in(&source);
        CreatedList loaded;
        loaded.read(in);
        const double heap = static_cast<double>(mallinfo2().uordblks - heapBefore);
        std::printf("memory of the loaded document: %.1f MiB on the heap (%.0f bytes per item); "
                    "peak resident size grew by %.1f MiB to %.1f MiB\n",
                    heap / (1024.0 * 1024.0), heap / kItemCount, static_cast<double>(peakKilobytes() - before) / 1024.0,
                    static_cast<double>(peakKilobytes()) / 1024.0);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
