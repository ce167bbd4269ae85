// The view window: stored fields, derived dot sizes, and the column and row values.
#include <calcscreen/arith/extended.hpp>
#include "support.hpp"

#include <cmath>
#include <numbers>

namespace calcscreen::test {
namespace {

using View = Library;

// The dot size is the span over the steps between dots: (127 - 1) / 126 = 1 and (63 - 1) / 62 = 1,
// so each number maps to itself. Column 200 shows that values go on past the last column.
TEST_F(View, StartUpWindowMapsWorldToDotNumbers)
{
    const ViewWindowRecord& w = ViewWindow;
    EXPECT_EQ(w.Xmin, 1);
    EXPECT_EQ(w.Xmax, 127);
    EXPECT_EQ(w.Xscl, 0);
    EXPECT_EQ(w.Ymin, 1);
    EXPECT_EQ(w.Ymax, 63);
    EXPECT_EQ(w.Yscl, 0);
    EXPECT_EQ(w.Xdot, 1);
    EXPECT_EQ(w.Ydot, 1);
    EXPECT_EQ(w.TThetaMin, 0);
    EXPECT_EQ(w.TThetaMax, 360);
    EXPECT_EQ(w.TThetaPitch, 3.6);
    EXPECT_EQ(ColumnToX(1), 1);
    EXPECT_EQ(ColumnToX(127), 127);
    EXPECT_EQ(RowToY(63), 63);
    EXPECT_EQ(ColumnToX(0), 0); // no current dot: one dot left of column 1
    EXPECT_EQ(RowToY(0), 0);
    EXPECT_EQ(ColumnToX(200), 200);
}

TEST_F(View, SetViewWindowTakesItsArgumentsInItsOwnOrder)
{
    // Nine different values, so that two swapped arguments cannot go unnoticed.
    SetViewWindow(0, 2 * std::numbers::pi, 0.5, -1, 1, 0.25, 7, 8, 9);
    const ViewWindowRecord& w = ViewWindow;
    EXPECT_EQ(w.Xmin, 0);
    EXPECT_EQ(w.Xmax, 2 * std::numbers::pi);
    EXPECT_EQ(w.Xscl, 0.5);
    EXPECT_EQ(w.Ymin, -1);
    EXPECT_EQ(w.Ymax, 1);
    EXPECT_EQ(w.Yscl, 0.25);
    EXPECT_EQ(w.TThetaMin, 7);
    EXPECT_EQ(w.TThetaMax, 8);
    EXPECT_EQ(w.TThetaPitch, 9);
    EXPECT_NEAR(w.Xdot, 0.0498666, 1e-7);
    EXPECT_NEAR(w.Ydot, 0.0322581, 1e-7);
    // 127 columns have 126 steps between them, and 63 rows have 62.
    EXPECT_EQ(w.Xdot, 2 * std::numbers::pi / 126);
    EXPECT_EQ(w.Ydot, 2.0 / 62);
}

TEST_F(View, DotSizeIsRoundedOnceFromExtendedPrecision)
{
    // Here the difference of the bounds, rounded to a double first, would give other dot sizes.
    const double low = 0.082271, high = -29.8;
    SetViewWindow(low, high, 0, low, high, 0, 0, 0, 0);
    const Extended exact = Extended(high) - low;
    EXPECT_EQ(ViewWindow.Xdot, ToDouble(exact / 126));
    EXPECT_EQ(ViewWindow.Ydot, ToDouble(exact / 62));
    // Guards the choice of bounds: if both ways of rounding gave the same double, the checks above
    // would prove nothing.
    EXPECT_NE(ViewWindow.Xdot, (high - low) / 126);
    EXPECT_NE(ViewWindow.Ydot, (high - low) / 62);
}

TEST_F(View, ColumnAndRowValuesAreRoundedOnce)
{
    // Bounds with dot sizes near 12.6 / 126 = 0.1 and 12.4 / 62 = 0.2, which doubles cannot hold
    // exactly, so the order of rounding shows.
    SetViewWindow(0.1, 12.7, 0, -3.3, 9.1, 0, 0, 0, 0);
    const double xdot = ViewWindow.Xdot, ydot = ViewWindow.Ydot;
    EXPECT_EQ(ColumnToX(1), 0.1);
    EXPECT_EQ(RowToY(1), -3.3);
    bool xDiffers = false, yDiffers = false; // from the same sums taken in doubles
    // Covers the whole range of the index type. At k = 0 the factor is -1, one dot before the
    // first, because nothing has been plotted yet.
    for (int k = 0; k <= 255; ++k) {
        const auto index = static_cast<std::uint8_t>(k);
        const double x = ToDouble(Extended(k - 1) * xdot + 0.1);
        const double y = ToDouble(Extended(k - 1) * ydot + -3.3);
        EXPECT_EQ(ColumnToX(index), x) << k;
        EXPECT_EQ(RowToY(index), y) << k;
        xDiffers = xDiffers || x != (k - 1) * xdot + 0.1;
        yDiffers = yDiffers || y != (k - 1) * ydot + -3.3;
    }
    EXPECT_TRUE(xDiffers && yDiffers) << "the window no longer tells the precisions apart";
}

TEST_F(View, ColumnZeroFollowsTheCurrentPlotDot)
{
    SetViewWindow(0, 2 * std::numbers::pi, 0, -1, 1, 0, 0, 0, 0);
    const double beforeFirst = ColumnToX(0);
    EXPECT_EQ(beforeFirst, -ViewWindow.Xdot);
    PlotPoint(std::numbers::pi, 0.5);
    // Pi is half of the span, so 63 of the 126 steps from column 1: column 64.
    ASSERT_EQ(PlotColumn, 64);
    EXPECT_EQ(ColumnToX(0), ColumnToX(64));
    EXPECT_EQ(RowToY(0), RowToY(static_cast<std::uint8_t>(PlotRow)));
    ClearGraph();
    EXPECT_EQ(ColumnToX(0), beforeFirst);
    EXPECT_EQ(PrevPlotColumn, 0); // the clear forgets only the current dot
    // Two points, so that a previous dot exists beside the current one. Setting the window must
    // then forget the current dot and keep the previous one.
    PlotPoint(1, 0);
    PlotPoint(2, 0);
    SetViewWindow(0, 2 * std::numbers::pi, 0, -1, 1, 0, 0, 0, 0);
    EXPECT_EQ(PlotColumn, 0);
    EXPECT_EQ(PlotRow, 0);
    EXPECT_NE(PrevPlotColumn, 0);
    EXPECT_NE(PrevPlotRow, 0);
}

TEST_F(View, MirroredWindowHasNegativeDotSize)
{
    // Bounds given high to low: -12.6 / 126 and -6.2 / 62 both give about -0.1, and column 1 still
    // holds the first bound.
    SetViewWindow(10, -2.6, 0, 5, -1.2, 0, 0, 0, 0);
    EXPECT_LT(ViewWindow.Xdot, 0);
    EXPECT_LT(ViewWindow.Ydot, 0);
    EXPECT_EQ(ColumnToX(1), 10);
    EXPECT_EQ(RowToY(1), 5);
    // Only near, because the rounded dot size is multiplied by 126 on the way to the far edge.
    EXPECT_NEAR(ColumnToX(127), -2.6, 1e-12);
}

} // namespace
} // namespace calcscreen::test
