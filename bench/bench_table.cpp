// The table of values: worked out from a session (the curve on show at zoom
// 4, the grid's 145 divisions and its key points), and one animation step
// with the table shown (the step, the table worked out again and shown,
// the repaints), at display sizes 100% and 200%.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "display/DisplaySize.h"
#include "table/TableWindow.h"
#include "teach/TeachingTools.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

void BM_TableValues(benchmark::State& state, const char* key, double zoom)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    const model::Session session = w.CurrentSession();
    std::size_t rows = 0;
    for (auto _ : state) {
        const table::Table t = table::ValuesOf(session);
        rows = t.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_AnimationStepWithTable(benchmark::State& state, const char* key, double zoom, int percent)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    if (percent != 100) {
        display::Of(w)->ShowAt(percent);
        DeliverRepaints();
    }
    auto* table = new table::TableWindow(w);
    table->ShowBeside();
    DeliverRepaints();
    teach::Animator& animator = teach::TeachingToolsOf(w)->animator;
    animator.Start(0);
    animator.Stop();
    for (auto _ : state) {
        animator.StepBy(1);
        // What the frame's turn of the event loop does after the step.
        table->Refresh();
        DeliverRepaints();
    }
    state.counters["rows"] = static_cast<double>(table->Current().rows.size());
}

} // namespace

std::string TableValuesName(const char* topic, double zoom)
{
    return std::string("TableValues/") + topic + "/zoom:" + std::to_string(static_cast<int>(zoom));
}

std::string TableFrameName(const char* topic, double zoom, int percent)
{
    return std::string("AnimationStepWithTable/") + topic + "/zoom:" + std::to_string(static_cast<int>(zoom)) +
           "/size:" + std::to_string(percent);
}

void RegisterTableBenchmarks()
{
    for (const char* topic : kTableTopics) {
        benchmark::RegisterBenchmark(TableValuesName(topic, 4.0).c_str(), BM_TableValues, topic, 4.0)
            ->Unit(benchmark::kMicrosecond);
        for (int percent : {100, 200})
            benchmark::RegisterBenchmark(TableFrameName(topic, 4.0, percent).c_str(), BM_AnimationStepWithTable, topic,
                                         4.0, percent)
                ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace bench
