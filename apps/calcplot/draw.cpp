// Redraw of the whole screen from the model: cheap enough (microseconds) to do after every key.
#include "draw.hpp"

#include "colours.hpp"
#include "curve.hpp"
#include "text_screen.hpp"
#include "trace.hpp"

#include <calcscreen/calcscreen.hpp>

#include <cmath>

namespace calcplot {

using calcscreen::PenColour;

namespace {

void DrawCursor(const PlotModel& m)
{
    const auto point = Traced(m);
    if (!point) {
        return;
    }
    const int column = m.traceColumn;
    const auto row = RowOnGraph(column, point->y);
    if (!row) {
        return;
    }
    // A cross of two dots each way about the point, cut at the graph's edges.
    PenColour = CursorPen;
    for (int d = -2; d <= 2; ++d) {
        if (column + d >= 1 && column + d <= 127) {
            calcscreen::OrGraphDot(static_cast<std::int16_t>(column + d),
                                   static_cast<std::int16_t>(64 - *row));
        }
        if (d != 0 && *row + d >= 1 && *row + d <= 63) {
            calcscreen::OrGraphDot(static_cast<std::int16_t>(column),
                                   static_cast<std::int16_t>(64 - (*row + d)));
        }
    }
}

void DrawText(const PlotModel& m)
{
    calcscreen::ClearTextPane();
    const TextLines lines = TextScreen(m);
    const auto pens = LinePens(m);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        PenColour = pens[line];
        for (const char c : lines[line].substr(0, TextColumns)) {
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
    const calcscreen::ViewWindowRecord& view = calcscreen::ViewWindow;
    calcscreen::SetViewWindow(w.xmin, w.xmax, w.xscl, w.ymin, w.ymax, w.yscl, view.TThetaMin, view.TThetaMax,
                              view.TThetaPitch);
    for (int i = 0; i < FunctionCount; ++i) {
        if (const auto& function = m.functions[static_cast<std::size_t>(i)]) {
            PenColour = CurvePens[static_cast<std::size_t>(i)];
            DrawFunction(*function);
        }
    }
    DrawCursor(m);
    DrawText(m);
    PenColour = TextPen;
}

} // namespace calcplot
