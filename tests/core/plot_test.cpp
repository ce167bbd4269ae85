// Plotting: the plot mapping, the plot position, joining lines and the demonstration curve.
#include "support.hpp"

#include <calcscreen/arith/extended_sine.hpp>

#include <cmath>
#include <numbers>

namespace calcscreen::test {
namespace {

using Plot = Library;

constexpr double TwoPi = 6.283185307179586;

TEST_F(Plot, MapToPixelTable)
{
    struct Case {
        double x, y;
        bool hit;
        int column, row;
    };
    const Case cases[] = {
        {1, 1, true, 1, 1},      {127, 63, true, 127, 63}, {0, 0, true, 1, 1},      {-0.5, 1, false, 0, 0},
        {-0.49, 1, true, 1, 1},  {127.4, 1, true, 127, 1}, {127.5, 1, false, 0, 0}, {1, 63.5, false, 0, 0},
        {1, 63.49, true, 1, 63}, {1.5, 1, true, 2, 1},     {0.5, 1, true, 1, 1},    {2.5, 3.5, true, 3, 4},
        {64, -0.5, false, 0, 0}, {64, -0.4, true, 64, 1},
    };
    for (const Case& c : cases) {
        std::uint16_t column = 999, row = 999;
        const bool hit = MapToPixel(c.x, c.y, column, row);
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(column, c.column) << c.x << "," << c.y;
            EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        }
    }
    SetViewWindow(0, TwoPi, 0, -1, 1, 0, 0, 0, 0);
    std::uint16_t column = 0, row = 0;
    ASSERT_TRUE(MapToPixel(std::numbers::pi, 0, column, row));
    EXPECT_EQ(column, 64);
    EXPECT_EQ(row, 32);
}

TEST_F(Plot, PlotPointSetsTheDotAndMovesThePosition)
{
    ClearGraph();
    PlotPoint(1, 1);
    EXPECT_EQ(At(3, 65), 0x84);
    EXPECT_EQ(PlotColumn, 1);
    EXPECT_EQ(PlotRow, 1);
    EXPECT_EQ(PrevPlotColumn, 0);
    PenColour = 1;
    PlotPoint(127, 63);
    EXPECT_EQ(At(129, 3), 0x81);
    EXPECT_EQ(PlotColumn, 127);
    EXPECT_EQ(PlotRow, 63);
    EXPECT_EQ(PrevPlotColumn, 1);
    EXPECT_EQ(PrevPlotRow, 1);
    PenColour = 8;
    PlotPoint(1, 1); // keeps the bits already there
    EXPECT_EQ(At(3, 65), 0x8C);
    // A dropped point changes nothing, position included.
    const auto before = Snapshot();
    PlotPoint(127.5, 1);
    PlotPoint(5, 63.5);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(PlotColumn, 1);
    EXPECT_EQ(PrevPlotColumn, 127);
}

TEST_F(Plot, PlotPointOnAnUnclearedPaneLeavesBitSevenClear)
{
    // The screen is all 0 after the mode switch; the joining line sets bit 7, the dot does not.
    PlotPoint(8, 6);
    PlotPoint(9, 4);
    EXPECT_EQ(GraphDot(8, 6), 0x04);
    EXPECT_EQ(GraphDot(9, 4), 0x04);
    ConnectPlots();
    EXPECT_EQ(GraphDot(8, 6), 0x84);
    EXPECT_EQ(GraphDot(9, 4), 0x84);
}

TEST_F(Plot, ConnectPlotsDrawsFromThePreviousDotToTheCurrentOne)
{
    ClearGraph();
    ConnectPlots();  // nothing before any point
    PlotPoint(8, 6); // screen (10, 60)
    ConnectPlots();  // one point only
    EXPECT_EQ(GraphDotsWith(4), (DotSet{{8, 6}}));
    PlotPoint(9, 4); // screen (11, 62)
    PenColour = 1;
    ConnectPlots();
    // DrawLine(10, 60, 11, 62) sets (11, 62), (11, 61), (10, 60); the reverse order would set (10, 61).
    EXPECT_EQ(GraphDotsWith(1), (DotSet{{8, 6}, {9, 4}, {9, 5}}));
    // The same dot twice: a line of length zero, that one dot.
    ClearGraph();
    PlotPoint(20, 20);
    PlotPoint(20.2, 19.8);
    ConnectPlots();
    EXPECT_EQ(GraphDotsWith(4), (DotSet{{20, 20}}));
    // A dropped point leaves the last two dots to be joined again, in the pen of the moment.
    ClearGraph();
    PlotPoint(10, 10);
    PlotPoint(14, 10);
    PlotPoint(500, 10);
    PenColour = 8;
    ConnectPlots();
    EXPECT_EQ(GraphDotsWith(8), (DotSet{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}}));
}

// The demonstration curve: 32 points of an upside-down sine, joined by 31 lines.
TEST_F(Plot, CurveDotsAndLines)
{
    const Dot expected[32] = {{5, 26},   {9, 20},   {13, 15},  {17, 10}, {21, 6},   {25, 3},   {29, 2},
                              {32, 1},   {36, 2},   {40, 3},   {44, 6},  {48, 10},  {52, 15},  {56, 20},
                              {60, 26},  {64, 32},  {68, 38},  {72, 44}, {76, 49},  {80, 54},  {84, 58},
                              {88, 61},  {92, 62},  {95, 63},  {99, 62}, {103, 61}, {107, 58}, {111, 54},
                              {115, 49}, {119, 44}, {123, 38}, {127, 32}};
    InitScreen();
    SetViewWindow(0, TwoPi, 0, -1, 1, 0, 0, 0, 0);
    const auto cleared = Snapshot();
    const Extended pi = ExtendedPi();
    for (int i = 1; i <= 32; ++i) {
        const double x = ToDouble(((Extended(i) / 32.0F) * 2.0F) * pi);
        const double y = ToDouble(-Sine((Extended(i) * (2 * pi)) / 32.0F));
        PlotPoint(x, y);
        ASSERT_EQ((Dot{PlotColumn, PlotRow}), expected[i - 1]) << "point " << i;
        ConnectPlots();
    }
    const auto curve = Snapshot();
    // The same screen from the dots and the 31 lines, each drawn from the earlier point to the later one.
    std::copy(cleared.begin(), cleared.end(), State.surface.screen.begin());
    for (int i = 0; i < 32; ++i) {
        OrPixel(static_cast<std::uint16_t>(expected[i].first + 2),
                static_cast<std::uint16_t>(66 - expected[i].second), 4);
        if (i > 0) {
            DrawLine(static_cast<std::uint16_t>(expected[i - 1].first + 2),
                     static_cast<std::uint16_t>(66 - expected[i - 1].second),
                     static_cast<std::uint16_t>(expected[i].first + 2),
                     static_cast<std::uint16_t>(66 - expected[i].second), 0x84);
        }
    }
    EXPECT_EQ(curve, Snapshot());
    // Every column of the graph from 5 on carries the curve, and nothing else changed outside the graph pane.
    for (const auto& [x, y] : Changed(cleared, curve)) {
        ASSERT_TRUE(x >= 2 && x <= 129 && y >= 2 && y <= 65);
    }
    DotSet columns;
    for (const auto& [c, r] : GraphDotsWith(4)) {
        columns.insert({c, 0});
    }
    EXPECT_EQ(columns.size(), 123U);
}

} // namespace
} // namespace calcscreen::test
