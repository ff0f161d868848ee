// Kept curves: a replot of the curve on show with six curves kept under it
// (at zoom 4 and display size 200%, the legend placed again after it), and
// one step of an animation with three kept. Each kept curve is drawn again
// by its own topic's procedure, dashed, on every replot.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "kept/KeptCurves.h"
#include "panel/CoefficientPanel.h"
#include "teach/TeachingTools.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

// Keeps the curve on show for a = 1, 2, ... count, then shows a = 0.5.
bool KeepCurves(FunctionWindow& w, int count, benchmark::State& state)
{
    kept::KeptCurves* kept = kept::KeptOf(w);
    for (int a = 1; a <= count; ++a) {
        w.panel.txtCoeff[0]->setText(QString::number(a));
        ReplotCurrentTopic(w);
        kept->Keep();
    }
    w.panel.txtCoeff[0]->setText(QStringLiteral("0.5"));
    ReplotCurrentTopic(w);
    DeliverRepaints();
    if (static_cast<int>(kept->Curves().size()) != count) {
        state.SkipWithError("the curves were not kept");
        return false;
    }
    return true;
}

[[gnu::noinline]] void TimedKeptReplot(FunctionWindow& w)
{
    ReplotCurrentTopic(w);
    DeliverRepaints();
}

void BM_KeptReplot(benchmark::State& state, const char* key, int percent)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, 4.0, state))
        return;
    display::Of(w)->ShowAt(percent);
    DeliverRepaints();
    if (!KeepCurves(w, model::kMostKept, state))
        return;
    for (auto _ : state)
        TimedKeptReplot(w);
}

void BM_KeptAnimationStep(benchmark::State& state, const char* key, int count)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, 4.0, state) || !KeepCurves(w, count, state))
        return;
    TimeAnimationSteps(state, w, 1);
}

} // namespace

std::string KeptReplotName(const char* topic, int percent)
{
    return std::string("KeptReplot/") + topic + "/kept:6/zoom:4/size:" + std::to_string(percent);
}

std::string KeptAnimationName(const char* topic)
{
    return std::string("KeptAnimationStep/") + topic + "/kept:3/zoom:4";
}

void RegisterKeptBenchmarks()
{
    for (const char* key : kKeptTopics) {
        benchmark::RegisterBenchmark(KeptReplotName(key, 200).c_str(), BM_KeptReplot, key, 200)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(KeptAnimationName(key).c_str(), BM_KeptAnimationStep, key, 3)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace bench
