// Display sizes: the change of size (everything drawn again at the new
// resolution from the display lists, the window relaid and repainted) for
// every topic at zoom 4, and replots at the larger sizes.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

constexpr int kSizes[] = {100, 150, 200, 300};

[[gnu::noinline]] void TimedChange(display::DisplaySize& size, int percent)
{
    size.ShowAt(percent);
    DeliverRepaints();
}

void BM_ChangeSize(benchmark::State& state, const char* key, int percent)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, 4.0, state))
        return;
    display::DisplaySize& size = *display::Of(w);
    // The start size has to differ from the target, or the timed part would have no change to
    // make: 100 is reached from 200, and 150, 200 and 300 from 100.
    const int from = percent == 100 ? 200 : 100;
    for (auto _ : state) {
        // The way back delivers its repaints while the clock is paused, so that they do not spill
        // into the timed change.
        state.PauseTiming();
        TimedChange(size, from);
        state.ResumeTiming();
        TimedChange(size, percent);
    }
}

[[gnu::noinline]] void TimedReplotAtSize(FunctionWindow& w)
{
    ReplotCurrentTopic(w);
    DeliverRepaints();
}

void BM_ReplotAtSize(benchmark::State& state, const char* key, int percent)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, 4.0, state))
        return;
    // Resized and repainted ahead of the loop, so the samples hold replots alone.
    display::Of(w)->ShowAt(percent);
    DeliverRepaints();
    for (auto _ : state)
        TimedReplotAtSize(w);
}

} // namespace

std::string ChangeSizeName(const char* topic, int percent)
{
    return std::string("DisplaySize/") + topic + "/zoom:4/to:" + std::to_string(percent);
}

std::string ReplotAtSizeName(const char* topic, int percent)
{
    // ReplotCaseName returns this same name for default coefficients at zoom 4 and sizes other
    // than 100, so a change of format here carries over to it.
    return std::string("Replot/") + topic + "/zoom:4/size:" + std::to_string(percent);
}

void RegisterDisplayBenchmarks()
{
    for (const TopicEntry& topic : PlotTopics()) {
        if (!topic.plot)
            continue;
        for (int percent : kSizes) {
            // The name may be a temporary because the library copies it, but the key is passed on
            // as a pointer and must stay valid until the benchmark runs.
            benchmark::RegisterBenchmark(ChangeSizeName(topic.key, percent).c_str(), BM_ChangeSize, topic.key, percent)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(ReplotAtSizeName(topic.key, percent).c_str(), BM_ReplotAtSize, topic.key,
                                         percent)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

} // namespace bench
