// The benchmark program: Google Benchmark's runs, then the fresh-process
// measurements, then the table of results against the targets.
//
//   quillmark_bench [--no-probes] [--benchmark_... flags]
//   quillmark_bench --probe=idle-bare|idle-window|overlay   (child processes)
#include "BenchWindows.h"
#include "Benchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps every repetition's time per iteration, for the medians.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    explicit MedianCollector(OutputOptions options) : ConsoleReporter(options) {}

    // This override is handed each batch of finished runs, files their times for Medians() and
    // then lets the base class print them as usual.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the library also reports mean, median and deviation as runs of
            // their own; counting those would skew the samples. Runs that ended in an error are
            // dropped too, so their name never reaches the medians.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The adjusted time is per iteration, in the benchmark's own unit, and the multiplier
            // is units per second: 1500 us gives 1500 * 1000 / 1000000 = 1.5 ms.
            const double ms = run.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The bare registered name is the key, without suffixes such as the one for manual
            // time, because PrintTargets looks results up by that name.
            times_[run.run_name.function_name].push_back(ms);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> Medians() const
    {
        std::map<std::string, double> medians;
        // The pair is taken by copy, so sorting leaves the collected times in their order and the
        // method can be const.
        for (auto [name, times] : times_) {
            std::sort(times.begin(), times.end());
            const std::size_t n = times.size();
            // A name exists only once a time was pushed, so n is at least 1. Five times give index
            // 2; four give the mean of indexes 1 and 2.
            medians[name] = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
        }
        return medians;
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

bool HasFlag(const std::vector<char*>& args, const char* prefix)
{
    return std::any_of(args.begin(), args.end(),
                       [&](const char* a) { return std::strncmp(a, prefix, std::strlen(prefix)) == 0; });
}

} // namespace

int main(int argc, char* argv[])
{
    // Read before anything else, so that a probe's start-up time includes building its
    // QApplication.
    const double processStartMs = bench::SteadyMilliseconds();
    // The platform must be settled before a QApplication exists; child processes inherit the
    // variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::QuietenPlatformNotes();
    // A probe builds its own QApplication, and a process may hold only one at a time, so this
    // branch comes before the one below. The 8 is the length of "--probe=".
    if (argc >= 2 && std::strncmp(argv[1], "--probe=", 8) == 0)
        return bench::RunProbe(argv[1] + 8, processStartMs, argc, argv);

    QApplication app(argc, argv);

    std::vector<char*> args(argv, argv + argc);
    const bool probes = std::find_if(args.begin(), args.end(),
                                     [](const char* a) { return std::strcmp(a, "--no-probes") == 0; }) == args.end();
    // The library does not know this flag and would report it as unrecognized, so it is taken out
    // first.
    args.erase(
        std::remove_if(args.begin(), args.end(), [](const char* a) { return std::strcmp(a, "--no-probes") == 0; }),
        args.end());
    // Medians over several repetitions unless told otherwise.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char minTime[] = "--benchmark_min_time=0.1";
    if (!HasFlag(args, "--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!HasFlag(args, "--benchmark_min_time"))
        args.push_back(minTime);
    int count = static_cast<int>(args.size());
    // The closing null follows the argv convention and is not part of count.
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    bench::RegisterStartupBenchmarks();
    bench::RegisterDrawingBenchmarks();
    bench::RegisterExportBenchmarks();
    bench::RegisterTeachBenchmarks();
    bench::RegisterTableBenchmarks();
    bench::RegisterDisplayBenchmarks();
    bench::RegisterExprBenchmarks();
    bench::RegisterLessonBenchmarks();
    bench::RegisterKeptBenchmarks();
    // Colour only on a terminal, and not when asked for none.
    const bool colour =
        isatty(STDOUT_FILENO) && !HasFlag(args, "--benchmark_color=false") && !HasFlag(args, "--benchmark_color=no");
    MedianCollector reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bench::ProbeResults results = probes ? bench::RunProbes(5) : bench::ProbeResults{};
    if (probes) {
        results.commandLineMs = bench::MeasureCommandLine(5, results.commandLineSvgBytes);
        long long bytes = 0;
        // The second run writes its size to a local, so the size kept in results stays that of the
        // first.
        results.commandLinePastClampMs = bench::MeasureCommandLine(5, bytes, 16);
    }
    bench::PrintTargets(reporter.Medians(), results);
    // The number of missed targets is not passed on: exit code 0 says that the run finished, not
    // that the targets were met.
    return 0;
}
