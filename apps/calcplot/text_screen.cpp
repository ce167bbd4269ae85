// The text screen's lines: the function list with the trace values, the calculate and zoom menus and their
// questions and answers, the window editor, the function editor and the table. Text that does not fit is cut;
// a message takes the last lines.
#include "text_screen.hpp"

#include "calculate.hpp"
#include "colours.hpp"
#include "number_format.hpp"
#include "table.hpp"
#include "trace.hpp"
#include "zoom.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calcplot {

namespace {

using Pens = std::array<std::uint8_t, TextLineCount>;

// The lines, the pen of each, and the typing cursor's cell.
struct Composed {
    TextLines lines;
    Pens pens;
    std::optional<TextCell> cursor;
};

std::string Cut(const std::string& text, std::size_t width = TextColumns) { return text.substr(0, width); }

// The line being typed after its prompt, as much as fits on the lines first..last, with its cursor.
void Typed(const PlotModel& m, const std::string& prompt, Composed& out, std::size_t first, std::size_t last)
{
    const ShownLine shown = ShowLine(prompt, m.entry, (last - first + 1) * TextColumns);
    for (std::size_t line = first; line <= last; ++line) {
        const std::size_t start = (line - first) * TextColumns;
        out.lines[line] = start < shown.text.size() ? shown.text.substr(start, TextColumns) : "";
    }
    out.cursor = TextCell{first + shown.cursor / TextColumns, shown.cursor % TextColumns};
}

// A message over the lines first..last, wrapped at the spaces between its words; a word longer than a line
// is split where the line ends. What does not fit is cut.
void WrapWords(TextLines& lines, std::size_t first, std::size_t last, const std::string& text)
{
    std::size_t at = 0;
    for (std::size_t line = first; line <= last; ++line) {
        at = std::min(text.find_first_not_of(' ', at), text.size());
        std::size_t end = std::min(at + TextColumns, text.size());
        if (end < text.size() && text[end] != ' ') {
            const std::size_t space = text.rfind(' ', end);
            end = space != std::string::npos && space > at ? space : end;
        }
        lines[line] = text.substr(at, end - at);
        at = end;
    }
}

std::uint8_t Pen(int function) { return CurvePens[static_cast<std::size_t>(function)]; }

// "Y1=sin(x)", "XY1=cos(t),sin(t)", "r1=1+cos(t)".
std::string FunctionLine(const PlotModel& m, int index)
{
    const auto& function = Functions(m)[static_cast<std::size_t>(index)];
    return FunctionName(m.mode, index) + "=" + (function ? function->text() : "");
}

// The calculate menu: its entries under their digits, the chosen one marked.
void Menu(const PlotModel& m, Composed& out)
{
    for (int i = 0; i < CalculationCount; ++i) {
        out.lines[static_cast<std::size_t>(i)] = (i == m.calculating.menuLine ? ">" : " ") +
                                                 std::to_string(i + 1) + " " +
                                                 CalculationNames[static_cast<std::size_t>(i)];
    }
}

// Lines 4..6 of function mode below the list while a calculation asks a question.
void Question(const PlotModel& m, Composed& out)
{
    const Calculating& c = m.calculating;
    out.pens[4] = Pen(m.current);
    if (c.asking == Asking::X) {
        out.lines[4] = "Value " + FunctionName(m.mode, m.current);
        Typed(m, "X=", out, 5, 5);
        out.lines[6] = Cut(m.message);
        return;
    }
    if (c.asking == Asking::SecondFunction) {
        out.lines[4] = "Second function?";
        out.lines[5] = Cut(FunctionLine(m, c.second));
        out.pens[5] = Pen(c.second);
        return;
    }
    out.lines[4] = c.asking == Asking::LeftBound ? "Left bound?" : "Right bound?";
    if (m.typing) {
        Typed(m, "X=", out, 5, 5);
        out.lines[6] = Cut(m.message);
    } else if (const auto point = Traced(m)) {
        out.lines[5] = "X=" + point->shownX;
        out.lines[6] = "Y=" + FitNumber(point->y, TraceNumberWidth);
    }
}

// Parametric and polar mode while tracing: the traced function, then T, X, Y (and R).
void ParameterTrace(const PlotModel& m, const TracePoint& point, Composed& out)
{
    out.lines = {};
    out.pens.fill(TextPen);
    out.lines[0] = Cut(FunctionLine(m, m.current));
    out.pens[0] = Pen(m.current);
    out.lines[1] = "T=" + point.shownT;
    out.lines[2] = "X=" + FitNumber(point.x, TraceNumberWidth);
    out.lines[3] = "Y=" + FitNumber(point.y, TraceNumberWidth);
    if (m.mode == Mode::Polar) {
        out.lines[4] = "R=" + FitNumber(point.r, TraceNumberWidth);
    }
    if (!m.message.empty()) {
        WrapWords(out.lines, 5, 6, m.message);
    }
}

// The zoom menu: its entries under their digits, as many as fit about the chosen one.
void ZoomMenu(const PlotModel& m, Composed& out)
{
    const int first = std::max(0, m.zooming.menuLine - static_cast<int>(TextLineCount) + 1);
    for (std::size_t line = 0; line < TextLineCount; ++line) {
        const int i = first + static_cast<int>(line);
        out.lines[line] = (i == m.zooming.menuLine ? ">" : " ") + std::to_string(i + 1) + " " +
                          ZoomChoiceNames[static_cast<std::size_t>(i)];
    }
}

// Lines 4..6 while the zoom asks for a point: the question and the free cursor's x and y.
void ZoomPoint(const PlotModel& m, Composed& out)
{
    constexpr const char* Questions[] = {
        "", "", "First corner?", "Second corner?", "Zoom in about?", "Zoom out about?"};
    out.lines[4] = Questions[static_cast<int>(m.zooming.asking)];
    out.lines[5] = "X=" + FitNumber(FreeCursorX(m), TraceNumberWidth);
    out.lines[6] = "Y=" + FitNumber(FreeCursorY(m), TraceNumberWidth);
}

void FunctionList(const PlotModel& m, Composed& out)
{
    if (m.calculating.asking == Asking::Menu) {
        Menu(m, out);
        return;
    }
    if (m.zooming.asking == ZoomAsking::Menu) {
        ZoomMenu(m, out);
        return;
    }
    for (int i = 0; i < FunctionCount; ++i) {
        out.lines[static_cast<std::size_t>(i)] = Cut(FunctionLine(m, i));
        out.pens[static_cast<std::size_t>(i)] = Pen(i);
    }
    const auto point = Traced(m);
    if (m.zooming.asking != ZoomAsking::Nothing && m.message.empty()) {
        ZoomPoint(m, out);
    } else if (point && m.mode != Mode::Function && m.zooming.asking == ZoomAsking::Nothing) {
        ParameterTrace(m, *point, out);
    } else if (!m.message.empty() && !(m.typing && m.calculating.asking != Asking::Nothing)) {
        WrapWords(out.lines, 4, 6, m.message);
    } else if (m.calculating.asking != Asking::Nothing) {
        Question(m, out);
    } else if (m.answer) {
        out.lines[4] = m.answer->title;
        out.pens[4] = Pen(m.current);
        for (std::size_t i = 0; i < m.answer->lines.size() && i < 2; ++i) {
            out.lines[5 + i] = Cut(m.answer->lines[i]);
        }
    } else if (point) {
        out.lines[4] = "Trace " + FunctionName(m.mode, m.current);
        out.pens[4] = Pen(m.current);
        out.lines[5] = "X=" + point->shownX;
        out.lines[6] = "Y=" + FitNumber(point->y, TraceNumberWidth);
    }
}

// Six of the window's values at a time, the chosen one among them, and the line being typed or a message.
void WindowEditor(const PlotModel& m, Composed& out)
{
    const std::vector<WindowField> fields = WindowFields(m.mode);
    // While a refused value is typed again, its message takes the line above it.
    const int shown = m.typing && !m.message.empty() ? 5 : 6;
    const int first = std::max(0, m.windowLine - shown + 1);
    for (int i = 0; i < shown && first + i < static_cast<int>(fields.size()); ++i) {
        const WindowField& field = fields[static_cast<std::size_t>(first + i)];
        const std::string name = std::string(field.name) + "=";
        out.lines[static_cast<std::size_t>(i)] =
            Cut((first + i == m.windowLine ? ">" : " ") + name +
                FitNumber(m.window.*field.value, TextColumns - 1 - name.size()));
    }
    if (m.typing) {
        if (shown == 5) {
            out.lines[5] = Cut(m.message);
        }
        Typed(m, std::string(fields[static_cast<std::size_t>(m.windowLine)].name) + "=", out, 6, 6);
    } else {
        out.lines[6] = Cut(m.message);
    }
}

void FunctionEditor(const PlotModel& m, Composed& out)
{
    for (int i = 0; i < FunctionCount; ++i) {
        const std::string marker = i == m.functionLine ? ">" : " ";
        out.lines[static_cast<std::size_t>(i)] = Cut(marker + FunctionLine(m, i));
        out.pens[static_cast<std::size_t>(i)] = Pen(i);
    }
    if (m.typing && !m.message.empty()) {
        // A refused function: its line, and the message why below it.
        Typed(m, FunctionName(m.mode, m.functionLine) + "=", out, 4, 4);
        WrapWords(out.lines, 5, 6, m.message);
    } else if (m.typing) {
        Typed(m, FunctionName(m.mode, m.functionLine) + "=", out, 4, 6);
    } else {
        WrapWords(out.lines, 4, 6, m.message);
    }
}

Composed Compose(const PlotModel& m)
{
    Composed out;
    out.pens.fill(TextPen);
    switch (m.screen) {
    case Screen::Functions:
        FunctionList(m, out);
        break;
    case Screen::WindowEditor:
        WindowEditor(m, out);
        break;
    case Screen::FunctionEditor:
        FunctionEditor(m, out);
        break;
    case Screen::Table:
        WriteTable(m, out.lines);
        break;
    }
    return out;
}

} // namespace

std::array<std::uint8_t, TextLineCount> LinePens(const PlotModel& m) { return Compose(m).pens; }

std::optional<TextCell> TypingCursor(const PlotModel& m)
{
    return m.typing ? Compose(m).cursor : std::nullopt;
}

TextLines TextScreen(const PlotModel& m) { return Compose(m).lines; }

} // namespace calcplot
