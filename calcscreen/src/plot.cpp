// Plotting world points onto graph dots and joining them with lines.
#include "state.hpp"

#include <calcscreen/arith/extended.hpp>

#include <cmath>

namespace calcscreen {

namespace {

// The plot mapping, trunc((v - m) / d + 0.5) + 1, as a graph index in 1..last; 0 when outside (NaN and
// infinite quotients included).
std::uint16_t PlotIndex(double v, double m, double d, int last)
{
    // An infinite dot size would put every finite value on index 1: such a window shows no dot.
    if (!std::isfinite(d)) {
        return 0;
    }
    const Extended q = (Extended(v) - m) / d + 0.5;
    // trunc(q) + 1 lies in 1..last exactly when -1 < q < last; NaN fails both.
    if (!(q > -1 && q < last)) {
        return 0;
    }
    if (q < 1) {
        return 1;
    }
    return static_cast<std::uint16_t>(FloorLong(q) + 1);
}

} // namespace

bool MapToPixel(double x, double y, std::uint16_t& column, std::uint16_t& row)
{
    const ViewWindowRecord& w = State.graph.window;
    const std::uint16_t c = PlotIndex(x, w.Xmin, w.Xdot, 127);
    if (c == 0) {
        return false;
    }
    column = c;
    const std::uint16_t r = PlotIndex(y, w.Ymin, w.Ydot, 63);
    if (r == 0) {
        return false;
    }
    row = r;
    return true;
}

void PlotPoint(double x, double y)
{
    std::uint16_t column = 0;
    std::uint16_t row = 0;
    if (!MapToPixel(x, y, column, row)) {
        return;
    }
    LibraryState::PlotPosition& plot = State.graph.plot;
    plot.prevColumn = plot.column;
    plot.prevRow = plot.row;
    plot.column = column;
    plot.row = row;
    ScreenByte(column + GraphPaneLeft, 66 - row) |= State.settings.penColour;
    NoteScreenChange();
}

void ConnectPlots()
{
    const LibraryState::PlotPosition& plot = State.graph.plot;
    if (plot.column == 0 || plot.row == 0 || plot.prevColumn == 0 || plot.prevRow == 0) {
        return;
    }
    DrawLine(static_cast<std::uint16_t>(plot.prevColumn + GraphPaneLeft),
             static_cast<std::uint16_t>(66 - plot.prevRow),
             static_cast<std::uint16_t>(plot.column + GraphPaneLeft),
             static_cast<std::uint16_t>(66 - plot.row),
             static_cast<std::uint8_t>(PaneBackground | State.settings.penColour));
}

} // namespace calcscreen
