// The trace's x: what is shown is what is evaluated.
#include "trace.hpp"

#include "number_format.hpp"

#include <cmath>
#include <cstdlib>

namespace calcplot {

std::optional<TracePoint> Traced(const PlotModel& m)
{
    const auto& function = m.functions[static_cast<std::size_t>(m.current)];
    if (!m.tracing || !function) {
        return std::nullopt;
    }
    const Window& w = m.window;
    const double column = ColumnX(w, m.traceColumn);
    const double round = RoundNumberNear(column, RoundingSlack(w.xmin, w.xmax, 126));
    const double halfDot = (w.xmax - w.xmin) / 252;
    TracePoint point;
    point.shownX = FitNumber(round, TraceNumberWidth);
    point.x = std::strtod(point.shownX.c_str(), nullptr);
    // Ten digits may not tell the columns of a narrow window far from 0 apart: more, as far as they fit.
    for (int digits = 11; digits <= 17 && !(std::fabs(point.x - column) <= halfDot); ++digits) {
        const std::string text = FormatNumber(round, digits);
        if (text.size() > TraceNumberWidth) {
            break;
        }
        point.shownX = text;
        point.x = std::strtod(text.c_str(), nullptr);
    }
    point.y = (*function)(point.x);
    return point;
}

} // namespace calcplot
