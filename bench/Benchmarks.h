#pragma once

#include <map>
#include <string>

namespace bench {

// Registers one replot benchmark per plot topic that has a procedure (at
// zoom 0.25, 1 and 4), the grid at zoom 1 and 4 and the longest theory text.
void RegisterDrawingBenchmarks();

// Registers the in-process start-up of the program's window and of a bare
// Qt main window, side by side.
void RegisterStartupBenchmarks();

// Registers one trace update and one animation step per plot topic at zoom 4.
void RegisterTeachBenchmarks();

// Benchmark names, built in one place so the target table finds them.
std::string ReplotName(const char* topic, double zoom);
std::string GridName(double zoom);
// The plain painter drawing a topic's display list (the floor of its replot).
std::string FloorName(const char* topic, double zoom);
std::string TheoryName(const char* key);
std::string StartupName(bool bare);
std::string TraceName(const char* topic, double zoom);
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
};

// Runs the fresh-process measurements by starting this program again with a
// probe flag.
ProbeResults RunProbes(int runsEach);

// The work of one child process; returns its exit status.
int RunProbe(const std::string& probe, double processStartMs, int& argc, char** argv);

// Prints the results against the targets; returns the number missed.
int PrintTargets(const std::map<std::string, double>& medianMs, const ProbeResults& probes);

} // namespace bench
