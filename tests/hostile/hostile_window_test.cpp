// View windows at the edge of the double range: the tick walks must step as they are defined even where
// the window's far end lies beyond the largest double.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace calcscreen::hostile {
namespace {

// The graph columns on a graph row that carry colour 2.
std::vector<int> ColourTwoColumns(int row)
{
    std::vector<int> columns;
    for (int column = 1; column <= 127; ++column) {
        if ((ScreenMemory()[static_cast<std::size_t>((66 - row) * ScreenWidth + column + 2)] & 2) != 0) {
            columns.push_back(column);
        }
    }
    return columns;
}

TEST(HostileWindow, TicksOfAWindowUpToTheLargestDoubleStepAsDefined)
{
    // x from 0 to the largest double, ticks every half of it: t = 0, max / 2 and max fall on columns 1, 64
    // and 127, and the next step overflows to infinity, which ends the walk. y from -31 to 31: the x axis
    // on row 32, its ticks on row 33.
    constexpr double Max = std::numeric_limits<double>::max();
    AxesOn = true;
    GridOn = false;
    SetVideoMode();
    SetViewWindow(0, Max, Max / 2, -31, 31, 0, 0, 0, 0);
    EXPECT_EQ(ColourTwoColumns(33), (std::vector<int>{1, 64, 127})); // column 1 is the y axis as well
    EXPECT_EQ(ColourTwoColumns(34), std::vector<int>{1});
}

} // namespace
} // namespace calcscreen::hostile
