#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class FunctionWindow;

namespace benchmark {
class State;
}

namespace bench {

// Watches a top-level window for its first paint. The whole frame (the
// window and every child) is painted and flushed in one pass of the repaint
// manager, so once the pass that delivered that paint returns, the first
// frame is on the screen.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(QWidget* window);
    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool painted_ = false;
};

// Drops the offscreen platform's notes that it cannot pass size hints on
// (one per fixed-size window shown), which would bury the results.
void QuietenPlatformNotes();

// Shows a window and runs the event loop until its first frame has been
// painted; false when that did not happen within a few seconds.
bool ShowAndWaitForFirstFrame(QWidget& window);

// The window to compare the program's start-up with: a Qt main window with
// a menu bar holding one menu, nothing else, at the program's outer size.
std::unique_ptr<QMainWindow> MakeBareWindow();

// Delivers the repaints that drawing has asked for, as the event loop does
// after every handler.
void DeliverRepaints();

// Puts the plot area at a zoom factor of 0.25, 1 or 4 the way the View menu
// does, starting from the zoom 1 of start-up.
void SetZoom(FunctionWindow& w, double zoom);

// Shows the window and plots a topic (by its key) at a zoom, as a user
// reaches it, with the given coefficients typed in and replotted when there
// are any; false, with the benchmark skipped, when the window was never
// painted or the topic did not plot.
bool ShowPlotted(FunctionWindow& w, const char* key, double zoom, benchmark::State& state,
                 const QStringList& typed = {});

// Times one animation step of a slot a loop, each with the repaints it
// asks for, and reports the steps a second.
void TimeAnimationSteps(benchmark::State& state, FunctionWindow& w, int slot);

// Resident set size of this process, in KiB, from /proc/self/status.
long ResidentKiB();

// A monotonic clock, in ms.
double SteadyMilliseconds();

// Processor time used by this process so far (user + system), in ms.
double CpuMilliseconds();

} // namespace bench
