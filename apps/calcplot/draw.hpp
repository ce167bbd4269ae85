// Draws the whole screen from the model with the library: the graph screen and the text screen.
#pragma once

#include "plot_model.hpp"

#include <cstdint>

namespace calcplot {

// Sets the view window and settings, draws every function and the trace cursor in their pens, then writes
// the text screen. The pen is 4 afterwards.
void DrawModel(const PlotModel& model);

// Whether the text font draws any dot for the character: written in the text pane's first cell, which is
// blank again afterwards.
bool TextFontDraws(std::uint8_t code);

} // namespace calcplot
