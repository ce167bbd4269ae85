// Keys: trace, zoom and scroll on the graph, the three screens of the text pane, and typing a line.
#include "keys.hpp"

#include "calculate.hpp"
#include "number_format.hpp"
#include "parameter.hpp"
#include "table.hpp"
#include "trace.hpp"

#include <calcscreen/arith/extended.hpp>
#include <calcscreen/keys.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;
namespace keys = calcscreen::keys;

namespace {

constexpr std::int64_t TableRowLimit = 1'000'000'000;

bool Defined(const PlotModel& m, int index)
{
    return Functions(m)[static_cast<std::size_t>(index)].has_value();
}

// A new window: the cursor goes back to the graph's columns.
void SetWindow(PlotModel& m, const Window& window)
{
    m.window = window;
    m.cursorX.reset();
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
        if (std::isfinite(point->x)) {
            cx = point->x;
        }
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
    SetWindow(m, next);
    m.traceColumn = 64; // the centre column, where the cursor's x now stands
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
    SetWindow(m, next);
    m.traceColumn = column - ScrollDots * direction;
}

} // namespace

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

namespace {

void ShowScreen(PlotModel& m, Screen screen)
{
    m.screen = m.screen == screen ? Screen::Functions : screen;
    m.tracing = false;
    m.cursorX.reset();
    m.tableRow = 0;
    m.tableFunction = 0;
}

// M: function, parametric and polar mode in turn, each with its own functions.
void NextMode(PlotModel& m)
{
    constexpr const char* Names[] = {"Function mode", "Parametric mode", "Polar mode"};
    m.mode = static_cast<Mode>((static_cast<int>(m.mode) + 1) % ModeCount);
    m.tracing = false;
    m.cursorX.reset();
    m.windowLine = 0;
    m.tableRow = 0;
    m.tableFunction = 0;
    m.message = Names[static_cast<int>(m.mode)];
}

// Left and Right: along the curve, or in the table to the functions before or after those shown.
void LeftRight(PlotModel& m, int direction)
{
    if (m.screen == Screen::Table) {
        m.tableFunction = std::clamp(m.tableFunction + direction, 0, LastTableFunction(m));
        return;
    }
    MoveTrace(m, direction);
}

void Commit(PlotModel& m)
{
    if (m.calculating.asking != Asking::Nothing) {
        TakeTyped(m);
        return;
    }
    m.typing = false;
    if (m.screen == Screen::WindowEditor) {
        const auto value = EvaluateNumber(m.entry);
        if (!std::holds_alternative<double>(value)) {
            m.message = "Not a number";
            return;
        }
        Window next = m.window;
        next.*WindowFields(m.mode)[static_cast<std::size_t>(m.windowLine)].value = std::get<double>(value);
        if (const auto problem = WindowProblem(next)) {
            m.message = *problem;
            return;
        }
        SetWindow(m, next);
        m.traceStep = 0;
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
    if (key.code == keys::Esc) {
        if (m.calculating.asking != Asking::Nothing) {
            DropTyped(m);
        }
        m.typing = false;
    } else if (key.code == keys::Enter) {
        Commit(m);
    } else if (key.code == keys::Backspace) {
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
    case Screen::WindowEditor: {
        const int lines = static_cast<int>(WindowFields(m.mode).size());
        m.windowLine = (m.windowLine + direction + lines) % lines;
        break;
    }
    case Screen::FunctionEditor:
        m.functionLine = (m.functionLine + direction + FunctionCount) % FunctionCount;
        break;
    case Screen::Table: {
        const std::int64_t row = m.tableRow + direction;
        const bool ofT = m.mode != Mode::Function;
        const double start = ofT ? m.window.tmin : m.window.xmin;
        const double step = ofT ? m.window.tstep : TableStep(m.window);
        const Extended last = Extended(row + TableRows - 1) * step + start;
        const Extended first = Extended(row) * step + start;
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
    m.answer.reset();
    if (m.typing) {
        Type(m, key);
        return false;
    }
    if (m.calculating.asking != Asking::Nothing) {
        return CalculateKey(m, key);
    }
    if (key.scan) {
        switch (key.code) {
        case keys::Up:
            UpDown(m, -1);
            break;
        case keys::Down:
            UpDown(m, 1);
            break;
        case keys::Left:
            LeftRight(m, -1);
            break;
        case keys::Right:
            LeftRight(m, 1);
            break;
        default:
            break;
        }
        return false;
    }
    switch (std::toupper(key.code)) {
    case keys::Esc:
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
        SetWindow(m, m.startWindow);
        m.traceColumn = 64;
        m.traceStep = 0;
        break;
    case 'C':
        OpenCalculate(m);
        break;
    case 'M':
        NextMode(m);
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
    case keys::Enter:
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
