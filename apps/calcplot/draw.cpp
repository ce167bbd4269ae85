// Redraw of the whole screen from the model: cheap enough (microseconds) to do after every key.
#include "draw.hpp"

#include "text_screen.hpp"

#include <calcscreen/calcscreen.hpp>

#include <cmath>

namespace calcscreen {

namespace {

constexpr std::uint8_t CursorColour = 8;

void DrawCursor(const PlotModel& m)
{
    const auto& function = m.functions[static_cast<std::size_t>(m.current)];
    if (!m.tracing || !function) {
        return;
    }
    const int column = m.traceColumn;
    const double y = (*function)(ColumnToX(static_cast<std::uint8_t>(column)));
    const auto row = std::isfinite(y) ? PlotRowOf(y) : std::nullopt;
    if (!row) {
        return;
    }
    // A cross of two dots each way about the point, cut at the graph's edges.
    PenColour = CursorColour;
    for (int d = -2; d <= 2; ++d) {
        if (column + d >= 1 && column + d <= 127) {
            OrGraphDot(static_cast<std::int16_t>(column + d), static_cast<std::int16_t>(64 - *row));
        }
        if (d != 0 && *row + d >= 1 && *row + d <= 63) {
            OrGraphDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(64 - (*row + d)));
        }
    }
}

void DrawText(const PlotModel& m)
{
    ClearTextPane();
    const TextLines lines = TextScreen(m);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (const char c : lines[line].substr(0, TextColumns)) {
            PutTextChar(static_cast<std::uint8_t>(c));
        }
        if (line + 1 < lines.size()) {
            TextNewLine(); // never on the last line, which would scroll
        }
    }
}

} // namespace

std::optional<int> PlotRowOf(double y)
{
    const long double w = (static_cast<long double>(y) - ViewWindow.Ymin) / ViewWindow.Ydot;
    if (!(w > -1.5L && w < 62.5L)) {
        return std::nullopt;
    }
    return static_cast<int>(std::trunc(w + 0.5L)) + 1;
}

void DrawFunction(const Function& function)
{
    bool joined = false; // whether the previous column's point was plotted
    for (int column = 1; column <= 127; ++column) {
        const double x = ColumnToX(static_cast<std::uint8_t>(column));
        const double y = function(x);
        if (!std::isfinite(y) || !PlotRowOf(y)) {
            joined = false;
            continue;
        }
        PlotPoint(x, y);
        if (joined) {
            ConnectPlots();
        }
        joined = true;
    }
}

void DrawModel(const PlotModel& m)
{
    AxesOn = m.axes;
    GridOn = m.grid;
    const Window& w = m.window;
    SetViewWindow(w.xmin, w.xmax, w.xscl, w.ymin, w.ymax, w.yscl, ViewWindow.TThetaMin, ViewWindow.TThetaMax,
                  ViewWindow.TThetaPitch);
    for (int i = 0; i < FunctionCount; ++i) {
        if (const auto& function = m.functions[static_cast<std::size_t>(i)]) {
            PenColour = static_cast<std::uint8_t>(1U << i);
            DrawFunction(*function);
        }
    }
    DrawCursor(m);
    PenColour = 4;
    DrawText(m);
}

} // namespace calcscreen
