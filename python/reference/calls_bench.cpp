// The C++ side of the Python package's call benchmark: plot_point and connect_plots for the 32 points of a
// sine curve, the same calls python/bench/bench_calls.py times through the package.
#include <calcscreen/calcscreen.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

struct Point {
    double x, y;
};

std::array<Point, 32> CurvePoints()
{
    std::array<Point, 32> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = 2 * std::numbers::pi * static_cast<double>(i) / 31;
        points[i] = {x, -std::sin(x)};
    }
    return points;
}

void PlotCurve32(benchmark::State& state)
{
    calcscreen::InitScreen();
    calcscreen::SetViewWindow(0, 2 * std::numbers::pi, 1, -1, 1, 0.5, 0, 0, 0);
    const std::array<Point, 32> points = CurvePoints();
    for (auto _ : state) {
        for (const Point& point : points) {
            calcscreen::PlotPoint(point.x, point.y);
            calcscreen::ConnectPlots();
        }
    }
}
BENCHMARK(PlotCurve32);

} // namespace

BENCHMARK_MAIN();
