// The text screen's lines: the function list with the trace values, the window editor, the function
// editor and the table. Text that does not fit is cut; a message takes the last lines.
#include "text_screen.hpp"

#include "colours.hpp"
#include "number_format.hpp"
#include "table.hpp"
#include "trace.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calcplot {

namespace {

constexpr const char* WindowNames[] = {"Xmin=", "Xmax=", "Xscl=", "Ymin=", "Ymax=", "Yscl="};

std::string Cut(const std::string& text, std::size_t width = TextColumns) { return text.substr(0, width); }

// The end of a line being typed, with its cursor, as much as fits in `width`.
std::string Typed(const std::string& prompt, const std::string& entry, std::size_t width)
{
    const std::string text = prompt + entry + "_";
    return text.size() <= width ? text : text.substr(text.size() - width);
}

// `text` over the lines first..last, wrapped at the line's end.
void Wrap(TextLines& lines, std::size_t first, std::size_t last, const std::string& text)
{
    for (std::size_t line = first; line <= last; ++line) {
        const std::size_t start = (line - first) * TextColumns;
        lines[line] = start < text.size() ? text.substr(start, TextColumns) : "";
    }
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

double WindowValueAt(const Window& w, int line)
{
    const double values[] = {w.xmin, w.xmax, w.xscl, w.ymin, w.ymax, w.yscl};
    return values[line];
}

std::string FunctionText(const PlotModel& m, int index)
{
    const auto& function = m.functions[static_cast<std::size_t>(index)];
    return function ? function->text() : "";
}

void FunctionList(const PlotModel& m, TextLines& lines)
{
    for (int i = 0; i < FunctionCount; ++i) {
        lines[static_cast<std::size_t>(i)] = Cut("Y" + std::to_string(i + 1) + "=" + FunctionText(m, i));
    }
    if (!m.message.empty()) {
        WrapWords(lines, 4, 6, m.message);
    } else if (const auto point = Traced(m)) {
        lines[4] = "Trace Y" + std::to_string(m.current + 1);
        lines[5] = "X=" + point->shownX;
        lines[6] = "Y=" + FitNumber(point->y, TraceNumberWidth);
    }
}

void WindowEditor(const PlotModel& m, TextLines& lines)
{
    for (int i = 0; i < 6; ++i) {
        const std::string marker = i == m.windowLine ? ">" : " ";
        lines[static_cast<std::size_t>(i)] =
            Cut(marker + WindowNames[i] + FitNumber(WindowValueAt(m.window, i), TextColumns - 6));
    }
    if (m.typing) {
        lines[6] = Typed(WindowNames[m.windowLine], m.entry, TextColumns);
    } else {
        lines[6] = Cut(m.message);
    }
}

void FunctionEditor(const PlotModel& m, TextLines& lines)
{
    for (int i = 0; i < FunctionCount; ++i) {
        const std::string marker = i == m.functionLine ? ">" : " ";
        lines[static_cast<std::size_t>(i)] =
            Cut(marker + "Y" + std::to_string(i + 1) + "=" + FunctionText(m, i));
    }
    if (m.typing) {
        Wrap(lines, 4, 6, Typed("Y" + std::to_string(m.functionLine + 1) + "=", m.entry, 3 * TextColumns));
    } else {
        WrapWords(lines, 4, 6, m.message);
    }
}

} // namespace

std::array<std::uint8_t, TextLineCount> LinePens(const PlotModel& m)
{
    std::array<std::uint8_t, TextLineCount> pens;
    pens.fill(TextPen);
    if (m.screen == Screen::Functions || m.screen == Screen::FunctionEditor) {
        std::copy(CurvePens.begin(), CurvePens.end(), pens.begin());
    }
    if (m.screen == Screen::Functions && m.message.empty() && m.tracing &&
        m.functions[static_cast<std::size_t>(m.current)]) {
        pens[4] = CurvePens[static_cast<std::size_t>(m.current)];
    }
    return pens;
}

TextLines TextScreen(const PlotModel& m)
{
    TextLines lines;
    switch (m.screen) {
    case Screen::Functions:
        FunctionList(m, lines);
        break;
    case Screen::WindowEditor:
        WindowEditor(m, lines);
        break;
    case Screen::FunctionEditor:
        FunctionEditor(m, lines);
        break;
    case Screen::Table:
        WriteTable(m, lines);
        break;
    }
    return lines;
}

} // namespace calcplot
