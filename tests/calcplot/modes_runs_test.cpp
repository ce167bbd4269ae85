// Headless runs in parametric and polar mode: the curves of t against the same points plotted and joined
// here with the library, M and the function editor of a mode, and the trace along t.
#include "plot_run.hpp"

namespace calcscreen::test {
namespace {

using namespace calcplot::test;
using std::numbers::pi;

Pair Polar(double (*r)(double))
{
    return [r](double t) { return std::pair<double, double>{r(t) * std::cos(t), r(t) * std::sin(t)}; };
}

TEST_F(CalcplotRun, ParametricCurvesRunToTheEdges)
{
    const PlotRun run = RunCalcplot("parametric",
                                    {"--mode", "parametric", "--window", "-1.5,1.5,0.5,-1.2,1.2,0.5",
                                     "cos(t),sin(t)", "1.4cos(3t),2sin(2t)"},
                                    "");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    DrawCurvesOfT({-1.5, 1.5, 0.5, -1.2, 1.2, 0.5}, 0, 2 * pi, pi / 24,
                  {[](double t) {
                       return std::pair<double, double>{std::cos(t), std::sin(t)};
                   },
                   [](double t) {
                       return std::pair<double, double>{1.4 * std::cos(3 * t), 2 * std::sin(2 * t)};
                   }});
    EXPECT_TRUE(GraphMatches(run.Snapshot(0)));
    DrawText({"XY1=cos(t),sin(t)", "XY2=1.4cos(3t),2sin(2", "XY3=", "XY4="});
    EXPECT_TRUE(TextMatches(run.Snapshot(0)));
}

TEST_F(CalcplotRun, PolarCurvesBreakWhereUndefinedAndCrossTheGraph)
{
    // Typed values for t: 24 steps pass 2 pi by 2e-10, and the cardioid closes. r = sqrt(t - pi) is undefined
    // before pi; r = 1/cos(t), the line x = 1, goes far off the graph and back across it.
    const PlotRun run =
        RunCalcplot("polar",
                    {"--mode", "polar", "--window", "-1,3,1,-2,2,1,0,6.283185307,0.2617993878", "1+cos(t)",
                     "sqrt(t-pi)", "1/cos(t)"},
                    "");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    DrawCurvesOfT({-1, 3, 1, -2, 2, 1}, 0, 6.283185307, 0.2617993878,
                  {Polar([](double t) { return 1 + std::cos(t); }),
                   Polar([](double t) { return std::sqrt(t - pi); }),
                   Polar([](double t) { return 1 / std::cos(t); })});
    EXPECT_TRUE(GraphMatches(run.Snapshot(0)));
    DrawText({"r1=1+cos(t)", "r2=sqrt(t-pi)", "r3=1/cos(t)", "r4="});
    EXPECT_TRUE(TextMatches(run.Snapshot(0)));
}

TEST_F(CalcplotRun, ModeKeyEditorAndTraceAlongT)
{
    const std::string typed = "MY\rcos(t),sin(t)\rY";
    const std::string keys = typed + Right + Times(Right, 3);
    const PlotRun run =
        RunCalcplot("mode-key", {"x", "--window", "-2,2,1,-1.5,1.5,1,0,6.283185307,0.2617993878"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const View view{-2, 2, 1, -1.5, 1.5, 1};

    DrawCurvesOfT(view, 0, 6.283185307, 0.2617993878, {});
    EXPECT_TRUE(GraphMatches(run.Snapshot(1)));
    DrawText({"XY1=", "XY2=", "XY3=", "XY4=", "Parametric mode"});
    EXPECT_TRUE(TextMatches(run.Snapshot(1)));

    const Pair circle = [](double t) { return std::pair<double, double>{std::cos(t), std::sin(t)}; };
    DrawCurvesOfT(view, 0, 6.283185307, 0.2617993878, {circle});
    EXPECT_TRUE(GraphMatches(run.Snapshot(typed.size())));

    const double t = 0.7853981634; // three steps, as shown
    DrawCurvesOfT(view, 0, 6.283185307, 0.2617993878, {circle});
    DrawCrossAt(std::cos(t), std::sin(t));
    EXPECT_TRUE(GraphMatches(run.Snapshot(keys.size())));
    DrawText({"XY1=cos(t),sin(t)", "T=0.7853981634", "X=0.7071067812", "Y=0.7071067812"});
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));
}

} // namespace
} // namespace calcscreen::test
