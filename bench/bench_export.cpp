// The pictures of the heaviest figure (Planet X at zoom 4) in each format,
// made in memory as the File menu and the command line make them before
// writing; and the command line from start to written file, in fresh
// processes.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "cli/Export.h"
#include "output/Export.h"
#include "output/Handout.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

namespace {

void PlotPlanetX(FunctionWindow& w)
{
    // Zoomed before the topic is chosen, so the figure is plotted at zoom 4 from the outset.
    SetZoom(w, 4.0);
    w.ChooseTopic(cli::TopicOfCaption(QStringLiteral("Planet X")));
}

void BM_Export(benchmark::State& state, output::Format format, double factor)
{
    FunctionWindow w;
    PlotPlanetX(w);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Each pass builds the picture anew and drops it at the end of the loop body, so releasing
        // it is timed as well.
        const QByteArray picture = output::PictureBytes(w, format, {}, factor);
        bytes = picture.size();
        benchmark::DoNotOptimize(picture.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Handout(benchmark::State& state)
{
    FunctionWindow w;
    PlotPlanetX(w);
    for (auto _ : state) {
        const QByteArray pdf =
            output::HandoutBytes(w, {output::Area::PlotWithEquations, true}, QPageSize(QPageSize::A4));
        benchmark::DoNotOptimize(pdf.constData());
    }
}

} // namespace

std::string ExportName(const char* format)
{
    // The zoom4 here is plain text and has to agree with the factor PlotPlanetX sets.
    return std::string("Export/PlanetX/zoom4/") + format;
}

void RegisterExportBenchmarks()
{
    benchmark::RegisterBenchmark(ExportName("svg").c_str(), BM_Export, output::Format::Svg, 1.0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(ExportName("pdf").c_str(), BM_Export, output::Format::Pdf, 1.0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(ExportName("png4x").c_str(), BM_Export, output::Format::Png, 4.0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(ExportName("png1x").c_str(), BM_Export, output::Format::Png, 1.0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(ExportName("handout").c_str(), BM_Handout)->Unit(benchmark::kMillisecond);
}

// Needs at least one run, since the median is taken from the list of times. On failure svgBytes
// keeps what the last successful run stored, or the caller's value if there was none.
double MeasureCommandLine(int runs, long long& svgBytes, int zoomOutSteps)
{
    QTemporaryDir folder;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        const QString file = folder.filePath(QStringLiteral("planet.svg"));
        // The clock starts before the process does, so creating it is part of the time; the file's
        // size is read only after the time is taken.
        const double start = SteadyMilliseconds();
        process.start(QStringLiteral(QUILLMARK_PROGRAM),
                      {QStringLiteral("--export"), file, QStringLiteral("--plot"), QStringLiteral("Planet X"),
                       QStringLiteral("--zoom-out"), QString::number(zoomOutSteps)});
        // The wait also fails when the program cannot be started. One failed run, or one longer
        // than 30 s, gives up the whole measurement.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return -1.0;
        times.push_back(SteadyMilliseconds() - start);
        svgBytes = QFileInfo(file).size();
    }
    std::sort(times.begin(), times.end());
    // With 5 runs this is index 2, the middle; with 4 it is also index 2, the slower of the two
    // middle times.
    return times[times.size() / 2];
}

} // namespace bench
