// A function's curve on the graph screen, and where the library places a point.
#pragma once

#include "expression.hpp"
#include "plot_model.hpp"

#include <optional>
#include <utility>

namespace calcplot {

// Plots (x, y), whose graph column is `column` when it falls on the graph at all, and says whether it did:
// the library leaves the plot position as it was for a point it drops. A point more than half a dot below
// Ymin (or left of Xmin) is off the graph, as one more than half a dot above Ymax is. A position already on
// that column is first moved off it with a pen that draws nothing.
bool PlotInColumn(double x, double y, int column);

// The graph row of a world y at `column` as the library places it, or nothing when PlotPoint drops the point.
// Draws nothing; the plot position moves.
std::optional<int> RowOnGraph(int column, double y);

// The graph dot (column, row) where the library puts (x, y), or nothing when PlotPoint drops the point. Draws
// nothing; the plot position moves.
std::optional<std::pair<int, int>> DotOnGraph(double x, double y);

// The curve of a function of t in parametric or polar mode, in the current view window and pen colour: its
// points at t = Tmin + k * Tstep for k = 0, 1, ... (parameter.hpp), each joined to the one before. A line
// that leaves the graph is cut at its edges, so that the curve runs to the edge where it leaves and starts
// there where it enters; at a point where the function is undefined the curve breaks.
void DrawParameterCurve(const Function& function, Mode mode, const Window& window);

// The curve of one function in the current view window and pen colour: one point per graph column, each
// joined to the next by a straight line unless the function jumps between them. A line that leaves the
// graph is cut at its edge, so that a curve runs to the edge where it leaves and starts there where it
// enters; towards a column where the function is undefined or infinite, the curve runs to the last point
// where it is defined. The function jumps between two points (and the curve breaks) when halving the step
// between them ten times, each time going on with the half whose values differ more, does not bring the
// difference of its values under a dot, or meets a point where it is undefined; a half that lies wholly
// above or below the graph is passed over.
void DrawFunction(const Function& function);

} // namespace calcplot
