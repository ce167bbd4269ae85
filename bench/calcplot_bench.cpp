// calcplot's redraw after one key: four functions traced over a window with axes, ticks and grid, the whole
// screen drawn again from the model (ClearGraph, four curves of 127 points with their checks for jumps, a
// parabola and a hyperbola cut at the graph's edges, the cursor, the text screen).
#include "demo_screen.hpp"
#include "draw.hpp"
#include "keys.hpp"
#include "startup.hpp"

#include <benchmark/benchmark.h>

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/keys.hpp>

namespace calcplot::bench {
namespace {

void Calcplot_KeyAndRedraw(benchmark::State& state)
{
    calcscreen::bench::StartLibrary();
    calcscreen::InitScreen();
    auto started =
        StartModel({"sin(x)", "x^2/4-1", "2*cos(x)", "1/x"}, Window{-10, 10, 1, -5, 5, 1}, true, true);
    PlotModel model = std::get<PlotModel>(std::move(started));
    HandleKey(model, Key{calcscreen::keys::Right, true}); // the trace starts
    int direction = 1;
    for (auto _ : state) {
        // Back and forth across the middle, so that every key is a step and none scrolls.
        direction = model.traceColumn >= 100 ? -1 : model.traceColumn <= 30 ? 1 : direction;
        HandleKey(model, Key{direction > 0 ? calcscreen::keys::Right : calcscreen::keys::Left, true});
        DrawModel(model);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Calcplot_KeyAndRedraw);

} // namespace
} // namespace calcplot::bench
