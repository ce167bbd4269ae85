// calcplot's colours: the pens of the four curves and the cursor, and the pane palette that shows them.
#pragma once

#include "plot_model.hpp"

#include <array>
#include <cstdint>

namespace calcplot {

// Each curve is drawn in a pair of colour layers, none of which a curve has alone; the axes and grid are
// layer 2 and the text is layer 4. So a curve over the axes keeps its colour (Y4's pair holds layer 2, the
// other pairs and layer 2 make a set that names only that curve), and where two of Y1..Y3 cross the dot is
// dark. The cursor has all four layers.
inline constexpr std::array<std::uint8_t, FunctionCount> CurvePens = {1 | 4, 1 | 8, 4 | 8, 1 | 2};
inline constexpr std::uint8_t CursorPen = 15;
inline constexpr std::uint8_t TextPen = 4;
// The character under the cursor of a line being typed: in Y1's red.
inline constexpr std::uint8_t TypingCursorPen = CurvePens[0];

// Programs the pane palette's entries for the curves, their crossings and the cursor; the background, the
// axes and the text keep the library's colours. Call it after InitScreen, which sets the library's palette.
void SetCurvePalette();

} // namespace calcplot
