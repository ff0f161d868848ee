#pragma once

#include <map>
#include <string>

namespace bench {

// Registers one replot benchmark per plot topic that has a procedure (at
// zoom 0.25, 1 and 4), the grid at zoom 1 and 4 and the longest theory text.
void RegisterDrawingBenchmarks();

// Registers, per plot topic at zoom 4, a change of display size to 100, 150,
// 200 and 300% and a replot at each of those sizes.
void RegisterDisplayBenchmarks();
std::string ChangeSizeName(const char* topic, int percent);
std::string ReplotAtSizeName(const char* topic, int percent);

// Registers the in-process start-up of the program's window and of a bare
// Qt main window, side by side.
void RegisterStartupBenchmarks();

// Registers the pictures of Planet X at zoom 4 in each format, and the
// handout.
void RegisterExportBenchmarks();

// The command line writing Planet X at zoom 4 as SVG (zoomed out from 1 by
// the given steps, 2 of which reach 4), from start to exit in a fresh
// process: the median wall time in ms over the runs (-1 when it failed), and
// the file's size.
double MeasureCommandLine(int runs, long long& svgBytes, int zoomOutSteps = 2);

// Registers the typed functions' parsing, compiling, evaluation, sampling and
// key points, at device pixel ratios 1 and 2 where the view matters.
void RegisterExprBenchmarks();
// "Expr/Sample/ratio:2"; ratio 0 for a benchmark that has none.
std::string ExprName(const char* what, int ratio);

// Registers a lesson of 100 steps opened and its first step shown, going to
// a step, the same set-up replotted, and the lesson saved.
void RegisterLessonBenchmarks();
// "Lesson/Open", "Lesson/GoToStep", "Lesson/StepReplot", "Lesson/Save".
std::string LessonBenchName(const char* what);

// Registers one trace update and one animation step per plot topic at zoom 4.
void RegisterTeachBenchmarks();

// Registers the table of values worked out at zoom 4, and an animation
// step with the table shown at display sizes 100% and 200% (for the sine
// also with six kept curves).
void RegisterTableBenchmarks();
// The topics the table is measured on: the sine (its key points), the
// circle (two values at one x), the polynomial.
inline constexpr const char* kTableTopics[] = {"Sine", "Circle", "Polynomial"};
std::string TableValuesName(const char* topic, double zoom);
std::string TableFrameName(const char* topic, double zoom, int percent, int kept);

// Registers, for a trigonometric function and a polynomial, a replot with six
// curves kept at zoom 4 and display size 200%, and an animation step with
// three kept.
void RegisterKeptBenchmarks();
inline constexpr const char* kKeptTopics[] = {"Sine", "Polynomial"};
std::string KeptReplotName(const char* topic, int percent);
std::string KeptAnimationName(const char* topic);

// Benchmark names, built in one place so the target table finds them.
std::string ExportName(const char* format);
std::string ReplotName(const char* topic, double zoom);
// A replot at a display size in percent, with the default coefficients or
// the topic's steep ones (tests/SteepCurves.h); the same name as the
// display-size benchmarks' where they measure it.
std::string ReplotCaseName(const char* topic, double zoom, int percent, bool steep);
// The display sizes of the replot targets.
inline constexpr int kReplotSizes[] = {100, 200, 300};
std::string GridName(double zoom);
// The plain painter drawing a topic's display list (the floor of its replot).
std::string FloorName(const char* topic, double zoom);
std::string TheoryName(const char* key);
std::string StartupName(bool bare);
std::string TraceName(const char* topic, double zoom, int percent);
std::string AnimationStepName(const char* topic, double zoom);

// Whether a plot topic is one of the composite drawings of the Examples menu
// rather than a single function of the catalogue.
bool IsExampleTopic(const char* key);

// What the child processes measured, for the target table.
struct ProbeResults {
    bool ran = false;
    double coldStartMs[2] = {0, 0}; // [bare, window], median over the runs
    double residentKiB[2] = {0, 0};
    double idleCpuMs[2] = {0, 0};
    double idleWallMs[2] = {0, 0};
    double idlePaints[2] = {0, 0};
    double idleTimers[2] = {0, 0};
    double idleCaretPaints[2] = {0, 0}; // the blinking caret of a focused text box
    double idleCaretTimers[2] = {0, 0};
    double overlayBeforeKiB = 0;
    double overlayAfterKiB = 0;
    int overlayReplots = 0;
    double commandLineMs = 0;
    double commandLinePastClampMs = 0; // the same picture asked for with 16 zoom steps
    long long commandLineSvgBytes = 0;
};

// Runs the fresh-process measurements by starting this program again with a
// probe flag.
ProbeResults RunProbes(int runsEach);

// The work of one child process; returns its exit status.
int RunProbe(const std::string& probe, double processStartMs, int& argc, char** argv);

// Prints the results against the targets; returns the number missed.
int PrintTargets(const std::map<std::string, double>& medianMs, const ProbeResults& probes);

} // namespace bench
