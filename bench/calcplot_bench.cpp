// calcplot's redraw after one key: four functions traced over a window with axes, ticks and grid, the whole
// screen drawn again from the model (ClearGraph, four curves of 127 points with their checks for jumps, a
// parabola and a hyperbola cut at the graph's edges, the cursor, the text screen); the same for four curves
// of t with 49 points each. And each calculation of the calculate menu, on ordinary functions and on
// the costliest the expression rules allow, made to take as many steps as the bounds let it: the time, and
// the evaluations of the function (counter "evaluations").
#include "calculate.hpp"
#include "demo_screen.hpp"
#include "draw.hpp"
#include "keys.hpp"
#include "numeric.hpp"
#include "startup.hpp"

#include <benchmark/benchmark.h>

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/keys.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace calcplot::bench {
namespace {

// Traces back and forth across the middle, so that every key is a step and none scrolls, each key followed by
// the whole redraw.
void TraceKeysAndRedraws(benchmark::State& state, const std::vector<std::string>& functions,
                         const Window& window)
{
    calcscreen::bench::StartLibrary();
    calcscreen::InitScreen();
    PlotModel model = std::get<PlotModel>(StartModel(functions, window, true, true));
    HandleKey(model, Key{calcscreen::keys::Right, true}); // the trace starts
    int direction = 1;
    for (auto _ : state) {
        direction = model.traceColumn >= 100 ? -1 : model.traceColumn <= 30 ? 1 : direction;
        HandleKey(model, Key{direction > 0 ? calcscreen::keys::Right : calcscreen::keys::Left, true});
        DrawModel(model);
        benchmark::ClobberMemory();
    }
}

void Calcplot_KeyAndRedraw(benchmark::State& state)
{
    TraceKeysAndRedraws(state, {"sin(x)", "x^2/4-1", "2*cos(x)", "1/x"}, Window{-10, 10, 1, -5, 5, 1});
}

BENCHMARK(Calcplot_KeyAndRedraw);

// A key and the redraw in a window zoomed out from -6.3..6.3 x -3.1..3.1 (scale 1) by 2^times about the
// centre, the scales kept: the finer the scale is than a dot, the longer a literal tick walk would be.
void Calcplot_KeyZoomedOut(benchmark::State& state, int times)
{
    const double factor = std::ldexp(1.0, times);
    TraceKeysAndRedraws(state, {"sin(x)", "x^2/4-1"},
                        Window{-6.3 * factor, 6.3 * factor, 1, -3.1 * factor, 3.1 * factor, 1});
}

BENCHMARK_CAPTURE(Calcplot_KeyZoomedOut, Standard, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calcplot_KeyZoomedOut, Out10, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calcplot_KeyZoomedOut, Out16, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calcplot_KeyZoomedOut, Out20, 20)->Unit(benchmark::kMicrosecond);

void Calcplot_ParametricRedraw(benchmark::State& state)
{
    calcscreen::bench::StartLibrary();
    calcscreen::InitScreen();
    // The default t: 0..2pi in steps of pi/24, 49 points a curve; two of the curves leave the graph.
    auto started = StartModel({"cos(t),sin(t)", "2cos(3t),1.5sin(2t)", "t/3-1,sin(3t)", "1/cos(t),tan(t)"},
                              Window{-2, 2, 1, -1.5, 1.5, 0.5}, true, true, Mode::Parametric);
    PlotModel model = std::get<PlotModel>(std::move(started));
    for (auto _ : state) {
        DrawModel(model);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Calcplot_ParametricRedraw);

// The costliest expression the rules allow: 120 characters, 51 powers in a row, finite for x in 0.5..1.4.
std::string Costly(const std::string& start)
{
    std::string text = start + "0";
    while (text.size() + 2 <= MaxExpressionLength) {
        text += text.back() == '0' ? "x" : "^x";
    }
    return text;
}

// How many times a calculation evaluates the functions: the method run once on a counting copy of Y1 (and
// Y2), with the samples the menu gives it.
int Evaluations(const PlotModel& model, Calculation what, const Window& window)
{
    int count = 0;
    const Function& f = *Functions(model)[0];
    const RealFunction counted = [&](double x) {
        ++count;
        return f(x);
    };
    const std::vector<double> samples = CalculationSamples(window, window.xmin, window.xmax);
    switch (what) {
    case Calculation::Zero:
        static_cast<void>(FindZero(counted, samples));
        break;
    case Calculation::Minimum:
        static_cast<void>(FindMinimum(counted, samples));
        break;
    case Calculation::Intersect: {
        const Function& g = *Functions(model)[1];
        static_cast<void>(FindZero([&](double x) { return counted(x) - g(x); }, samples));
        count *= 2; // each of the two functions
        break;
    }
    case Calculation::Integral:
        static_cast<void>(Integrate(counted, window.xmin, window.xmax));
        break;
    default:
        static_cast<void>(Slope(counted, window.xmin + (window.xmax - window.xmin) / 3, DotWidth(window)));
        break;
    }
    return count;
}

// A calculation on Y1 (and Y2) between the window's bounds, as the menu runs it once the bounds are taken;
// the slope at a third of the window.
void Calculation(benchmark::State& state, Calculation what, std::vector<std::string> functions, Window window)
{
    PlotModel model = std::get<PlotModel>(StartModel(functions, window, false, true));
    for (auto _ : state) {
        model.calculating.what = what;
        model.calculating.second = 1;
        model.tracing = true;
        model.cursorX = window.xmin + (window.xmax - window.xmin) / 3;
        if (what == Calculation::Slope) {
            CalculateSlope(model);
        } else {
            Calculate(model, window.xmin, window.xmax);
        }
        benchmark::DoNotOptimize(model.answer);
    }
    state.counters["evaluations"] = Evaluations(model, what, window);
}

const Window Ordinary{-2, 3, 1, -2, 2, 1};
const Window Positive{0.5, 1.4, 0, -2, 2, 0};

BENCHMARK_CAPTURE(Calculation, Zero_Ordinary, Calculation::Zero, {"x^2-2"}, Ordinary);
BENCHMARK_CAPTURE(Calculation, Minimum_Ordinary, Calculation::Minimum, {"(x-1)^2+0.5"}, Ordinary);
BENCHMARK_CAPTURE(Calculation, Intersect_Ordinary, Calculation::Intersect, {"sin(x)", "cos(x)"}, Ordinary);
BENCHMARK_CAPTURE(Calculation, Integral_Ordinary, Calculation::Integral, {"x^2"}, Ordinary);
BENCHMARK_CAPTURE(Calculation, Slope_Ordinary, Calculation::Slope, {"x^3"}, Ordinary);
// Each made to go to its bounds: sign changes that are all jumps, the slope's zero and the minimiser on a
// costly function, and jumps that take every halving of the integral.
BENCHMARK_CAPTURE(Calculation, Zero_Costliest, Calculation::Zero, {Costly("sign(sin(40x))+")}, Positive);
BENCHMARK_CAPTURE(Calculation, Minimum_Costliest, Calculation::Minimum, {Costly("")}, Positive);
BENCHMARK_CAPTURE(Calculation, Intersect_Costliest, Calculation::Intersect,
                  {Costly("sign(sin(40x))+"), Costly("")}, Positive);
BENCHMARK_CAPTURE(Calculation, Integral_Costliest, Calculation::Integral, {Costly("sign(sin(40x))+")},
                  Positive);
BENCHMARK_CAPTURE(Calculation, Slope_Costliest, Calculation::Slope, {Costly("")}, Positive);

} // namespace
} // namespace calcplot::bench
