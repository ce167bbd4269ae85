// Draws the whole screen from the model with the library: the graph screen and the text screen.
#pragma once

#include "plot_model.hpp"

#include <optional>

namespace calcscreen {

// The graph row the plot mapping gives a world y in the current view window, or nothing when the point
// falls outside the graph (as PlotPoint would drop it).
std::optional<int> PlotRowOf(double y);

// The graph of one function in the current view window and pen colour: one point per graph column, joined
// to the point before; undefined points and points outside the graph break the curve.
void DrawFunction(const Function& function);

// Sets the view window and settings, draws every function in its own colour layer (1, 2, 4, 8) and the
// trace cursor in layer 8, then writes the text screen. The pen is 4 afterwards.
void DrawModel(const PlotModel& model);

} // namespace calcscreen
