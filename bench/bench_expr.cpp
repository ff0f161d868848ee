// The typed functions' own work, without the window: reading, compiling,
// evaluating, sampling the curve and finding its key points, for a function
// of about 20 nodes across the plot area at zoom 4.
#include "Benchmarks.h"

#include "expr/Curve.h"
#include "expr/Expression.h"
#include "expr/Program.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {

namespace {

// a sin(b x) + c x^2 - d/(x^2 + 1) + k: 20 nodes.
constexpr const char* kTyped = "a sin(b x) + c x^2 - d/(x^2 + 1) + k x/(1 + abs(x))";
const expr::Params kValues{2.0, 3.0, 0.1, 1.5, 0.5};

// The plot area at zoom 4 (ten plot units a unit, one device pixel a plot
// unit at 100%) at a device pixel ratio.
expr::View ViewAtZoom4(int ratio)
{
    return {-72.0, 72.0, -48.0, 48.0, 360 * ratio, 240 * ratio};
}

void BM_ExprParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(expr::Parse(kTyped));
}

void BM_ExprCompile(benchmark::State& state)
{
    const expr::Tree tree = expr::Parse(kTyped).tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(expr::Compiled::Of(tree, false));
}

void BM_ExprEvaluate(benchmark::State& state)
{
    const expr::Program program = expr::Program::Compile(expr::Parse(kTyped).tree);
    std::vector<double> xs(1000);
    std::vector<double> ys(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = -72.0 + 0.144 * static_cast<double>(i);
    for (auto _ : state) {
        program.Evaluate(kValues, xs.data(), ys.data(), xs.size());
        benchmark::DoNotOptimize(ys.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(xs.size()));
}

void BM_ExprSample(benchmark::State& state, int ratio)
{
    const expr::Compiled f = expr::Compiled::Of(expr::Parse(kTyped).tree, false);
    const expr::View view = ViewAtZoom4(ratio);
    for (auto _ : state)
        benchmark::DoNotOptimize(expr::Sample(f, kValues, view));
}

void BM_ExprKeyPoints(benchmark::State& state, int ratio)
{
    const expr::Compiled f = expr::Compiled::Of(expr::Parse(kTyped).tree, false);
    const expr::View view = ViewAtZoom4(ratio);
    for (auto _ : state)
        benchmark::DoNotOptimize(expr::KeyPoints(f, kValues, view));
}

// The longest input the language takes, all nested as deep as allowed: no
// input may cost much more than an ordinary one.
expr::Compiled Hostile()
{
    std::string typed;
    for (int i = 0; i < 99; ++i)
        typed += "tan(";
    typed += "floor(a x)";
    typed += std::string(99, ')');
    while (typed.size() + 16 < expr::kMaxCharacters)
        typed += "+1/(x-b)";
    return expr::Compiled::Of(expr::Parse(typed).tree, false);
}

void BM_ExprHostileSample(benchmark::State& state)
{
    const expr::Compiled f = Hostile();
    const expr::View view = ViewAtZoom4(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(expr::Sample(f, kValues, view));
}

void BM_ExprHostileKeyPoints(benchmark::State& state)
{
    const expr::Compiled f = Hostile();
    const expr::View view = ViewAtZoom4(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(expr::KeyPoints(f, kValues, view));
}

} // namespace

std::string ExprName(const char* what, int ratio)
{
    return std::string("Expr/") + what + (ratio ? "/ratio:" + std::to_string(ratio) : std::string());
}

void RegisterExprBenchmarks()
{
    benchmark::RegisterBenchmark(ExprName("Parse", 0).c_str(), BM_ExprParse)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(ExprName("Compile", 0).c_str(), BM_ExprCompile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(ExprName("Evaluate1000", 0).c_str(), BM_ExprEvaluate)->Unit(benchmark::kMicrosecond);
    for (int ratio : {1, 2}) {
        benchmark::RegisterBenchmark(ExprName("Sample", ratio).c_str(), BM_ExprSample, ratio)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(ExprName("KeyPoints", ratio).c_str(), BM_ExprKeyPoints, ratio)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(ExprName("HostileSample", 0).c_str(), BM_ExprHostileSample)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(ExprName("HostileKeyPoints", 0).c_str(), BM_ExprHostileKeyPoints)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
