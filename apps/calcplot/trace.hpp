// The trace's point: the x it shows, which is the x it evaluates the function at, and the value there.
#pragma once

#include "plot_model.hpp"

#include <optional>
#include <string>

namespace calcplot {

inline constexpr std::size_t TraceNumberWidth = 19; // after "X=" and "Y=" on the text screen

struct TracePoint {
    double x = 0;
    std::string shownX;
    double y = 0;
};

// The traced function at the cursor's column: the round number the column's x stands for when it lies within
// rounding of one, written in as few digits as tell the column from its neighbours (as far as they fit), and
// evaluated at exactly the number shown. Nothing when not tracing.
std::optional<TracePoint> Traced(const PlotModel& m);

} // namespace calcplot
