// Headless runs of the calculate menu: its bounds taken from the trace cursor, the answer with the cursor
// on it, and an integral's shaded area, each snapshot against a screen the library draws here.
#include "plot_run.hpp"

namespace calcscreen::test {
namespace {

using namespace calcplot::test;

TEST_F(CalcplotRun, ZeroBetweenBoundsFromTheCursor)
{
    const View view{-6.3, 6.3, 1, -4, 4, 1};
    const Curve parabola = [](double x) { return x * x - 2; };
    const std::string toLeft = "C2" + Times(Right, 10);
    const std::string toRight = toLeft + "\r" + Times(Right, 20);
    const std::string keys = toRight + "\r";
    const PlotRun run = RunCalcplot("zero", {"x^2-2", "--window", "-6.3,6.3,1,-4,4,1"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;
    const std::vector<std::string> list{"Y1=x^2-2", "Y2=", "Y3=", "Y4="};
    const auto with = [&](std::vector<std::string> below) {
        std::vector<std::string> lines = list;
        lines.insert(lines.end(), below.begin(), below.end());
        return lines;
    };
    const std::vector<std::uint8_t> pens{0, 0, 0, 0, CurvePens[0]}; // the question and the answer in Y1's pen

    DrawGraph(view, {parabola});
    EXPECT_TRUE(GraphMatches(run.Snapshot(1)));
    DrawText({">1 value", " 2 zero", " 3 minimum", " 4 maximum", " 5 intersect", " 6 dy/dx", " 7 integral"});
    EXPECT_TRUE(TextMatches(run.Snapshot(1)));

    // The question starts the trace in the middle, at x = 0.
    DrawGraph(view, {parabola}, true, false, Cursor{0, 64});
    EXPECT_TRUE(GraphMatches(run.Snapshot(2)));
    DrawText(with({"Left bound?", "X=0", "Y=-2"}), pens);
    EXPECT_TRUE(TextMatches(run.Snapshot(2)));

    DrawGraph(view, {parabola}, true, false, Cursor{0, 74});
    EXPECT_TRUE(GraphMatches(run.Snapshot(toLeft.size() + 1)));
    DrawText(with({"Right bound?", "X=1", "Y=-1"}), pens);
    EXPECT_TRUE(TextMatches(run.Snapshot(toLeft.size() + 1)));
    DrawText(with({"Right bound?", "X=3", "Y=7"}), pens);
    EXPECT_TRUE(TextMatches(run.Snapshot(toRight.size())));

    // The answer, and the cursor on it: where the library plots (sqrt(2), 0).
    DrawGraph(view, {parabola});
    DrawCrossAt(std::sqrt(2.0), 0);
    EXPECT_TRUE(GraphMatches(run.Snapshot(keys.size())));
    DrawText(with({"Zero Y1", "X=1.414213562", "Y=0"}), pens);
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));
}

TEST_F(CalcplotRun, IntegralShadesTheAreaBetweenTheCurveAndTheAxis)
{
    // Below the axis and above it, and cut at the top; Y2 is not shaded.
    const View view{-3, 3, 1, -1.5, 2, 1};
    const Curve half = [](double x) { return x * x / 2 - 1; };
    const Curve line = [](double x) { return -x / 2; };
    const std::string keys = "C7-2\r2.5\r";
    const PlotRun run = RunCalcplot("integral", {"x^2/2-1", "-x/2", "--window", "-3,3,1,-1.5,2,1"}, keys);
    ASSERT_EQ(run.outcome.exitCode, 0) << run.err;

    DrawGraph(view, {half, line});
    DrawShading(half, -2, 2.5, CurvePens[0]);
    EXPECT_TRUE(GraphMatches(run.Snapshot(keys.size())));
    DrawText({"Y1=x^2/2-1", "Y2=-x/2", "Y3=", "Y4=", "Integral Y1", "\xA3=-0.5625"},
             {0, 0, 0, 0, CurvePens[0]});
    EXPECT_TRUE(TextMatches(run.Snapshot(keys.size())));

    // The next key takes the shading away, and the cursor stands at the right bound.
    const std::string inside = "C7-2\r2\r";
    const PlotRun after =
        RunCalcplot("integral-after", {"x^2/2-1", "-x/2", "--window", "-3,3,1,-1.5,2,1"}, inside + "G");
    DrawText({"Y1=x^2/2-1", "Y2=-x/2", "Y3=", "Y4=", "Integral Y1", "\xA3=-1.333333333"},
             {0, 0, 0, 0, CurvePens[0]});
    EXPECT_TRUE(TextMatches(after.Snapshot(inside.size())));
    DrawGraph(view, {half, line}, true, true);
    DrawCrossAt(2, 1);
    EXPECT_TRUE(GraphMatches(after.Snapshot(inside.size() + 1)));
    DrawText({"Y1=x^2/2-1", "Y2=-x/2", "Y3=", "Y4=", "Trace Y1", "X=2", "Y=1"});
    EXPECT_TRUE(TextMatches(after.Snapshot(inside.size() + 1)));
}

} // namespace
} // namespace calcscreen::test
