// The trace's point: the x (or t) it shows, which is the one it evaluates the function at, and the values
// there.
#pragma once

#include "plot_model.hpp"

#include <optional>
#include <string>

namespace calcplot {

inline constexpr std::size_t TraceNumberWidth = 19; // after "X=" and "Y=" on the text screen

// A computed number as shown: the round number it lies within rounding of, written in as few digits as keep
// it within `tolerance` of the computed number (as far as `width` allows), and the number the text stands
// for, which is what is evaluated.
struct ShownNumber {
    std::string text;
    double value = 0;
};
ShownNumber ShowNear(double computed, double slack, double tolerance, std::size_t width);

// The x of graph column `column` as the trace shows it: within rounding of a round number, that number.
ShownNumber ColumnShown(const Window& window, int column);

struct TracePoint {
    double x = 0, y = 0; // the point on the graph
    std::string shownX;  // function mode: x as shown, evaluated at exactly that
    double t = 0;        // parametric and polar mode: t as shown, evaluated at exactly that
    std::string shownT;
    double r = 0; // polar mode
};

// The traced function at the cursor: in function mode at the cursor's column (or at a calculation's x), in
// the other modes at the trace's step of t. Nothing when not tracing.
std::optional<TracePoint> Traced(const PlotModel& m);

} // namespace calcplot
