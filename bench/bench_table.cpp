// The table of values: worked out from a session (the curve on show at zoom
// 4, the grid's 145 divisions and its key points), and one animation step
// with the table shown (the step, the table worked out again and shown,
// the repaints), at display sizes 100% and 200%, also with six kept curves.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "display/DisplaySize.h"
#include "kept/KeptCurves.h"
#include "table/TableWindow.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

std::vector<model::KeptCurve> SixKept();

void BM_TableValues(benchmark::State& state, const char* key, double zoom, bool kept)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    model::Session session = w.CurrentSession();
    if (kept)
        session.kept = SixKept();
    std::size_t rows = 0;
    for (auto _ : state) {
        const table::Table t = table::ValuesOf(session);
        rows = t.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Six sines, a = 1 to 6, each shifted 10 degrees from the one before.
std::vector<model::KeptCurve> SixKept()
{
    std::vector<model::KeptCurve> curves;
    for (int i = 0; i < model::kMostKept; ++i)
        curves.push_back({QStringLiteral("Sine"), {QString::number(1 + i), QStringLiteral("1"), QString::number(10 * i)}});
    return curves;
}

void BM_AnimationStepWithTable(benchmark::State& state, const char* key, double zoom, int percent, bool kept)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    if (kept) {
        kept::KeptOf(w)->SetCurves(SixKept());
        DeliverRepaints();
    }
    if (percent != 100) {
        display::Of(w)->ShowAt(percent);
        DeliverRepaints();
    }
    auto* table = new table::TableWindow(w);
    table->Open();
    DeliverRepaints();
    // The step brings the table up to date itself, once, as in the
    // program; what follows is the frame's repaint.
    TimeAnimationSteps(state, w, 0);
    state.counters["rows"] = static_cast<double>(table->Current().rows.size());
}

} // namespace

std::string TableValuesName(const char* topic, double zoom)
{
    return std::string("TableValues/") + topic + "/zoom:" + std::to_string(static_cast<int>(zoom));
}

std::string TableFrameName(const char* topic, double zoom, int percent, int kept)
{
    return std::string("AnimationStepWithTable/") + topic + "/zoom:" + std::to_string(static_cast<int>(zoom)) +
           "/size:" + std::to_string(percent) + (kept ? "/kept:" + std::to_string(kept) : std::string());
}

void RegisterTableBenchmarks()
{
    for (const char* topic : kTableTopics) {
        benchmark::RegisterBenchmark(TableValuesName(topic, 4.0).c_str(), BM_TableValues, topic, 4.0, false)
            ->Unit(benchmark::kMicrosecond);
        for (int percent : {100, 200})
            benchmark::RegisterBenchmark(TableFrameName(topic, 4.0, percent, 0).c_str(), BM_AnimationStepWithTable,
                                         topic, 4.0, percent, false)
                ->Unit(benchmark::kMicrosecond);
    }
    // Seven columns of values: the sine and six kept curves.
    benchmark::RegisterBenchmark((TableValuesName("Sine", 4.0) + "/kept:6").c_str(), BM_TableValues, "Sine", 4.0, true)
        ->Unit(benchmark::kMicrosecond);
    for (int percent : {100, 200})
        benchmark::RegisterBenchmark(TableFrameName("Sine", 4.0, percent, 6).c_str(), BM_AnimationStepWithTable, "Sine",
                                     4.0, percent, true)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace bench
