// Moving the trace: a column along the curve or a step of t, the window scrolling at the pane's edge.
#include "trace_move.hpp"

#include "number_format.hpp"
#include "parameter.hpp"

#include <calcscreen/arith/extended.hpp>

#include <algorithm>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;

namespace {

bool Defined(const PlotModel& m, int index)
{
    return Functions(m)[static_cast<std::size_t>(index)].has_value();
}

// One column along the curve; past the pane's edge the window moves by a whole number of dots, about a
// quarter of its width, and the cursor goes on to the next column's x.
void Step(PlotModel& m, int direction)
{
    if (m.mode != Mode::Function) {
        m.traceStep = std::clamp(m.traceStep + direction, 0, LastParameterStep(m.window));
        return;
    }
    constexpr int ScrollDots = 32;
    m.cursorX.reset();
    const int column = m.traceColumn + direction;
    if (column >= 1 && column <= 127) {
        m.traceColumn = column;
        return;
    }
    const Window& w = m.window;
    const Extended shift = Extended(ScrollDots * direction) * DotWidth(w);
    const double slack = RoundingSlack(w.xmin, w.xmax, 126);
    Window next = w;
    next.xmin = RoundNumberNear(ToDouble(w.xmin + shift), slack);
    next.xmax = RoundNumberNear(ToDouble(w.xmax + shift), slack);
    if (WindowProblem(next)) {
        m.message = "Cannot scroll further";
        return;
    }
    m.window = next;
    m.traceColumn = column - ScrollDots * direction;
}

} // namespace

int NextDefined(const PlotModel& m, int from, int step)
{
    for (int n = 1; n <= FunctionCount; ++n) {
        const int index = ((from + step * n) % FunctionCount + FunctionCount) % FunctionCount;
        if (Defined(m, index)) {
            return index;
        }
    }
    return -1;
}

void MoveTrace(PlotModel& m, int direction)
{
    if (!Defined(m, m.current)) {
        m.current = NextDefined(m, m.current, 1);
        if (m.current < 0) {
            m.current = 0;
            m.tracing = false;
            m.message = "No function to trace";
            return;
        }
    }
    m.screen = Screen::Functions;
    if (!m.tracing) {
        m.tracing = true;
        m.traceColumn = 64; // the trace starts in the middle, or at Tmin
        m.traceStep = 0;
        m.cursorX.reset();
        return;
    }
    Step(m, direction);
}

} // namespace calcplot
