// Start-up to the first painted frame, in this process: the program's window
// and a bare Qt main window, one after the other in the same run, so that
// their ratio compares like with like.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace bench {

namespace {

std::unique_ptr<QWidget> MakeWindow(bool bare)
{
    if (bare)
        return MakeBareWindow();
    return std::make_unique<FunctionWindow>();
}

void Dispose(std::unique_ptr<QWidget> window)
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One timed start; kept out of line so that a profiler can be told to count
// only this (valgrind --toggle-collect=*TimedStart*).
[[gnu::noinline]] std::unique_ptr<QWidget> TimedStart(bool bare, bool& painted)
{
    auto window = MakeWindow(bare);
    painted = ShowAndWaitForFirstFrame(*window);
    return window;
}

void BM_Startup(benchmark::State& state, bool bare)
{
    // The first window of a process pays for loading fonts and the style;
    // both kinds are warmed up so that neither carries that alone.
    for (bool kind : {true, false}) {
        auto warm = MakeWindow(kind);
        ShowAndWaitForFirstFrame(*warm);
        Dispose(std::move(warm));
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool painted = false;
        auto window = TimedStart(bare, painted);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        Dispose(std::move(window));
        if (!painted) {
            state.SkipWithError("the window was never painted");
            break;
        }
    }
}

} // namespace

std::string StartupName(bool bare)
{
    return bare ? "Startup/BareQtWindow" : "Startup/FunctionWindow";
}

void RegisterStartupBenchmarks()
{
    for (bool bare : {true, false})
        benchmark::RegisterBenchmark(StartupName(bare).c_str(), BM_Startup, bare)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace bench
