// Draws the whole screen from the model with the library: the graph screen and the text screen.
#pragma once

#include "plot_model.hpp"

namespace calcplot {

// Sets the view window and settings, draws every function and the trace cursor in their pens, then writes
// the text screen. The pen is 4 afterwards.
void DrawModel(const PlotModel& model);

} // namespace calcplot
