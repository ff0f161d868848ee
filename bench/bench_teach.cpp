// The teaching tools: one trace update (a pointer move over the plot area,
// the marker and the readout moved, the repaint delivered; at display sizes
// 100% and 200%) and one step of
// the animation (the scroll bar's change handling, the replot and its
// repaint), for every plot topic at zoom 4.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "functions/PlotProcedure.h"
#include "plot/PlotArea.h"
#include "teach/KeyPoints.h"
#include "teach/TeachingTools.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

void BM_TraceUpdate(benchmark::State& state, const char* key, double zoom, int percent)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    if (percent != 100) {
        display::Of(w)->ShowAt(percent);
        DeliverRepaints();
    }
    teach::Tracer& tracer = teach::TeachingToolsOf(w)->tracer;
    tracer.SetOn(true);
    // The pointer crosses the plot area a few plot units per move, as at
    // 60 moves a second, through the path a real move takes.
    const double left = -plot::kHalfWidth * zoom;
    double x = left;
    long placed = 0;
    for (auto _ : state) {
        emit w.plotArea.picPlot->MouseMoved(QPointF(x, 10.0));
        DeliverRepaints();
        placed += tracer.HasPoint() ? 1 : 0;
        x += 7.0 * zoom;
        if (x > -left)
            x = left;
    }
    state.counters["on_curve"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
}

void BM_AnimationStep(benchmark::State& state, const char* key, double zoom)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    if (w.panel.sclCoeff[0]->isHidden()) {
        state.SkipWithError("no slot to animate");
        return;
    }
    TimeAnimationSteps(state, w, 0);
}

} // namespace

std::string TraceName(const char* topic, double zoom, int percent)
{
    return std::string("TraceUpdate/") + topic + "/zoom:" + std::to_string(static_cast<int>(zoom)) +
           (percent == 100 ? std::string() : "/size:" + std::to_string(percent));
}

std::string AnimationStepName(const char* topic, double zoom)
{
    return std::string("AnimationStep/") + topic + "/zoom:" + std::to_string(static_cast<int>(zoom));
}

// The polynomial's key points found exactly from its decimals (what Page
// Down asks for), for ordinary coefficients and for the longest decimals
// still worked exactly.
void BM_PolynomialKeyPoints(benchmark::State& state, Coefficients c)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(teach::KeyPointsOf(QStringLiteral("Polynomial"), c, {-72, 72, -48, 48}));
}

void RegisterTeachBenchmarks()
{
    benchmark::RegisterBenchmark("PolynomialKeyPoints/repeated_roots", BM_PolynomialKeyPoints,
                                 Coefficients{0.81, -1.08, 0.54, -0.12, 0.01})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PolynomialKeyPoints/long_decimals", BM_PolynomialKeyPoints,
                                 Coefficients{-1e-19, 0.123456789012345, 1e-9, -17.3456789012345, 1e20})
        ->Unit(benchmark::kMicrosecond);
    for (const TopicEntry& topic : PlotTopics()) {
        if (!topic.plot)
            continue;
        if (CatalogueDescriptor(QString::fromLatin1(topic.key)))
            for (int percent : {100, 200})
                benchmark::RegisterBenchmark(TraceName(topic.key, 4.0, percent).c_str(), BM_TraceUpdate, topic.key, 4.0,
                                             percent)
                    ->Unit(benchmark::kMicrosecond);
        // The Planet X picture has no slot, and the hyperbolic orbit is the
        // Orbits figure reached through the theory text.
        if (std::string(topic.key) != "Combo1" && std::string(topic.key) != "Orbits1")
            benchmark::RegisterBenchmark(AnimationStepName(topic.key, 4.0).c_str(), BM_AnimationStep, topic.key, 4.0)
                ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace bench
