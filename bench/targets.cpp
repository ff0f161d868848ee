// The table of results against the targets, printed after the benchmarks.
#include "Benchmarks.h"

#include "SteepCurves.h"

#include "app/Topics.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

namespace {

// A replot at zoom 1 and 4, at 100, 200 and 300 % and at any density, with
// the default coefficients and the steep ones.
constexpr double kFunctionReplotMs = 2.0;
// The example topics are allowed three times the budget of a function's replot; IsExampleTopic
// decides which limit applies.
constexpr double kExampleReplotMs = 6.0;
// A change of display size within one 60 Hz frame.
constexpr double kSizeChangeMs = 1000.0 / 60.0;
// A replot with six curves kept, also within one 60 Hz frame.
constexpr double kKeptReplotMs = 1000.0 / 60.0;
constexpr double kTraceUpdateMs = 2.0;
// The table worked out within a fraction of a frame; an animation step with
// the table shown within one 60 Hz frame.
constexpr double kTableValuesMs = 2.0;
// About 16.67 ms. The rows made by timed() show it rounded, as "<= 17 ms", but compare with the
// full value.
constexpr double kTableFrameMs = 1000.0 / 60.0;
// Limits on ratios between the program's window and a bare Qt window: at 1.25 the window may take
// a quarter longer to start. Ratios carry over between machines better than times do.
constexpr double kStartupRatio = 1.25;
constexpr double kResidentRatio = 1.3;
// Spread over 10000 replots, 1024 KiB is about 0.1 KiB each, so keeping even a small object per
// replot would go past it.
constexpr double kOverlayGrowthKiB = 1024.0;
// Idle means no repaint at all and next to no processor time: a busy timer
// or a repaint loop would cost far more than this over the idle interval.
constexpr double kIdleCpuMs = 10.0;
constexpr double kSvgMs = 50.0;
// 2 MiB, kept in bytes because the measured size is in bytes; both are divided by 1024 for the
// table, which shows a limit of 2048 KiB.
constexpr double kSvgBytes = 2.0 * 1024 * 1024;
constexpr double kPdfMs = 80.0;
constexpr double kPng4xMs = 60.0;
// Measured against the window's cold start in a fresh process, not against the bare window's.
constexpr double kCommandLineRatio = 3.0;
// Zoom steps past the limit cost nothing: within the noise of a fresh process.
constexpr double kPastClampRatio = 1.1;
// A typed function's curve is sampled within the replot's own budget of 1 ms
// at ratio 1 and 2 ms at ratio 2; its key points within 5 ms. The longest,
// deepest input may cost no more than a catalogue function's replot.
constexpr double kTypedSampleMs[] = {1.0, 2.0};
// One limit for both ratios, unlike the sampling limits above.
constexpr double kTypedKeyPointsMs = 5.0;
// A lesson of 100 steps opened and its first step shown; saved.
constexpr double kLessonOpenMs = 50.0;
constexpr double kLessonSaveMs = 20.0;

// Writes a Markdown table straight to standard output. The constructor prints the heading and each
// call prints its row at once, so rows appear in call order and nothing else may be printed while
// the table is being filled.
class Table {
public:
    Table()
    {
        std::printf("\n| Measurement | Result | Target | Met |\n");
        std::printf("|---|---:|---:|:---:|\n");
    }
    // A row with a target. Whatever is passed as not met adds to missed, including rows for things
    // that were not measured.
    void Row(const std::string& what, const std::string& result, const std::string& target, bool met)
    {
        std::printf("| %s | %s | %s | %s |\n", what.c_str(), result.c_str(), target.c_str(), met ? "yes" : "**no**");
        if (!met)
            ++missed;
    }
    // A row for information only: its target and verdict stay empty and it never adds to missed.
    void Info(const std::string& what, const std::string& result)
    {
        std::printf("| %s | %s | | |\n", what.c_str(), result.c_str());
    }
    int missed = 0;
};

// Formats with a fixed number of decimals and appends the unit as given, so the unit brings its
// own leading space: 16.667 with one decimal and " ms" gives "16.7 ms". The result is cut at 63
// characters.
std::string Fixed(double v, int decimals, const char* unit)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, v, unit);
    return text;
}

// Only the text of a limit. It is rounded to the given decimals, so callers compare with the
// constant itself.
std::string AtMost(double v, int decimals, const char* unit)
{
    return "<= " + Fixed(v, decimals, unit);
}

} // namespace

// Looks up each median by the name its benchmark was registered under, built by the same naming
// functions, so a name changed in only one place turns up as not measured. The same happens when a
// filter on the command line leaves a benchmark out. Returns the number of missed targets.
int PrintTargets(const std::map<std::string, double>& medianMs, const ProbeResults& probes)
{
    Table table;
    // Leaves ms untouched when the name is unknown, so a caller may use ms only after true.
    auto median = [&](const std::string& name, double& ms) {
        const auto found = medianMs.find(name);
        if (found == medianMs.end())
            return false;
        ms = found->second;
        return true;
    };
    // Prints one row for one benchmark with an upper limit. A median equal to the limit still
    // meets it, and a benchmark without a result counts as missed.
    auto timed = [&](const std::string& what, const std::string& name, double limitMs) {
        double ms = 0;
        if (median(name, ms))
            table.Row(what, Fixed(ms, 3, " ms"), AtMost(limitMs, 0, " ms"), ms <= limitMs);
        else
            table.Row(what, "not measured", AtMost(limitMs, 0, " ms"), false);
    };

    // The slowest of a set of benchmarks, and which it was.
    auto slowest = [&](const std::vector<std::pair<std::string, std::string>>& cases, double& ms,
                       std::string& which) {
        // One missing case makes the whole set fail, since the slowest of the rest could hide the
        // very case that is too slow. An empty set fails too. After false, ms and which may hold a
        // partial result and must not be used.
        bool any = false;
        for (const auto& [name, label] : cases) {
            double t = 0;
            if (!median(name, t))
                return false;
            // The strict comparison keeps the earlier case when two take equally long.
            if (!any || t > ms) {
                ms = t;
                which = label;
            }
            any = true;
        }
        return any;
    };
    // Needs the application object, so the table has to be printed while main's QApplication is
    // alive.
    const std::string density = "device pixel ratio " + Fixed(qApp->devicePixelRatio(), 2, "");
    for (const TopicEntry& topic : PlotTopics()) {
        const std::string key = topic.key;
        // A topic without a plot procedure is a missed target here, once; the loops further down
        // skip it without a row.
        if (!topic.plot) {
            table.Row("Replot " + key, "no plot procedure yet", "-", false);
            continue;
        }
        const bool example = IsExampleTopic(topic.key);
        // Only topics that have steep coefficient texts get the second round of cases; for the
        // others those would be looked up in vain and spoil the whole set.
        const bool steep = !SteepTextsOf(topic.key).isEmpty();
        std::vector<std::pair<std::string, std::string>> cases;
        for (bool steepCase : {false, true}) {
            if (steepCase && !steep)
                continue;
            // Each zoom is paired with each size in kReplotSizes. The label goes with the name so
            // that the row can tell which case was slowest, for example "steep, zoom 4, 200 %".
            for (double zoom : {1.0, 4.0})
                for (int percent : kReplotSizes)
                    cases.push_back({ReplotCaseName(topic.key, zoom, percent, steepCase),
                                     std::string(steepCase ? "steep, " : "") + "zoom " + Fixed(zoom, 0, "") + ", " +
                                         std::to_string(percent) + " %"});
        }
        const double limit = example ? kExampleReplotMs : kFunctionReplotMs;
        // The sizes are written out by hand in this title and do not follow kReplotSizes.
        const std::string what = "Replot " + key + (steep ? ", default and steep," : "") +
                                 " zoom 1 and 4, 100/200/300 %, " + density + ": slowest";
        double ms = 0;
        std::string which;
        if (slowest(cases, ms, which))
            table.Row(what, Fixed(ms, 3, " ms") + " (" + which + ")", AtMost(limit, 0, " ms"), ms <= limit);
        else
            table.Row(what, "not measured", AtMost(limit, 0, " ms"), false);
    }
    for (const TopicEntry& topic : PlotTopics()) {
        if (!topic.plot)
            continue;
        std::vector<std::pair<std::string, std::string>> cases;
        // One case for each size changed to; these must be sizes for which the benchmark is
        // registered, or the row reads "not measured".
        for (int percent : {100, 150, 200, 300})
            cases.push_back({ChangeSizeName(topic.key, percent), "to " + std::to_string(percent) + " %"});
        double ms = 0;
        std::string which;
        const std::string what = "Display size change, " + std::string(topic.key) + ", zoom 4, " + density +
                                 ": slowest";
        // The limit is shown with one decimal, as "<= 16.7 ms".
        if (slowest(cases, ms, which))
            table.Row(what, Fixed(ms, 3, " ms") + " (" + which + ")", AtMost(kSizeChangeMs, 1, " ms"),
                      ms <= kSizeChangeMs);
    }
    // Against the plain painter's drawing of the same list at this density.
    for (const TopicEntry& topic : PlotTopics()) {
        // Sets the replot beside the plain painter's time to show how much is spent beyond that:
        // 1.5 ms against 1.0 ms gives 1.50. Without both medians, or with a painter time of zero,
        // there is no ratio and the topic gets no row.
        double replotMs = 0;
        double floorMs = 0;
        if (!topic.plot || !median(ReplotName(topic.key, 4.0), replotMs) ||
            !median(FloorName(topic.key, 4.0), floorMs) || floorMs <= 0)
            continue;
        table.Info(density + ", " + topic.key + ", zoom 4: replot / plain painter",
                   Fixed(replotMs, 3, " ms") + " / " + Fixed(floorMs, 3, " ms") + " = " +
                       Fixed(replotMs / floorMs, 2, ""));
    }
    // The grid, the theory text and the handout below have no target; a missing median just leaves
    // the row out.
    for (double zoom : {1.0, 4.0}) {
        double ms = 0;
        if (median(GridName(zoom), ms))
            table.Info(GridName(zoom), Fixed(ms, 3, " ms"));
    }
    double theoryMs = 0;
    if (median(TheoryName("Parabola"), theoryMs))
        table.Info(TheoryName("Parabola"), Fixed(theoryMs, 3, " ms"));

    timed("Export Planet X, zoom 4, as SVG", ExportName("svg"), kSvgMs);
    timed("Export Planet X, zoom 4, as PDF", ExportName("pdf"), kPdfMs);
    timed("Export Planet X, zoom 4, as PNG at 4x", ExportName("png4x"), kPng4xMs);
    double handoutMs = 0;
    if (median(ExportName("handout"), handoutMs))
        table.Info(ExportName("handout"), Fixed(handoutMs, 3, " ms"));
    // The teaching tools: a trace update within 2 ms, an animation step
    // within a frame at 60 steps a second (30 for the examples).
    for (const TopicEntry& topic : PlotTopics()) {
        if (!topic.plot)
            continue;
        const std::string key = topic.key;
        double ms = 0;
        if (!IsExampleTopic(topic.key))
            for (int percent : {100, 200})
                timed("Trace update " + key + ", zoom 4, display size " + std::to_string(percent) + "%",
                      TraceName(topic.key, 4.0, percent), kTraceUpdateMs);
        // A missing animation is left out instead of counted as missed, because Combo1 and Orbits1
        // are never registered for it.
        if (median(AnimationStepName(topic.key, 4.0), ms)) {
            // The median is turned into a rate, 1000 / ms, so here higher is better: 12.5 ms makes
            // 80 steps/s, which meets 60.
            const double target = IsExampleTopic(topic.key) ? 30.0 : 60.0;
            table.Row("Animation " + key + ", zoom 4", Fixed(1000.0 / ms, 0, " steps/s"),
                      "at least " + Fixed(target, 0, " steps/s"), 1000.0 / ms >= target);
        }
    }

    // The table keeps up with an animation: the step and the table together
    // within one 60 Hz frame.
    for (const char* topic : kTableTopics) {
        // Checks the working out of the values alone; the rows after it check the whole step with
        // the table open.
        timed(std::string("Table of values ") + topic + ", zoom 4", TableValuesName(topic, 4.0), kTableValuesMs);
        for (int percent : {100, 200})
            timed(std::string("Animation step with the table, ") + topic + ", zoom 4, display size " +
                      std::to_string(percent) + "%",
                  TableFrameName(topic, 4.0, percent, 0), kTableFrameMs);
    }
    // Sine is the only topic registered with six kept curves, so this stands outside the loop over
    // the topics.
    for (int percent : {100, 200})
        timed("Animation step with the table and six kept curves, Sine, zoom 4, display size " +
                  std::to_string(percent) + "%",
              TableFrameName("Sine", 4.0, percent, 6), kTableFrameMs);

    for (const char* key : kKeptTopics) {
        timed(std::string("Replot ") + key + " with six kept curves, zoom 4, display size 200%",
              KeptReplotName(key, 200), kKeptReplotMs);
        double ms = 0;
        // Unlike the plain animation rows above, a missing result is a missed target here, as a
        // row is expected for each of these topics.
        if (median(KeptAnimationName(key), ms))
            table.Row(std::string("Animation ") + key + " with three kept curves, zoom 4",
                      Fixed(1000.0 / ms, 0, " steps/s"), "at least 60 steps/s", 1000.0 / ms >= 60.0);
        else
            table.Row(std::string("Animation ") + key + " with three kept curves, zoom 4", "not measured",
                      "at least 60 steps/s", false);
    }

    for (int ratio : {1, 2}) {
        // The ratio picks its limit by position: ratio 1 takes index 0 (1 ms) and ratio 2 takes
        // index 1 (2 ms). A further ratio in this loop needs a further entry in kTypedSampleMs.
        timed("Typed function (20 nodes) sampled, zoom 4, ratio " + std::to_string(ratio),
              ExprName("Sample", ratio), kTypedSampleMs[ratio - 1]);
        timed("Typed function (20 nodes) key points, zoom 4, ratio " + std::to_string(ratio),
              ExprName("KeyPoints", ratio), kTypedKeyPointsMs);
    }
    // Held to the 2 ms of an ordinary function's replot, not to the sampling limits. Its key
    // points have no target and are shown for information.
    timed("Longest, deepest typed function sampled, zoom 4", ExprName("HostileSample", 0), kFunctionReplotMs);
    double hostileMs = 0;
    if (median(ExprName("HostileKeyPoints", 0), hostileMs))
        table.Info("Longest, deepest typed function's key points, zoom 4", Fixed(hostileMs, 2, " ms"));

    timed("Lesson of 100 steps opened, its first step shown", LessonBenchName("Open"), kLessonOpenMs);
    timed("Lesson of 100 steps saved", LessonBenchName("Save"), kLessonSaveMs);
    // A step is shown as a user would make it: its topic chosen (which plots
    // it) and Replot pressed; it stays within the budget of a replot.
    timed("Going to a step of a lesson", LessonBenchName("GoToStep"), kFunctionReplotMs);
    double byHandMs = 0;
    double replotMs = 0;
    // The two times explain each other, so the row appears only when both were measured.
    if (median(LessonBenchName("StepByHand"), byHandMs) && median(LessonBenchName("StepReplot"), replotMs))
        table.Info("The same set-up by hand (topic chosen, Replot) / Replot alone",
                   Fixed(byHandMs, 3, " ms") + " / " + Fixed(replotMs, 3, " ms"));

    double bareMs = 0;
    double windowMs = 0;
    // The test for a bare time above zero guards the division. 50 ms against 40 ms gives 1.25,
    // which still meets the limit.
    if (median(StartupName(true), bareMs) && median(StartupName(false), windowMs) && bareMs > 0) {
        const double ratio = windowMs / bareMs;
        table.Row("Start-up to first frame, in process: window / bare Qt window",
                  Fixed(windowMs, 2, " ms") + " / " + Fixed(bareMs, 2, " ms") + " = " + Fixed(ratio, 2, ""),
                  AtMost(kStartupRatio, 2, ""), ratio <= kStartupRatio);
    } else {
        table.Row("Start-up to first frame, in process", "not measured", AtMost(kStartupRatio, 2, ""), false);
    }

    // Everything below comes from child processes. When ran is not set, whether the probes were
    // switched off or one of them failed, a single missed row stands for all of it and the count
    // is returned from here.
    if (!probes.ran) {
        table.Row("Fresh-process measurements", "not run", "-", false);
        std::printf("\n%d target(s) missed\n", table.missed);
        return table.missed;
    }
    // A median of 0 means that there was no usable value, so this guards the division; the row is
    // then left out.
    if (probes.coldStartMs[0] > 0)
        table.Info("Start-up in a fresh process (main to first frame): window / bare",
                   Fixed(probes.coldStartMs[1], 1, " ms") + " / " + Fixed(probes.coldStartMs[0], 1, " ms") + " = " +
                       Fixed(probes.coldStartMs[1] / probes.coldStartMs[0], 2, ""));
    // Both sizes are in KiB, so their ratio needs no conversion; only the text is turned into MiB.
    if (probes.residentKiB[0] > 0) {
        const double ratio = probes.residentKiB[1] / probes.residentKiB[0];
        table.Row("Resident size at idle: window / bare Qt window",
                  Fixed(probes.residentKiB[1] / 1024.0, 1, " MiB") + " / " +
                      Fixed(probes.residentKiB[0] / 1024.0, 1, " MiB") + " = " + Fixed(ratio, 2, ""),
                  AtMost(kResidentRatio, 2, ""), ratio <= kResidentRatio);
    }
    // The size of the file and the time to write it come from the same command-line runs, so they
    // are judged together or replaced by one row saying "not measured".
    if (probes.commandLineMs > 0 && probes.coldStartMs[1] > 0) {
        table.Row("Export Planet X, zoom 4, as SVG: size", Fixed(probes.commandLineSvgBytes / 1024.0, 0, " KiB"),
                  AtMost(kSvgBytes / 1024.0, 0, " KiB"), probes.commandLineSvgBytes <= kSvgBytes);
        const double ratio = probes.commandLineMs / probes.coldStartMs[1];
        table.Row("Command line, start to written file (Planet X, zoom 4, SVG) / start-up to first frame",
                  Fixed(probes.commandLineMs, 1, " ms") + " / " + Fixed(probes.coldStartMs[1], 1, " ms") + " = " +
                      Fixed(ratio, 2, ""),
                  AtMost(kCommandLineRatio, 1, ""), ratio <= kCommandLineRatio);
        // Left out without a miss if the second run gave no time. The command-line time is known
        // to be above zero here, so the quotient in the text is defined.
        if (probes.commandLinePastClampMs > 0)
            table.Row("Command line, the same picture with --zoom-out 16 instead of 2",
                      Fixed(probes.commandLinePastClampMs, 1, " ms") + " / " + Fixed(probes.commandLineMs, 1, " ms") +
                          " = " + Fixed(probes.commandLinePastClampMs / probes.commandLineMs, 2, ""),
                      AtMost(kPastClampRatio, 2, ""), probes.commandLinePastClampMs <= kPastClampRatio * probes.commandLineMs);
    } else {
        table.Row("Command line, start to written file", "not measured", AtMost(kCommandLineRatio, 1, ""), false);
    }
    // May be negative when the process gave memory back during the replots; that meets the target.
    const double growth = probes.overlayAfterKiB - probes.overlayBeforeKiB;
    table.Row("Resident growth over " + std::to_string(probes.overlayReplots) + " Sine replots, Clear Before Plot off",
              Fixed(growth, 0, " KiB"), AtMost(kOverlayGrowthKiB, 0, " KiB"), growth <= kOverlayGrowthKiB);
    // Counts down so that the program's window (1) comes before the bare window (0), which is
    // shown for comparison only.
    for (int kind = 1; kind >= 0; --kind) {
        const std::string who = kind == 1 ? "window" : "bare Qt window";
        std::string result =
            Fixed(probes.idleCpuMs[kind], 1, " ms") + " in " + Fixed(probes.idleWallMs[kind] / 1000.0, 1, " s") + "; " +
            Fixed(probes.idlePaints[kind], 0, " paints") + ", " + Fixed(probes.idleTimers[kind], 0, " timer events");
        // The caret's events are mentioned only if there were some, and they have no part in the
        // verdict below.
        if (probes.idleCaretTimers[kind] > 0 || probes.idleCaretPaints[kind] > 0)
            result += " besides the text caret's " + Fixed(probes.idleCaretTimers[kind], 0, " blinks") + " (" +
                      Fixed(probes.idleCaretPaints[kind], 0, " paints") + ")";
        // All three conditions must hold: at most 10 ms of processor time, about a third of a
        // percent of the 3 s, and no paint and no timer event. The two counts are the worst of the
        // runs, so one stray event in one run is enough to miss the target.
        if (kind == 1)
            table.Row("Processor time at idle, " + who, result,
                      AtMost(kIdleCpuMs, 0, " ms") + ", no timer or paint but the caret's",
                      probes.idleCpuMs[kind] <= kIdleCpuMs && probes.idlePaints[kind] == 0 &&
                          probes.idleTimers[kind] == 0);
        else
            table.Info("Processor time at idle, " + who, result);
    }
    std::printf("\n%d target(s) missed\n", table.missed);
    return table.missed;
}

} // namespace bench
