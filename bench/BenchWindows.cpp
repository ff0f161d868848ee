/*
 * Brings a window to a known, painted state before anything is timed, and supplies the clocks and
 * the memory reading that measurements use. ShowPlotted ties the window helpers together: it waits
 * for the first frame, sets the zoom, plots the topic and delivers the repaints, so a loop that
 * follows does not start with that work pending. A failure there marks the benchmark skipped and
 * returns false, and the caller must then leave before its timing loop.
 */
#include "BenchWindows.h"

#include "app/FunctionWindow.h"
#include "app/PlotView.h"
#include "app/Topics.h"
#include "teach/TeachingTools.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

FirstFrameWatcher::FirstFrameWatcher(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        painted_ = true;
    // The base class returns false, which lets the window go on to handle its own paint.
    return QObject::eventFilter(watched, event);
}

namespace {

QtMessageHandler g_previousHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

void QuietenPlatformNotes()
{
    // Call this once: a second call would record FilterMessage as its own predecessor, and it
    // would then call itself without end.
    g_previousHandler = qInstallMessageHandler(FilterMessage);
}

bool ShowAndWaitForFirstFrame(QWidget& window)
{
    // Installed before show(), so a paint delivered during that call counts too.
    auto* watcher = new FirstFrameWatcher(&window);
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!watcher->Painted() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const bool painted = watcher->Painted();
    window.removeEventFilter(watcher);
    delete watcher;
    return painted;
}

std::unique_ptr<QMainWindow> MakeBareWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addMenu(QStringLiteral("File"));
    window->resize(629, 460);
    return window;
}

void DeliverRepaints()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TimeAnimationSteps(benchmark::State& state, FunctionWindow& w, int slot)
{
    teach::Animator& animator = teach::TeachingToolsOf(w)->animator;
    // Stopping straight after the start leaves the stepping to the loop's own StepBy calls.
    animator.Start(slot);
    animator.Stop();
    for (auto _ : state) {
        animator.StepBy(1);
        DeliverRepaints();
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SetZoom(FunctionWindow& w, double zoom)
{
    // From start-up's zoom 1, each Zoom In halves the factor and each Zoom
    // Out doubles it.
    for (double z = w.zoomFactor; z > zoom; z /= 2.0)
        ZoomIn(w);
    // Rereads the factor the first loop left, so at most one of the two loops acts: from 1, a
    // target of 4 takes two steps, 1 to 2 to 4.
    for (double z = w.zoomFactor; z < zoom; z *= 2.0)
        ZoomOut(w);
}

bool ShowPlotted(FunctionWindow& w, const char* key, double zoom, benchmark::State& state, const QStringList& typed)
{
    if (!ShowAndWaitForFirstFrame(w)) {
        state.SkipWithError("the window was never painted");
        return false;
    }
    SetZoom(w, zoom);
    // The hyperbolic orbit is the Orbits figure once the theory text has
    // been scrolled down to its third line; a user reaches it that way.
    if (std::strcmp(key, "Orbits1") == 0)
        w.titleTheory.sclTheory->setValue(2);
    RunPlotTopic(w, QString::fromLatin1(key));
    DeliverRepaints();
    if (w.currentTopic != QLatin1String(key)) {
        state.SkipWithError("the topic did not plot");
        return false;
    }
    if (!typed.isEmpty()) {
        // Fewer texts than slots leave the remaining boxes untouched; extra texts are ignored.
        for (int i = 0; i < typed.size() && i < FunctionWindow::kSlots; ++i)
            w.panel.txtCoeff[i]->setText(typed[i]);
        ReplotCurrentTopic(w);
        DeliverRepaints();
    }
    return true;
}

long ResidentKiB()
{
    // Read as a stream: /proc files report a size of 0.
    std::ifstream status("/proc/self/status");
    // A line such as "VmRSS:    5120 kB" gives 5120: the 6 skips the label, and strtol passes over
    // the blanks and stops at the unit.
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double SteadyMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 1 s and 250000 microseconds become 1250.0 ms.
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace bench
