// Replot, grid and theory text, timed through the path a replot takes: the
// procedure, the drawing onto the retained surface, the labels, and then the
// repaint of what changed, as the event loop delivers it after a handler.
#include "BenchWindows.h"
#include "Benchmarks.h"
#include "PlainPainter.h"
#include "SteepCurves.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <QEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>

namespace bench {

namespace {

// Counts the paints a widget receives, to show that the repaint was part of
// what was timed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

void ReportPaints(benchmark::State& state, const PaintCounter& counter)
{
    state.counters["plot_paints"] =
        benchmark::Counter(static_cast<double>(counter.count), benchmark::Counter::kAvgIterations);
}

// The timed work of one replot; out of line so that a profiler can be told
// to count only this (valgrind --toggle-collect=*TimedReplot*).
[[gnu::noinline]] void TimedReplot(FunctionWindow& w)
{
    ReplotCurrentTopic(w);
    DeliverRepaints();
}

void BM_Replot(benchmark::State& state, const char* key, double zoom)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    PaintCounter paints(w.plotArea.picPlot);
    for (auto _ : state)
        TimedReplot(w);
    ReportPaints(state, paints);
}

// A replot at a display size, with the default coefficients or the steep
// ones typed in.
void BM_ReplotCase(benchmark::State& state, const char* key, double zoom, int percent, bool steep)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state, steep ? SteepTextsOf(key) : QStringList()))
        return;
    if (percent != 100) {
        display::Of(w)->ShowAt(percent);
        DeliverRepaints();
    }
    for (auto _ : state)
        TimedReplot(w);
}

// The floor for a replot: the plain painter drawing the same display list,
// one primitive at a time, straight into an image of the plot area's size
// and density, after filling it with the background (a replot clears too).
void BM_Floor(benchmark::State& state, const char* key, double zoom)
{
    FunctionWindow w;
    if (!ShowPlotted(w, key, zoom, state))
        return;
    ReplotCurrentTopic(w);
    DeliverRepaints();
    const ui::DisplayList list = w.plotArea.picPlot->Drawn();
    const QImage& shown = w.plotArea.picPlot->Image();
    QImage image = plain::BlankPicture(list, shown.size(), shown.devicePixelRatio());
    for (auto _ : state) {
        image.fill(list.background);
        QPainter painter(&image);
        plain::Draw(painter, list);
    }
    state.counters["entries"] = static_cast<double>(list.Entries());
}

void BM_Grid(benchmark::State& state, double zoom)
{
    FunctionWindow w;
    ShowAndWaitForFirstFrame(w);
    SetZoom(w, zoom);
    DeliverRepaints();
    PaintCounter paints(w.plotArea.picPlot);
    for (auto _ : state) {
        DrawGrid(w.plotArea, w.zoomFactor);
        DeliverRepaints();
    }
    ReportPaints(state, paints);
}

void BM_Theory(benchmark::State& state, const char* key)
{
    FunctionWindow w;
    ShowAndWaitForFirstFrame(w);
    const QString text = QString::fromLatin1(key);
    for (auto _ : state) {
        PrintTheoryText(w.titleTheory, text);
        DeliverRepaints();
    }
}

std::string ZoomText(double zoom)
{
    return zoom == 0.25 ? "0.25" : std::to_string(static_cast<int>(zoom));
}

} // namespace

std::string ReplotName(const char* topic, double zoom)
{
    return std::string("Replot/") + topic + "/zoom:" + ZoomText(zoom);
}

std::string ReplotCaseName(const char* topic, double zoom, int percent, bool steep)
{
    if (!steep && zoom == 4.0)
        return percent == 100 ? ReplotName(topic, zoom) : ReplotAtSizeName(topic, percent);
    return std::string("Replot/") + topic + (steep ? "/steep" : "") + "/zoom:" + ZoomText(zoom) +
           (percent == 100 ? std::string() : "/size:" + std::to_string(percent));
}

std::string FloorName(const char* topic, double zoom)
{
    return std::string("Floor/") + topic + "/zoom:" + ZoomText(zoom);
}

std::string GridName(double zoom)
{
    return "DrawGrid/zoom:" + ZoomText(zoom);
}

std::string TheoryName(const char* key)
{
    return std::string("PrintTheoryText/") + key;
}

bool IsExampleTopic(const char* key)
{
    for (const char* example : {"LinA", "Hyperbola1", "Sine1", "Globe", "Mirror", "Combo1", "Orbits", "Orbits1"})
        if (std::strcmp(key, example) == 0)
            return true;
    return false;
}

void RegisterDrawingBenchmarks()
{
    // Every topic with a procedure, so that topics are measured as they land.
    for (const TopicEntry& topic : PlotTopics()) {
        if (!topic.plot)
            continue;
        for (double zoom : {0.25, 1.0, 4.0})
            benchmark::RegisterBenchmark(ReplotName(topic.key, zoom).c_str(), BM_Replot, topic.key, zoom)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(FloorName(topic.key, 4.0).c_str(), BM_Floor, topic.key, 4.0)
            ->Unit(benchmark::kMicrosecond);
        // The cases the display-size benchmarks leave: zoom 1 at the large
        // sizes, and the steep curves at every size of the target table.
        for (int percent : kReplotSizes) {
            if (percent != 100)
                benchmark::RegisterBenchmark(ReplotCaseName(topic.key, 1.0, percent, false).c_str(), BM_ReplotCase,
                                             topic.key, 1.0, percent, false)
                    ->Unit(benchmark::kMicrosecond);
            if (SteepTextsOf(topic.key).isEmpty())
                continue;
            for (double zoom : {1.0, 4.0})
                benchmark::RegisterBenchmark(ReplotCaseName(topic.key, zoom, percent, true).c_str(), BM_ReplotCase,
                                             topic.key, zoom, percent, true)
                    ->Unit(benchmark::kMicrosecond);
        }
    }
    for (double zoom : {1.0, 4.0})
        benchmark::RegisterBenchmark(GridName(zoom).c_str(), BM_Grid, zoom)->Unit(benchmark::kMicrosecond);
    // The longest of the theory texts.
    benchmark::RegisterBenchmark(TheoryName("Parabola").c_str(), BM_Theory, "Parabola")->Unit(benchmark::kMicrosecond);
}

} // namespace bench
