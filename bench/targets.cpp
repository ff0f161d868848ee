// The table of results against the targets, printed after the benchmarks.
#include "Benchmarks.h"

#include "app/Topics.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace bench {

namespace {

constexpr double kSingleCurveZoom1Ms = 1.0;
constexpr double kSingleCurveZoom4Ms = 3.0;
constexpr double kExampleZoom4Ms = 8.0;
constexpr double kTraceUpdateMs = 2.0;
constexpr double kStartupRatio = 1.25;
constexpr double kResidentRatio = 1.3;
constexpr double kOverlayGrowthKiB = 1024.0;
// Idle means no repaint at all and next to no processor time: a busy timer
// or a repaint loop would cost far more than this over the idle interval.
constexpr double kIdleCpuMs = 10.0;
constexpr double kSvgMs = 50.0;
constexpr double kSvgBytes = 2.0 * 1024 * 1024;
constexpr double kPdfMs = 80.0;
constexpr double kPng4xMs = 60.0;
constexpr double kCommandLineRatio = 3.0;
// At a device pixel ratio of 2 (a projector at 200 %), zoom 4: within a
// third of a 60 Hz frame for an example, a sixteenth for a single curve, and
// the aim of a replot within 1.5 times the plain painter's drawing of it.
constexpr double kProjectorRatio = 2.0;
constexpr double kProjectorExampleMs = 6.0;
constexpr double kProjectorSingleCurveMs = 1.0;
constexpr double kFloorRatioAim = 1.5;

class Table {
public:
    Table()
    {
        std::printf("\n| Measurement | Result | Target | Met |\n");
        std::printf("|---|---:|---:|:---:|\n");
    }
    void Row(const std::string& what, const std::string& result, const std::string& target, bool met)
    {
        std::printf("| %s | %s | %s | %s |\n", what.c_str(), result.c_str(), target.c_str(), met ? "yes" : "**no**");
        if (!met)
            ++missed;
    }
    void Info(const std::string& what, const std::string& result)
    {
        std::printf("| %s | %s | | |\n", what.c_str(), result.c_str());
    }
    int missed = 0;
};

std::string Fixed(double v, int decimals, const char* unit)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, v, unit);
    return text;
}

std::string AtMost(double v, int decimals, const char* unit)
{
    return "<= " + Fixed(v, decimals, unit);
}

} // namespace

int PrintTargets(const std::map<std::string, double>& medianMs, const ProbeResults& probes)
{
    Table table;
    auto median = [&](const std::string& name, double& ms) {
        const auto found = medianMs.find(name);
        if (found == medianMs.end())
            return false;
        ms = found->second;
        return true;
    };
    auto timed = [&](const std::string& what, const std::string& name, double limitMs) {
        double ms = 0;
        if (median(name, ms))
            table.Row(what, Fixed(ms, 3, " ms"), AtMost(limitMs, 0, " ms"), ms <= limitMs);
        else
            table.Row(what, "not measured", AtMost(limitMs, 0, " ms"), false);
    };

    for (const TopicEntry& topic : PlotTopics()) {
        const std::string key = topic.key;
        if (!topic.plot) {
            table.Row("Replot " + key, "no plot procedure yet", "-", false);
            continue;
        }
        if (IsExampleTopic(topic.key)) {
            timed("Replot " + key + ", zoom 4", ReplotName(topic.key, 4.0), kExampleZoom4Ms);
        } else {
            timed("Replot " + key + ", zoom 1", ReplotName(topic.key, 1.0), kSingleCurveZoom1Ms);
            timed("Replot " + key + ", zoom 4", ReplotName(topic.key, 4.0), kSingleCurveZoom4Ms);
        }
    }
    // Against the plain painter's drawing of the same list at this density;
    // the time targets hold at the projector's density.
    const double ratio = qApp->devicePixelRatio();
    const bool projector = ratio == kProjectorRatio;
    for (const TopicEntry& topic : PlotTopics()) {
        double replotMs = 0;
        double floorMs = 0;
        if (!topic.plot || !median(ReplotName(topic.key, 4.0), replotMs) ||
            !median(FloorName(topic.key, 4.0), floorMs) || floorMs <= 0)
            continue;
        const std::string what =
            "Device pixel ratio " + Fixed(ratio, 1, "") + ", " + topic.key + ", zoom 4: replot / plain painter";
        const std::string result =
            Fixed(replotMs, 3, " ms") + " / " + Fixed(floorMs, 3, " ms") + " = " + Fixed(replotMs / floorMs, 2, "");
        if (projector) {
            const double limit = IsExampleTopic(topic.key) ? kProjectorExampleMs : kProjectorSingleCurveMs;
            table.Row(what, result, AtMost(limit, 0, " ms") + ", aim " + AtMost(kFloorRatioAim, 1, ""),
                      replotMs <= limit);
        } else {
            table.Info(what, result);
        }
    }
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
        if (median(AnimationStepName(topic.key, 4.0), ms)) {
            const double target = IsExampleTopic(topic.key) ? 30.0 : 60.0;
            table.Row("Animation " + key + ", zoom 4", Fixed(1000.0 / ms, 0, " steps/s"),
                      "at least " + Fixed(target, 0, " steps/s"), 1000.0 / ms >= target);
        }
    }

    double bareMs = 0;
    double windowMs = 0;
    if (median(StartupName(true), bareMs) && median(StartupName(false), windowMs) && bareMs > 0) {
        const double ratio = windowMs / bareMs;
        table.Row("Start-up to first frame, in process: window / bare Qt window",
                  Fixed(windowMs, 2, " ms") + " / " + Fixed(bareMs, 2, " ms") + " = " + Fixed(ratio, 2, ""),
                  AtMost(kStartupRatio, 2, ""), ratio <= kStartupRatio);
    } else {
        table.Row("Start-up to first frame, in process", "not measured", AtMost(kStartupRatio, 2, ""), false);
    }

    if (!probes.ran) {
        table.Row("Fresh-process measurements", "not run", "-", false);
        std::printf("\n%d target(s) missed\n", table.missed);
        return table.missed;
    }
    if (probes.coldStartMs[0] > 0)
        table.Info("Start-up in a fresh process (main to first frame): window / bare",
                   Fixed(probes.coldStartMs[1], 1, " ms") + " / " + Fixed(probes.coldStartMs[0], 1, " ms") + " = " +
                       Fixed(probes.coldStartMs[1] / probes.coldStartMs[0], 2, ""));
    if (probes.residentKiB[0] > 0) {
        const double ratio = probes.residentKiB[1] / probes.residentKiB[0];
        table.Row("Resident size at idle: window / bare Qt window",
                  Fixed(probes.residentKiB[1] / 1024.0, 1, " MiB") + " / " +
                      Fixed(probes.residentKiB[0] / 1024.0, 1, " MiB") + " = " + Fixed(ratio, 2, ""),
                  AtMost(kResidentRatio, 2, ""), ratio <= kResidentRatio);
    }
    if (probes.commandLineMs > 0 && probes.coldStartMs[1] > 0) {
        table.Row("Export Planet X, zoom 4, as SVG: size", Fixed(probes.commandLineSvgBytes / 1024.0, 0, " KiB"),
                  AtMost(kSvgBytes / 1024.0, 0, " KiB"), probes.commandLineSvgBytes <= kSvgBytes);
        const double ratio = probes.commandLineMs / probes.coldStartMs[1];
        table.Row("Command line, start to written file (Planet X, zoom 4, SVG) / start-up to first frame",
                  Fixed(probes.commandLineMs, 1, " ms") + " / " + Fixed(probes.coldStartMs[1], 1, " ms") + " = " +
                      Fixed(ratio, 2, ""),
                  AtMost(kCommandLineRatio, 1, ""), ratio <= kCommandLineRatio);
    } else {
        table.Row("Command line, start to written file", "not measured", AtMost(kCommandLineRatio, 1, ""), false);
    }
    const double growth = probes.overlayAfterKiB - probes.overlayBeforeKiB;
    table.Row("Resident growth over " + std::to_string(probes.overlayReplots) + " Sine replots, Clear Before Plot off",
              Fixed(growth, 0, " KiB"), AtMost(kOverlayGrowthKiB, 0, " KiB"), growth <= kOverlayGrowthKiB);
    for (int kind = 1; kind >= 0; --kind) {
        const std::string who = kind == 1 ? "window" : "bare Qt window";
        std::string result =
            Fixed(probes.idleCpuMs[kind], 1, " ms") + " in " + Fixed(probes.idleWallMs[kind] / 1000.0, 1, " s") + "; " +
            Fixed(probes.idlePaints[kind], 0, " paints") + ", " + Fixed(probes.idleTimers[kind], 0, " timer events");
        if (probes.idleCaretTimers[kind] > 0 || probes.idleCaretPaints[kind] > 0)
            result += " besides the text caret's " + Fixed(probes.idleCaretTimers[kind], 0, " blinks") + " (" +
                      Fixed(probes.idleCaretPaints[kind], 0, " paints") + ")";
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
