// The pane palette for the curves' pairs of layers.
#include "colours.hpp"

#include <calcscreen/calcscreen.hpp>

namespace calcplot {

namespace {

struct Colour {
    std::uint8_t red, green, blue; // 0..63
};

constexpr std::array<Colour, FunctionCount> CurveColours = {{
    {63, 0, 0},  // Y1 red
    {48, 0, 48}, // Y2 purple
    {52, 26, 0}, // Y3 orange
    {0, 36, 42}, // Y4 teal
}};
constexpr Colour CrossingColour = {0, 0, 0}; // two curves on one dot, and the cursor

void Set(int bits, Colour colour)
{
    calcscreen::SetPaletteEntry(static_cast<std::uint8_t>(calcscreen::PaneBackground | bits), colour.red,
                                colour.green, colour.blue);
}

} // namespace

void SetCurvePalette()
{
    constexpr std::uint8_t Axes = 2;
    for (std::size_t i = 0; i < CurvePens.size(); ++i) {
        Set(CurvePens[i], CurveColours[i]);
        Set(CurvePens[i] | Axes, CurveColours[i]); // over the axes or the grid, or crossing Y4
    }
    Set(CurvePens[0] | CurvePens[1], CrossingColour); // Y1..Y3 pairwise share a layer: one set for all three
    Set(CursorPen, CrossingColour);
}

} // namespace calcplot
