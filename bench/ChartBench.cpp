// The organization chart of large organizations: the layout of 10,000,
// 100,000 and 1,000,000 items (it should grow linearly, 100,000 within
// 100 ms) and the SVG export of 100,000 items (within 1 s) and 1,000,000,
// each without and with the shipped symbol rules (second argument 1).
#include "chart/ChartExport.h"
#include "chart/ChartLayout.h"
#include "chart/UnitSymbols.h"

#include "model/CreatedOrg.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <streambuf>
#include <string>

namespace {

using namespace kestrel;

// Counts what is written and keeps none of it.
class CountingSink : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override
    {
        ++bytes;
        return traits_type::not_eof(c);
    }
};

// An army of as many corps as the item count needs. Every organization has
// a leader and four organizations of the next level, every company four
// platoons, which the chart stacks in a column: 5,802 items per corps.
class ArmyBuilder {
public:
    std::unique_ptr<CreatedUnit> build(std::size_t items)
    {
        auto army = make(7, nullptr);
        while (count_ < items)
            fill(army->asOrg()->appendChild(make(6, army->asOrg())));
        return army;
    }
    std::size_t count() const { return count_; }

private:
    std::unique_ptr<CreatedUnit> make(UnitLevel level, CreatedOrg* parent)
    {
        auto item = CreatedUnit::create(level, parent);
        item->referenceNumber = level == 0 ? 22101 : 2200001 + static_cast<std::uint32_t>(level) * 10000;
        item->setName(std::string(level == 0 ? "Rifle Platoon " : "Formation ") + std::to_string(count_));
        ++count_;
        return item;
    }

    void fill(CreatedUnit& top)
    {
        std::vector<CreatedUnit*> open{&top};
        while (!open.empty()) {
            CreatedOrg& org = *open.back()->asOrg();
            open.pop_back();
            if (org.level == 1) {
                for (int i = 0; i < 4; ++i)
                    org.appendChild(make(0, &org));
                continue;
            }
            auto leader = make(0, &org);
            leader->referenceNumber = 22403;
            org.appendChild(std::move(leader));
            for (int i = 0; i < 4; ++i)
                open.push_back(&org.appendChild(make(org.level - 1, &org)));
        }
    }

    std::size_t count_ = 0;
};

// The options of a run: with the shipped symbol rules when the second
// argument is 1.
chart::ChartOptions optionsOf(const benchmark::State& state, chart::SymbolRules& rules)
{
    chart::ChartOptions options;
    if (state.range(1) != 0) {
        std::vector<std::string> problems;
        rules.append(chart::SymbolRules::shippedText(), "shipped", problems);
        options.symbolRules = &rules;
    }
    return options;
}

void layout(benchmark::State& state)
{
    ArmyBuilder builder;
    const auto army = builder.build(static_cast<std::size_t>(state.range(0)));
    chart::SymbolRules rules;
    const chart::ChartOptions options = optionsOf(state, rules);
    for (auto _ : state) {
        const chart::ChartLayout result = chart::layoutChart(*army, options);
        benchmark::DoNotOptimize(result.boxes.data());
    }
    state.counters["items"] = static_cast<double>(builder.count());
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(builder.count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(layout)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"items", "symbols"})
    ->Unit(benchmark::kMillisecond);

// The whole export: layout and writing.
void svgExport(benchmark::State& state)
{
    ArmyBuilder builder;
    const auto army = builder.build(static_cast<std::size_t>(state.range(0)));
    chart::SymbolRules rules;
    const chart::ChartOptions options = optionsOf(state, rules);
    CountingSink sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        sink.bytes = 0;
        if (!chart::writeSvg(out, chart::layoutChart(*army, options), options))
            state.SkipWithError("the SVG could not be written");
    }
    state.counters["items"] = static_cast<double>(builder.count());
    state.counters["MB"] = static_cast<double>(sink.bytes) / 1e6;
}
BENCHMARK(svgExport)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"items", "symbols"})
    ->Unit(benchmark::kMillisecond);

} // namespace
