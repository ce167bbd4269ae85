// Keys: trace and scroll on the graph, the three screens of the text pane, and typing a line.
#include "keys.hpp"

#include "calculate.hpp"
#include "number_format.hpp"
#include "parameter.hpp"
#include "table.hpp"
#include "trace.hpp"
#include "trace_move.hpp"
#include "zoom.hpp"

#include <calcscreen/arith/extended.hpp>
#include <calcscreen/keys.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;
namespace keys = calcscreen::keys;

namespace {

constexpr std::int64_t TableRowLimit = 1'000'000'000;

// A new window: the cursor goes back to the graph's columns.
void SetWindow(PlotModel& m, const Window& window)
{
    m.window = window;
    m.cursorX.reset();
}

} // namespace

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

// Keeps the line being typed, with the message why it was refused and the cursor at the fault (counted
// from 1 in the typed text; 0 leaves the cursor where it is): the line shows where, the message what.
void Refuse(PlotModel& m, const std::string& message, std::size_t position)
{
    m.typing = true;
    m.message = message;
    if (position > 0) {
        m.entry.cursor = std::min(position - 1, m.entry.text.size());
    }
}

void Commit(PlotModel& m)
{
    if (m.calculating.asking != Asking::Nothing) {
        TakeTyped(m);
        return;
    }
    m.typing = false;
    if (m.screen == Screen::WindowEditor) {
        const auto value = EvaluateNumber(m.entry.text);
        if (const auto* error = std::get_if<ExpressionError>(&value)) {
            Refuse(m, error->what, error->position);
            return;
        }
        Window next = m.window;
        next.*WindowFields(m.mode)[static_cast<std::size_t>(m.windowLine)].value = std::get<double>(value);
        if (const auto problem = WindowProblem(next)) {
            Refuse(m, *problem, 0);
            return;
        }
        SetWindow(m, next);
        m.traceStep = 0;
        return;
    }
    ExpressionError fault;
    if (SetFunction(m, m.functionLine, m.entry.text, &fault)) {
        Refuse(m, fault.what, fault.position);
    }
}

void Type(PlotModel& m, Key key)
{
    bool full = false;
    if (EditKey(m.entry, key, MaxExpressionLength, full)) {
        if (full) {
            m.message = "At most " + std::to_string(MaxExpressionLength) + " characters";
        }
        return;
    }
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
    }
}

// The value in the fewest digits that read back as it, to edit.
std::string ExactNumber(double value)
{
    for (int digits = 1;; ++digits) {
        const std::string text = FormatNumber(value, digits);
        if (digits == 17 || std::strtod(text.c_str(), nullptr) == value) {
            return text;
        }
    }
}

// Enter in an editor: the chosen line's text to edit, the cursor at its end.
void StartEditing(PlotModel& m)
{
    m.typing = true;
    if (m.screen == Screen::WindowEditor) {
        m.entry =
            EditOf(ExactNumber(m.window.*WindowFields(m.mode)[static_cast<std::size_t>(m.windowLine)].value));
        return;
    }
    const auto& function = Functions(m)[static_cast<std::size_t>(m.functionLine)];
    m.entry = EditOf(function ? function->text() : "");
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
    if (m.zooming.asking != ZoomAsking::Nothing) {
        ZoomKey(m, key);
        return false;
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
        ZoomAboutTrace(m, true);
        break;
    case '-':
        ZoomAboutTrace(m, false);
        break;
    case 'Z':
        OpenZoom(m);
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
            StartEditing(m);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace calcplot
