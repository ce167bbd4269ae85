// Redraw of the whole screen from the model: cheap enough (microseconds) to do after every key.
#include "draw.hpp"

#include "colours.hpp"
#include "curve.hpp"
#include "text_screen.hpp"
#include "trace.hpp"
#include "zoom.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <algorithm>
#include <cmath>

namespace calcplot {

using calcscreen::PenColour;

namespace {

// The graph dot of the cursor: a column's point where the library places it, or the dot of a point of a
// calculation or of a curve of t.
std::optional<std::pair<int, int>> CursorDot(const PlotModel& m, const TracePoint& point)
{
    if (m.mode == Mode::Function && !m.cursorX) {
        const auto row = RowOnGraph(m.traceColumn, point.y);
        return row ? std::optional<std::pair<int, int>>({m.traceColumn, *row}) : std::nullopt;
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    return DotOnGraph(point.x, point.y);
}

// A cross of two dots each way about the dot, cut at the graph's edges.
void DrawCross(int column, int row)
{
    PenColour = CursorPen;
    for (int d = -2; d <= 2; ++d) {
        if (column + d >= 1 && column + d <= 127) {
            calcscreen::OrGraphDot(static_cast<std::int16_t>(column + d),
                                   static_cast<std::int16_t>(64 - row));
        }
        if (d != 0 && row + d >= 1 && row + d <= 63) {
            calcscreen::OrGraphDot(static_cast<std::int16_t>(column),
                                   static_cast<std::int16_t>(64 - (row + d)));
        }
    }
}

void DrawCursor(const PlotModel& m)
{
    const auto point = Traced(m);
    if (!point || (m.answer && m.answer->shaded)) {
        return;
    }
    if (const auto dot = CursorDot(m, *point)) {
        DrawCross(dot->first, dot->second);
    }
}

// The zoom's free cursor, and while a box's second corner is chosen the box's edges from the first.
void DrawZoomCursor(const Zooming& z)
{
    DrawCross(z.column, z.row);
    if (z.asking != ZoomAsking::SecondCorner) {
        return;
    }
    const auto dot = [](int column, int row) {
        calcscreen::OrGraphDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(64 - row));
    };
    for (int c = std::min(z.column, z.cornerColumn); c <= std::max(z.column, z.cornerColumn); ++c) {
        dot(c, z.row);
        dot(c, z.cornerRow);
    }
    for (int r = std::min(z.row, z.cornerRow); r <= std::max(z.row, z.cornerRow); ++r) {
        dot(z.column, r);
        dot(z.cornerColumn, r);
    }
}

// An integral's area: in each column from the one of `from` to the one of `to` where the function is
// defined at the column's x, the line from the x axis to the curve, both cut at the graph's bottom and top.
void DrawShading(const Function& function, double from, double to)
{
    const calcscreen::ViewWindowRecord& view = calcscreen::ViewWindow;
    const auto first = DotOnGraph(from, view.Ymin);
    const auto last = DotOnGraph(to, view.Ymin);
    if (!first || !last) {
        return;
    }
    const double axis = std::clamp(0.0, view.Ymin, view.Ymax);
    for (int column = first->first; column <= last->first; ++column) {
        const double x = calcscreen::ColumnToX(static_cast<std::uint8_t>(column));
        const double y = function(x);
        if (!std::isfinite(y)) {
            continue;
        }
        calcscreen::PlotPoint(x, axis);
        calcscreen::PlotPoint(x, std::clamp(y, view.Ymin, view.Ymax));
        calcscreen::ConnectPlots();
    }
}

void DrawText(const PlotModel& m)
{
    calcscreen::ClearTextPane();
    const TextLines lines = TextScreen(m);
    const auto pens = LinePens(m);
    const auto cursor = TypingCursor(m);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string text = lines[line].substr(0, TextColumns);
        for (std::size_t column = 0; column < text.size(); ++column) {
            const bool atCursor = cursor && cursor->line == line && cursor->column == column;
            PenColour = atCursor ? TypingCursorPen : pens[line];
            const char c = atCursor && text[column] == ' ' ? '_' : text[column];
            calcscreen::PutTextChar(static_cast<std::uint8_t>(c));
        }
        if (line + 1 < lines.size()) {
            calcscreen::TextNewLine(); // never on the last line, which would scroll
        }
    }
}

} // namespace

void DrawModel(const PlotModel& m)
{
    calcscreen::AxesOn = m.axes;
    calcscreen::GridOn = m.grid;
    const Window& w = m.window;
    calcscreen::SetViewWindow(w.xmin, w.xmax, w.xscl, w.ymin, w.ymax, w.yscl, w.tmin, w.tmax, w.tstep);
    const FunctionList& functions = Functions(m);
    if (m.answer && m.answer->shaded) {
        PenColour = CurvePens[static_cast<std::size_t>(m.current)];
        DrawShading(*functions[static_cast<std::size_t>(m.current)], (*m.answer->shaded)[0],
                    (*m.answer->shaded)[1]);
    }
    for (int i = 0; i < FunctionCount; ++i) {
        if (const auto& function = functions[static_cast<std::size_t>(i)]) {
            PenColour = CurvePens[static_cast<std::size_t>(i)];
            if (m.mode == Mode::Function) {
                DrawFunction(*function);
            } else {
                DrawParameterCurve(*function, m.mode, w);
            }
        }
    }
    if (m.zooming.asking != ZoomAsking::Nothing && m.zooming.asking != ZoomAsking::Menu) {
        DrawZoomCursor(m.zooming);
    } else {
        DrawCursor(m);
    }
    DrawText(m);
    PenColour = TextPen;
}

bool TextFontDraws(std::uint8_t code)
{
    calcscreen::ClearTextPane();
    calcscreen::PutTextChar(code);
    const auto screen = calcscreen::ScreenMemory();
    bool drawn = false;
    for (int y = 2; y < 10; ++y) { // the text pane's first cell: 6 x 8 dots from (132, 2)
        for (int x = 132; x < 138; ++x) {
            drawn = drawn || (screen[static_cast<std::size_t>(y * calcscreen::ScreenWidth + x)] & 0x0F) != 0;
        }
    }
    calcscreen::ClearTextPane();
    return drawn;
}

} // namespace calcplot
