// The editor's chart view over a 100,000-item organization: each repaint of
// the whole chart zoomed out to fit the view, of a view at 1:8 where boxes
// are outlines (the most boxes drawn one by one), and of a view at 100 %
// with every detail; and laying the chart out when it is first shown.
//
// The organization: one division of ten brigades of ten regiments of ten
// battalions, each battalion of nine companies of ten platoons (100,111
// items).
//
// Target: each repaint under 16 ms, so that the view stays interactive.
#include "Figures.h"
#include "UiBenchMain.h"
#include "ui/chart/ChartCanvas.h"

#include "model/CreatedOrg.h"
#include "model/CreatedUnit.h"
#include "templates/TemplateDatabase.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestrel;
using bench::median;
using Clock = std::chrono::steady_clock;

constexpr double kRepaintTargetMs = 16.0;
constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 800;

std::unique_ptr<CreatedUnit> makeItem(UnitLevel level, CreatedOrg* parent, std::uint32_t reference,
                                      const std::string& name, int& count)
{
    auto item = CreatedUnit::create(level, parent);
    item->referenceNumber = reference;
    item->serialNumber = count++;
    item->setName(name);
    return item;
}

// Each echelon's children, down to the platoons.
void fill(CreatedOrg& org, int& count)
{
    const UnitLevel level = org.level - 1;
    const int children = org.level == 2 ? 9 : 10;
    for (int i = 0; i < children; ++i) {
        const std::uint32_t reference = level == 0 ? 22101u : 2200001u + static_cast<std::uint32_t>(level) * 10000u;
        auto child = makeItem(level, &org, reference, std::to_string(i + 1) + " / " + std::to_string(count), count);
        if (CreatedOrg* sub = child->asOrg())
            fill(*sub, count);
        org.appendChild(std::move(child));
    }
}

const CreatedUnit& organization()
{
    static const std::unique_ptr<CreatedUnit> root = [] {
        int count = 0;
        auto division = makeItem(5, nullptr, 2250001u, "1st Division", count);
        fill(*division->asOrg(), count);
        return division;
    }();
    return *root;
}

std::map<std::string, std::vector<double>>& figures()
{
    static std::map<std::string, std::vector<double>> f;
    return f;
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The view with the chart shown and laid out; the layout's time recorded.
struct ShownChart {
    TemplateDatabase database;
    ui::ChartCanvas canvas{database};

    ShownChart()
    {
        canvas.resize(kViewWidth, kViewHeight);
        canvas.show();
        QApplication::processEvents();
        const auto start = Clock::now();
        canvas.setRoot(&organization());
        figures()["layout when shown"].push_back(since(start));
    }
};

void repaint(benchmark::State& state, const char* name, const std::function<void(ui::ChartCanvas&)>& place)
{
    ShownChart shown;
    place(shown.canvas);
    QImage image(shown.canvas.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const auto start = Clock::now();
        shown.canvas.viewport()->render(&image);
        const double ms = since(start);
        figures()[name].push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["boxes"] = static_cast<double>(shown.canvas.chartLayout().boxes.size());
}

void BM_RepaintWholeChart(benchmark::State& state)
{
    repaint(state, "repaint, whole chart fitted", [](ui::ChartCanvas& canvas) { canvas.zoomToFit(); });
}
BENCHMARK(BM_RepaintWholeChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_RepaintOutlines(benchmark::State& state)
{
    repaint(state, "repaint at 1:8 (outlines)", [](ui::ChartCanvas& canvas) { canvas.setScale(0.125); });
}
BENCHMARK(BM_RepaintOutlines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_RepaintFullDetail(benchmark::State& state)
{
    repaint(state, "repaint at 100 %", [](ui::ChartCanvas& canvas) { canvas.setScale(1.0); });
}
BENCHMARK(BM_RepaintFullDetail)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runUiBenchmarks(argc, argv))
        return 1;

    bool ok = true;
    std::printf("\nChart view of a 100,111-item organization in a %dx%d view:\n", kViewWidth, kViewHeight);
    for (const auto& [name, values] : figures()) {
        const double slowest = *std::max_element(values.begin(), values.end());
        const bool isRepaint = name.rfind("repaint", 0) == 0;
        const bool met = !isRepaint || median(values) < kRepaintTargetMs;
        ok = ok && met;
        std::printf("  %-28s median %8.3f ms, slowest %8.3f ms%s\n", name.c_str(), median(values), slowest,
                    isRepaint ? (met ? " (target < 16 ms) ok" : " (target < 16 ms) MISSED") : "");
    }
    return ok ? 0 : 1;
}
