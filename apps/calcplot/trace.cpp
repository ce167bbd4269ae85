// The trace's x and t: what is shown is what is evaluated.
#include "trace.hpp"

#include "number_format.hpp"
#include "parameter.hpp"

#include <cmath>
#include <cstdlib>

namespace calcplot {

// Turns a graph column or a step of t into short text, reads that text back as a number and
// evaluates the traced function there. ColumnShown and Traced's t both go through ShowNear, each
// with its own slack and tolerance. In function mode a set cursorX takes the place of the column.
ShownNumber ShowNear(double computed, double slack, double tolerance, std::size_t width)
{
    const double round = RoundNumberNear(computed, slack);
    ShownNumber shown{FitNumber(round, width), 0};
    shown.value = std::strtod(shown.text.c_str(), nullptr);
    // Ten digits may not tell a value from its neighbours (a narrow window far from 0): more, as far as they
    // fit.
    for (int digits = 11; digits <= 17 && !(std::fabs(shown.value - computed) <= tolerance); ++digits) {
        // Each try formats the rounded number afresh; when one is too wide, the last text that
        // fitted stays, even if outside the tolerance.
        const std::string text = FormatNumber(round, digits);
        if (text.size() > width) {
            break;
        }
        shown = {text, std::strtod(text.c_str(), nullptr)};
    }
    return shown;
}

ShownNumber ColumnShown(const Window& w, int column)
{
    // The tolerance is half of one 126th of the window's width: for -10 to 10, 20/252 or about
    // 0.079.
    return ShowNear(ColumnX(w, column), RoundingSlack(w.xmin, w.xmax, 126), (w.xmax - w.xmin) / 252,
                    TraceNumberWidth);
}

std::optional<TracePoint> Traced(const PlotModel& m)
{
    // The index is used before tracing is checked, so current must be valid even when not tracing.
    const auto& function = Functions(m)[static_cast<std::size_t>(m.current)];
    if (!m.tracing || !function) {
        return std::nullopt;
    }
    TracePoint point;
    if (m.mode == Mode::Function) {
        if (m.cursorX) {
            point.x = *m.cursorX;
            point.shownX = FitNumber(point.x, TraceNumberWidth);
        } else {
            const ShownNumber x = ColumnShown(m.window, m.traceColumn);
            point.x = x.value;
            point.shownX = x.text;
        }
        point.y = (*function)(point.x);
        return point;
    }
    const ShownNumber t = ShowNear(ParameterValue(m.window, m.traceStep), ParameterSlack(m.window),
                                   m.window.tstep / 2, TraceNumberWidth);
    point.t = t.value;
    point.shownT = t.text;
    const CurvePoint at = PointAt(*function, m.mode, t.value);
    point.x = at.x;
    point.y = at.y;
    point.r = at.r;
    return point;
}

} // namespace calcplot
