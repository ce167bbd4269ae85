// Arguments outside the model: NaN and infinite values, windows of no size, spacings that cannot walk.
#include "support.hpp"

#include <limits>

namespace calcscreen::test {
namespace {

using Robustness = Library;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(Robustness, NonFiniteWorldValuesDrawNothing)
{
    SetViewWindow(-63, 63, 10, -31, 31, 10, 0, 0, 0);
    PlotPoint(3, 4);
    const auto before = Snapshot();
    const std::uint16_t column = PlotColumn, row = PlotRow;
    for (const double bad : {NaN, Inf, -Inf, 1e300, -1e300, std::numeric_limits<double>::max()}) {
        PlotPoint(bad, 1);
        PlotPoint(1, bad);
        PlotPoint(bad, bad);
        HorizontalAt(bad);
        VerticalAt(bad);
        std::uint16_t c = 0, r = 0;
        EXPECT_FALSE(MapToPixel(bad, 0, c, r)) << bad;
        EXPECT_FALSE(MapToPixel(0, bad, c, r)) << bad;
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(PlotColumn, column);
    EXPECT_EQ(PlotRow, row);
}

struct WindowCase {
    const char* name;
    double xmin, xmax, xscl, ymin, ymax, yscl;
    bool xAxisRow32; // the x axis (a line at y = 0) is still drawn: it depends on the y window alone
    bool yAxisColumn64;
};

// Windows whose mapping divides by a dot size of 0, or holds a value that is not finite, on one axis or
// both: no tick, no grid dot and no line or dot on that axis, whatever the spacings.
TEST_F(Robustness, DegenerateWindowsDrawNoTicksLinesOrDots)
{
    const WindowCase cases[] = {
        {"no width", 5, 5, 10, -31, 31, 10, true, false},
        {"no height", -63, 63, 10, 0, 0, 10, false, true},
        {"no size", 0, 0, 1, 0, 0, 1, false, false},
        {"NaN x minimum", NaN, 63, 10, -31, 31, 10, true, false},
        {"NaN y maximum", -63, 63, 10, -31, NaN, 10, false, true},
        {"infinite x maximum", -63, Inf, 10, -31, 31, 10, true, false},
        {"infinite x minimum", -Inf, 63, 10, -31, 31, 10, true, false},
        {"infinite y maximum", -63, 63, 10, -31, Inf, 10, false, true},
        {"infinite y bounds", -63, 63, 10, -Inf, Inf, 10, false, true},
        {"NaN spacings", -63, 63, NaN, -31, 31, NaN, true, true},
        {"infinite spacings", -63, 63, Inf, -31, 31, -Inf, true, true},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool grid : {false, true}) {
            SetVideoMode();
            GridOn = grid;
            SetViewWindow(c.xmin, c.xmax, c.xscl, c.ymin, c.ymax, c.yscl, 0, 0, 0);
            DotSet expected;
            for (int k = 1; k <= 127 && c.xAxisRow32; ++k) {
                expected.insert({k, 32});
            }
            for (int k = 1; k <= 63 && c.yAxisColumn64; ++k) {
                expected.insert({64, k});
            }
            EXPECT_EQ(GraphDotsWith(2), expected);
            if (c.xAxisRow32 && c.yAxisColumn64) {
                continue; // a usable window: points are plotted as usual
            }
            PenColour = 8;
            for (const double v : {0.0, 1.0, -20.0, 5.0}) {
                PlotPoint(v, v);
                if (!c.xAxisRow32) {
                    HorizontalAt(v);
                }
                if (!c.yAxisColumn64) {
                    VerticalAt(v);
                }
            }
            ConnectPlots();
            EXPECT_EQ(GraphDotsWith(8), DotSet{});
        }
    }
}

// A spacing of the sign opposite to its dot size, or one too small to change the running value, draws
// nothing on that axis; the other axis is drawn as usual.
TEST_F(Robustness, SpacingsThatCannotWalkDrawNoTicksOnTheirAxis)
{
    struct Case {
        const char* name;
        double xmin, xmax, xscl, ymin, ymax, yscl;
        DotSet ticks; // colour 2 dots other than the axis lines
    };
    DotSet xTicks, yTicks;
    for (int c = 4; c <= 124; c += 10) {
        xTicks.insert({c, 33});
    }
    for (int r = 2; r <= 62; r += 10) {
        yTicks.insert({65, r});
    }
    const Case cases[] = {
        {"negative x spacing", -63, 63, -10, -31, 31, 10, yTicks},
        {"negative y spacing", -63, 63, 10, -31, 31, -10, xTicks},
        {"positive spacings, mirrored window", 63, -63, 10, 31, -31, 10, {}},
        {"x spacing too small to count", -63, 63, 1e-300, -31, 31, 10, yTicks},
        {"y spacing too small to count", -63, 63, 10, -31, 31, 1e-300, xTicks},
        {"both spacings subnormal", -63, 63, 5e-324, -31, 31, -5e-324, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool grid : {false, true}) {
            GridOn = grid;
            SetViewWindow(c.xmin, c.xmax, c.xscl, c.ymin, c.ymax, c.yscl, 0, 0, 0);
            DotSet expected = c.ticks;
            for (int k = 1; k <= 127; ++k) {
                expected.insert({k, 32});
            }
            for (int k = 1; k <= 63; ++k) {
                expected.insert({64, k});
            }
            EXPECT_EQ(GraphDotsWith(2), expected);
            EXPECT_EQ(PenColour, 4);
        }
    }
}

} // namespace
} // namespace calcscreen::test
