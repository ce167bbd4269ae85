// Draws the whole screen from the model with the library: the graph screen and the text screen.
#pragma once

#include "plot_model.hpp"

#include <optional>

namespace calcplot {

// Plots (x, y), whose graph column is `column` when it falls on the graph at all, and says whether it did:
// the library leaves the plot position as it was for a point it drops. A position already on that column is
// first moved off it with a pen that draws nothing.
bool PlotInColumn(double x, double y, int column);

// The graph row of a world y at `column` as the library places it, or nothing when PlotPoint drops the point.
// Draws nothing; the plot position moves.
std::optional<int> RowOnGraph(int column, double y);

// The graph of one function in the current view window and pen colour: one point per graph column, joined
// to the point before; undefined points and points outside the graph break the curve.
void DrawFunction(const Function& function);

// Sets the view window and settings, draws every function and the trace cursor in their pens, then writes
// the text screen. The pen is 4 afterwards.
void DrawModel(const PlotModel& model);

} // namespace calcplot
