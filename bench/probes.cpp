// Measurements that need a fresh process each: resident size at idle, cold
// start, processor time while idle, and memory over many overlaid replots.
// The benchmark starts itself again with --probe=... and reads one line of
// key=value pairs from the child.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace bench {

namespace {

constexpr int kIdleMilliseconds = 3000;
constexpr int kOverlayReplots = 10000;

// Counts what reaches the event loop while the program sits idle; the
// probe's own stop timer is left out. The text caret of a focused text box
// blinks twice a second, as in every program; its timer and the paints of
// the caret's rectangle are counted apart from everything else.
class IdleCounter : public QObject {
public:
    // A filter on the application object sees the events of every object in the main thread, so
    // nothing has to be hooked up per widget. The application must outlive the counter, which
    // takes the filter off again in its destructor.
    explicit IdleCounter(const QObject* ignore) : ignore_(ignore) { qApp->installEventFilter(this); }
    ~IdleCounter() override { qApp->removeEventFilter(this); }
    long paints = 0;
    long timers = 0;
    long caretPaints = 0;
    long caretTimers = 0;

protected:
    // Only counts; the base class returns false, so each event still reaches its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            const QRect rect = static_cast<QPaintEvent*>(event)->rect();
            ++(widget && InsideFocusedTextBox(widget, rect) ? caretPaints : paints);
        } else if (event->type() == QEvent::Timer && watched != ignore_) {
            // The class that runs the caret's timer is private to Qt, so it is recognised by name
            // instead of by a cast.
            ++(watched->inherits("QWidgetLineControl") ? caretTimers : timers);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Tells whether a paint lies wholly inside the text box that has the focus. The painted widget
    // may be the box or something beneath it, so both rectangles are taken to window coordinates
    // first. With a box at (100, 50) sized 80 x 20, a paint at (3, 2) sized 1 x 16 in the box
    // becomes (103, 52) and counts as the caret's; a larger repaint does not.
    static bool InsideFocusedTextBox(QWidget* widget, const QRect& rect)
    {
        QWidget* focus = QApplication::focusWidget();
        // Coordinates of two different windows cannot be compared, so a paint in another window is
        // never the caret's.
        if (!qobject_cast<QLineEdit*>(focus) || focus->window() != widget->window())
            return false;
        const QRect painted(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
        const QRect box(focus->mapTo(focus->window(), QPoint(0, 0)), focus->size());
        return box.contains(painted);
    }

    const QObject* ignore_;
};

// Start-up in a fresh process, then a few seconds of doing nothing.
int ProbeIdle(bool bare, double processStartMs, int& argc, char** argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (bare)
        window = MakeBareWindow();
    else
        window = std::make_unique<FunctionWindow>();
    if (!ShowAndWaitForFirstFrame(*window))
        return 1;
    // Taken before the idle period is set up, so it covers only the way from main to the first
    // frame.
    const double startMs = SteadyMilliseconds() - processStartMs;

    QTimer stop;
    stop.setSingleShot(true);
    // Qt's default coarse timer may be off by some 5 %, which would be 150 ms of the 3000.
    stop.setTimerType(Qt::PreciseTimer);
    QObject::connect(&stop, &QTimer::timeout, &app, &QCoreApplication::quit);
    IdleCounter counter(&stop);
    // Both clocks are read after the first frame and just before the event loop, to keep start-up
    // costs out of the idle figures.
    const double cpuBefore = CpuMilliseconds();
    const double wallBefore = SteadyMilliseconds();
    stop.start(kIdleMilliseconds);
    app.exec();
    const double cpuMs = CpuMilliseconds() - cpuBefore;
    const double wallMs = SteadyMilliseconds() - wallBefore;

    // RunChild parses this line and RunProbes reads it by these keys, so a key renamed here must
    // be renamed there as well.
    std::printf("start_ms=%.3f rss_kib=%ld cpu_ms=%.3f wall_ms=%.1f paints=%ld timers=%ld caret_paints=%ld "
                "caret_timers=%ld\n",
                startMs, ResidentKiB(), cpuMs, wallMs, counter.paints, counter.timers, counter.caretPaints,
                counter.caretTimers);
    return 0;
}

// Sine overlaid on itself many times with Clear Before Plot off: the
// retained picture is one image, so the memory must stay flat.
int ProbeOverlay(int& argc, char** argv)
{
    QApplication app(argc, argv);
    FunctionWindow w;
    if (!ShowAndWaitForFirstFrame(w))
        return 1;
    w.menus.mnSelectFunction->Click();
    w.menus.mnSinusoid->Click();
    w.menus.mnSine->Click();
    // A click toggles the box. The check below makes sure that it ended up off and that Sine is on
    // show; otherwise the probe would measure something else, and it fails with 1.
    w.panel.chkClear->click();
    if (w.panel.chkClear->Value() != 0 || w.currentTopic != QLatin1String("Sine"))
        return 1;
    // One replot goes ahead of the baseline, so that what the first overlay allocates once is not
    // counted as growth.
    ReplotCurrentTopic(w);
    DeliverRepaints();
    const long before = ResidentKiB();
    for (int i = 0; i < kOverlayReplots; ++i) {
        ReplotCurrentTopic(w);
        DeliverRepaints();
    }
    const long after = ResidentKiB();
    std::printf("before_kib=%ld after_kib=%ld replots=%d\n", before, after, kOverlayReplots);
    return 0;
}

// Starts this same program with one --probe argument and turns its output into a map. An empty map
// means failure, whether a timeout of two minutes, a crash or a non-zero exit code.
std::map<std::string, double> RunChild(const QString& probe)
{
    QProcess child;
    // The child's error messages go straight to this program's error output; only standard output
    // is kept for parsing.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe=") + probe});
    std::map<std::string, double> values;
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished(5000);
        std::fprintf(stderr, "probe %s failed\n", qPrintable(probe));
        return values;
    }
    // simplified() trims the closing newline and folds runs of white space, so that the split
    // gives whole pairs only.
    const QList<QByteArray> pairs = child.readAllStandardOutput().simplified().split(' ');
    for (const QByteArray& pair : pairs) {
        const int eq = pair.indexOf('=');
        // Words without a key before the equals sign are passed over. "rss_kib=51200" becomes the
        // key rss_kib with 51200.0.
        if (eq > 0)
            values[pair.left(eq).toStdString()] = pair.mid(eq + 1).toDouble();
    }
    return values;
}

// Takes its values by copy because it sorts them. No values give 0.0, which PrintTargets tests for
// before it divides; {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

// Index 0 is the bare window and 1 the program's. runsEach must be at least 1, as the maxima below
// need a value. Five runs each start ten idle children of 3 s, so this takes over half a minute.
ProbeResults RunProbes(int runsEach)
{
    ProbeResults results;
    std::vector<double> start[2], rss[2], cpu[2], wall[2], paints[2], timers[2], caretPaints[2], caretTimers[2];
    // Alternating, so that a slow moment of the machine falls on both.
    for (int run = 0; run < runsEach; ++run) {
        for (int kind = 0; kind < 2; ++kind) {
            auto values = RunChild(kind == 0 ? QStringLiteral("idle-bare") : QStringLiteral("idle-window"));
            // One failed child ends the whole measurement, with ran not set here.
            if (values.empty())
                return results;
            start[kind].push_back(values["start_ms"]);
            rss[kind].push_back(values["rss_kib"]);
            cpu[kind].push_back(values["cpu_ms"]);
            wall[kind].push_back(values["wall_ms"]);
            paints[kind].push_back(values["paints"]);
            timers[kind].push_back(values["timers"]);
            caretPaints[kind].push_back(values["caret_paints"]);
            caretTimers[kind].push_back(values["caret_timers"]);
        }
    }
    for (int kind = 0; kind < 2; ++kind) {
        results.coldStartMs[kind] = Median(start[kind]);
        results.residentKiB[kind] = Median(rss[kind]);
        results.idleCpuMs[kind] = Median(cpu[kind]);
        results.idleWallMs[kind] = Median(wall[kind]);
        // Event counts take the worst run, not the median: the target is none at all, and a median
        // would hide a repaint seen in one run of five.
        results.idlePaints[kind] = *std::max_element(paints[kind].begin(), paints[kind].end());
        results.idleTimers[kind] = *std::max_element(timers[kind].begin(), timers[kind].end());
        results.idleCaretPaints[kind] = *std::max_element(caretPaints[kind].begin(), caretPaints[kind].end());
        results.idleCaretTimers[kind] = *std::max_element(caretTimers[kind].begin(), caretTimers[kind].end());
    }
    auto overlay = RunChild(QStringLiteral("overlay"));
    // The idle figures are filled in by now, but without ran PrintTargets does not show them.
    if (overlay.empty())
        return results;
    results.overlayBeforeKiB = overlay["before_kib"];
    results.overlayAfterKiB = overlay["after_kib"];
    results.overlayReplots = static_cast<int>(overlay["replots"]);
    // Set only after every probe has succeeded.
    results.ran = true;
    return results;
}

// Runs in the child. The names must match those RunProbes passes to RunChild; an unknown one ends
// with 2, which the parent takes as a failure.
int RunProbe(const std::string& probe, double processStartMs, int& argc, char** argv)
{
    if (probe == "idle-bare")
        return ProbeIdle(true, processStartMs, argc, argv);
    if (probe == "idle-window")
        return ProbeIdle(false, processStartMs, argc, argv);
    if (probe == "overlay")
        return ProbeOverlay(argc, argv);
    std::fprintf(stderr, "unknown probe %s\n", probe.c_str());
    return 2;
}

} // namespace bench
