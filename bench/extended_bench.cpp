// The operations whose dots depend on the extended arithmetic: named with _Native where the type is the x87's
// long double, with _Soft where it is the software type (a build with CALCSCREEN_SOFT_EXTENDED, whose figures
// scripts/bench.sh sets beside the native ones).
#include "demo_screen.hpp"
#include "line_walk.hpp"
#include "state.hpp"

#include <calcscreen/arith/extended.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#if !defined(CALCSCREEN_NATIVE_EXTENDED)
#define CALCSCREEN_EXTENDED_BENCHMARK(function) BENCHMARK(function)->Name(#function "_Soft")
#else
#define CALCSCREEN_EXTENDED_BENCHMARK(function) BENCHMARK(function)->Name(#function "_Native")
#endif

namespace calcscreen::bench {
namespace {

// PlotPoint and ConnectPlots over the demo's 32 points, on the demo's window.
void Extended_Curve(benchmark::State& state)
{
    StartLibrary();
    SetCurveWindow();
    const auto points = CurvePoints();
    for (auto _ : state) {
        State.graph.plot = {};
        PlotCurve(points);
        benchmark::ClobberMemory();
    }
}

// ClearGraph with axes, ticks and a grid dot on every graph dot.
void Extended_ClearGraphAxesGrid(benchmark::State& state)
{
    StartLibrary();
    AxesOn = true;
    GridOn = true;
    SetViewWindow(-63, 63, 1, -31, 31, 1, 0, 0, 0);
    for (auto _ : state) {
        ClearGraph();
        benchmark::ClobberMemory();
    }
}

// The exact walk that DrawLine keeps for off-screen endpoints, over corner-to-corner lines: per pixel.
void Extended_ExactWalk(benchmark::State& state)
{
    struct Segment {
        std::uint16_t x1, y1, x2, y2;
    };
    constexpr Segment Lines[] = {{0, 0, 319, 199}, {319, 0, 0, 199}, {0, 0, 199, 199}, {100, 0, 219, 199}};
    StartLibrary();
    long samples = 0;
    for (auto _ : state) {
        for (const Segment& s : Lines) {
            WalkLineExact(s.x1, s.y1, s.x2, s.y2, [&samples](long x, long y) {
                State.surface.screen[static_cast<std::size_t>(y * ScreenWidth + x)] |= 7;
                ++samples;
            });
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_pixel"] = benchmark::Counter(
        static_cast<double>(samples), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plot mapping alone: 1024 world points, mostly inside an ordinary window.
void Extended_PlotMapping(benchmark::State& state)
{
    StartLibrary();
    SetViewWindow(-3.7, 11.2, 0, -2.5, 4.1, 0, 0, 0, 0);
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> x(-4, 12), y(-3, 5);
    std::vector<std::pair<double, double>> points(1024);
    for (auto& point : points) {
        point = {x(random), y(random)};
    }
    for (auto _ : state) {
        unsigned sum = 0;
        for (const auto& [px, py] : points) {
            std::uint16_t column = 0, row = 0;
            if (MapToPixel(px, py, column, row)) {
                sum += column + row;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_point"] =
        benchmark::Counter(static_cast<double>(points.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the headless demo run draws, in this process: the full display, glyph sheet, curve and text.
void Extended_DemoScreen(benchmark::State& state)
{
    StartLibrary();
    for (auto _ : state) {
        DrawDemoScreen();
        benchmark::ClobberMemory();
    }
}

CALCSCREEN_EXTENDED_BENCHMARK(Extended_Curve);
CALCSCREEN_EXTENDED_BENCHMARK(Extended_ClearGraphAxesGrid);
CALCSCREEN_EXTENDED_BENCHMARK(Extended_ExactWalk);
CALCSCREEN_EXTENDED_BENCHMARK(Extended_PlotMapping);
CALCSCREEN_EXTENDED_BENCHMARK(Extended_DemoScreen);

} // namespace
} // namespace calcscreen::bench
