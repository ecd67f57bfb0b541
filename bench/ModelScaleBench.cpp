// Reading documents of 100,000, 1,000,000 and 5,000,000 items: the time,
// memory and heap blocks per item should stay the same as the document grows.
#include "Figures.h"
#include "HeapCount.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace kestrel;
using bench::statusKilobytes;

// One battalion as the builder makes it: a leader and three companies of a
// leader and four platoons each, twenty items in all.
constexpr int kItemsPerBattalion = 20;

std::unique_ptr<CreatedUnit> makeItem(UnitLevel level, std::uint32_t reference, std::string_view name)
{
    auto item = CreatedUnit::create(level, nullptr);
    item->referenceNumber = reference;
    item->morale = 6;
    item->setName(name);
    return item;
}

// The records of one battalion, as they stand in a file after the header.
std::string battalionRecords()
{
    CreatedList list;
    auto battalion = makeItem(2, 2220001, "1st Battalion");
    CreatedOrg& org = *battalion->asOrg();
    org.appendChild(makeItem(0, 22403, "Lt. Col. Avner Shapiro"));
    for (int c = 0; c < 3; ++c) {
        CreatedUnit& company = org.appendChild(makeItem(1, 2210001, "A Infantry Company"));
        company.asOrg()->appendChild(makeItem(0, 22402, "Capt. Ilan Mor"));
        for (int p = 0; p < 4; ++p)
            company.asOrg()->appendChild(makeItem(0, 22101, "1st Rifle Platoon"));
    }
    list.addItem(std::move(battalion), 6);
    std::ostringstream out;
    list.write(out);
    const std::string text = out.str();
    // The header is three lines: version, next serial number, date.
    std::size_t start = 0;
    for (int line = 0; line < 3; ++line)
        start = text.find('\n', start) + 1;
    return text.substr(start);
}

std::string documentText(int items)
{
    const std::string records = battalionRecords();
    std::string text = "1\r\n0\r\n6 48\r\n";
    text.reserve(text.size() + records.size() * static_cast<std::size_t>(items / kItemsPerBattalion));
    for (int i = 0; i < items / kItemsPerBattalion; ++i)
        text += records;
    return text;
}

class TextSource : public std::streambuf {
public:
    explicit TextSource(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Each iteration reads the whole text into a new document; the document is
// destroyed outside the timed part.
void BM_ReadScaled(benchmark::State& state)
{
    const auto items = static_cast<int>(state.range(0));
    const std::string text = documentText(items);
    double heapBytes = 0;
    double blocks = 0;
    double peakKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<CreatedList>();
        TextSource source(text);
        std::istream in(&source);
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        const long residentBefore = statusKilobytes("VmRSS");
        const std::size_t heapBefore = mallinfo2().uordblks;
        const std::size_t blocksBefore = bench::heapBlocks();
        state.ResumeTiming();
        if (!list->read(in).good())
            state.SkipWithError("read failed");
        state.PauseTiming();
        heapBytes = static_cast<double>(mallinfo2().uordblks - heapBefore);
        blocks = static_cast<double>(bench::heapBlocks() - blocksBefore);
        // The largest rise: the first read takes fresh memory, later ones
        // mostly the memory that the one before gave back.
        peakKilobytes = std::max(peakKilobytes, static_cast<double>(statusKilobytes("VmHWM") - residentBefore));
        list.reset();
        state.ResumeTiming();
    }
    const double count = items;
    state.counters["ns_per_item"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_item"] = heapBytes / count;
    state.counters["blocks_per_item"] = blocks / count;
    state.counters["peak_MiB"] = peakKilobytes / 1024.0;
}

BENCHMARK(BM_ReadScaled)->Arg(100'000)->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
