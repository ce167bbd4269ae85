// Keys: trace, zoom and scroll on the graph, the three screens of the text pane, and typing a line.
#include "keys.hpp"

#include "number_format.hpp"
#include "table.hpp"
#include "trace.hpp"

#include <calcscreen/arith/extended.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;

namespace {

constexpr std::int64_t TableRowLimit = 1'000'000'000;

bool Defined(const PlotModel& m, int index)
{
    return m.functions[static_cast<std::size_t>(index)].has_value();
}

// The next defined function from `from` in direction `step` (1 or -1), `from` itself last; -1 when none.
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

// The bounds centre - half and centre + half, each as the round number it lies within rounding of.
void Bounds(double centre, double half, int divisor, double& minimum, double& maximum)
{
    minimum = ToDouble(Extended(centre) - half);
    maximum = ToDouble(Extended(centre) + half);
    const double slack = RoundingSlack(minimum, maximum, divisor);
    minimum = RoundNumberNear(minimum, slack);
    maximum = RoundNumberNear(maximum, slack);
}

Window Centred(double cx, double halfWidth, double cy, double halfHeight, const Window& old)
{
    Window w = old;
    Bounds(cx, halfWidth, 126, w.xmin, w.xmax);
    Bounds(cy, halfHeight, 62, w.ymin, w.ymax);
    return w;
}

// Zoom by 2 about the trace cursor, or the window's centre when not tracing (or where the traced value is
// not finite).
void Zoom(PlotModel& m, bool in)
{
    const Window& w = m.window;
    const Extended width = Extended(w.xmax) - w.xmin;
    const Extended height = Extended(w.ymax) - w.ymin;
    double cx = ToDouble((Extended(w.xmin) + w.xmax) / 2);
    double cy = ToDouble((Extended(w.ymin) + w.ymax) / 2);
    if (const auto point = Traced(m)) {
        cx = point->x;
        if (std::isfinite(point->y)) {
            cy = point->y;
        }
    }
    const double factor = in ? 0.25 : 1.0;
    const Window next = Centred(cx, ToDouble(width * factor), cy, ToDouble(height * factor), w);
    if (WindowProblem(next)) {
        m.message = in ? "Cannot zoom in further" : "Cannot zoom out further";
        return;
    }
    m.window = next;
    m.traceColumn = 64; // the centre column, where the cursor's x now stands
}

// One column along the curve; past the pane's edge the window moves by a whole number of dots, about a
// quarter of its width, and the cursor goes on to the next column's x.
void Step(PlotModel& m, int direction)
{
    constexpr int ScrollDots = 32;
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

void Trace(PlotModel& m, int direction)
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
        m.traceColumn = 64; // the trace starts in the middle
        return;
    }
    Step(m, direction);
}

void ShowScreen(PlotModel& m, Screen screen)
{
    m.screen = m.screen == screen ? Screen::Functions : screen;
    m.tracing = false;
    m.tableRow = 0;
    m.tableFunction = 0;
}

// Left and Right: along the curve, or in the table to the functions before or after those shown.
void LeftRight(PlotModel& m, int direction)
{
    if (m.screen == Screen::Table) {
        m.tableFunction = std::clamp(m.tableFunction + direction, 0, LastTableFunction(m));
        return;
    }
    Trace(m, direction);
}

double& WindowValue(Window& w, int line)
{
    switch (line) {
    case 0:
        return w.xmin;
    case 1:
        return w.xmax;
    case 2:
        return w.xscl;
    case 3:
        return w.ymin;
    case 4:
        return w.ymax;
    default:
        return w.yscl;
    }
}

void Commit(PlotModel& m)
{
    m.typing = false;
    if (m.screen == Screen::WindowEditor) {
        const auto value = EvaluateNumber(m.entry);
        if (!std::holds_alternative<double>(value)) {
            m.message = "Not a number";
            return;
        }
        Window next = m.window;
        WindowValue(next, m.windowLine) = std::get<double>(value);
        if (const auto problem = WindowProblem(next)) {
            m.message = *problem;
            return;
        }
        m.window = next;
        return;
    }
    if (const auto problem = SetFunction(m, m.functionLine, m.entry)) {
        m.message = *problem;
    }
}

void Type(PlotModel& m, Key key)
{
    if (key.scan) {
        return;
    }
    if (key.code == KeyEsc) {
        m.typing = false;
    } else if (key.code == KeyEnter) {
        Commit(m);
    } else if (key.code == KeyBackspace) {
        if (!m.entry.empty()) {
            m.entry.pop_back();
        }
    } else if (key.code >= 32 && key.code < 127) {
        if (m.entry.size() >= MaxExpressionLength) {
            m.message = "At most " + std::to_string(MaxExpressionLength) + " characters";
        } else {
            m.entry.push_back(static_cast<char>(key.code));
        }
    }
}

void UpDown(PlotModel& m, int direction)
{
    switch (m.screen) {
    case Screen::Functions:
        // Up is the next function (Y1 to Y2), Down the previous one.
        if (const int next = NextDefined(m, m.current, -direction); next >= 0) {
            m.current = next;
        }
        break;
    case Screen::WindowEditor:
        m.windowLine = (m.windowLine + direction + 6) % 6;
        break;
    case Screen::FunctionEditor:
        m.functionLine = (m.functionLine + direction + FunctionCount) % FunctionCount;
        break;
    case Screen::Table: {
        const std::int64_t row = m.tableRow + direction;
        const Extended last = Extended(row + TableRows - 1) * TableStep(m.window) + m.window.xmin;
        const Extended first = Extended(row) * TableStep(m.window) + m.window.xmin;
        if (row > -TableRowLimit && row < TableRowLimit && std::isfinite(ToDouble(first)) &&
            std::isfinite(ToDouble(last))) {
            m.tableRow = row;
        }
        break;
    }
    }
}

} // namespace

bool HandleKey(PlotModel& m, Key key)
{
    m.message.clear();
    if (m.typing) {
        Type(m, key);
        return false;
    }
    if (key.scan) {
        switch (key.code) {
        case ScanUp:
            UpDown(m, -1);
            break;
        case ScanDown:
            UpDown(m, 1);
            break;
        case ScanLeft:
            LeftRight(m, -1);
            break;
        case ScanRight:
            LeftRight(m, 1);
            break;
        default:
            break;
        }
        return false;
    }
    switch (std::toupper(key.code)) {
    case KeyEsc:
    case 'Q':
        return true;
    case 'G':
        m.grid = !m.grid;
        break;
    case 'A':
        m.axes = !m.axes;
        break;
    case '+':
        Zoom(m, true);
        break;
    case '-':
        Zoom(m, false);
        break;
    case 'Z':
        m.window = m.startWindow;
        m.traceColumn = 64;
        break;
    case 'W':
        ShowScreen(m, Screen::WindowEditor);
        break;
    case 'Y':
        ShowScreen(m, Screen::FunctionEditor);
        break;
    case 'T':
        ShowScreen(m, Screen::Table);
        break;
    case KeyEnter:
        if (m.screen == Screen::WindowEditor || m.screen == Screen::FunctionEditor) {
            m.typing = true;
            m.entry.clear();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace calcplot
