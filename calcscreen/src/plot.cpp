// Plotting world points onto graph dots and joining them with lines.
#include <calcscreen/arith/extended.hpp>
#include "state.hpp"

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
    const std::uint16_t c = PlotIndex(x, ViewWindowState.Xmin, ViewWindowState.Xdot, 127);
    if (c == 0) {
        return false;
    }
    column = c;
    const std::uint16_t r = PlotIndex(y, ViewWindowState.Ymin, ViewWindowState.Ydot, 63);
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
    PrevPlotColumnState = PlotColumnState;
    PrevPlotRowState = PlotRowState;
    PlotColumnState = column;
    PlotRowState = row;
    ScreenByte(column + GraphPaneLeft, 66 - row) |= PenColour;
    NoteScreenChange();
}

void ConnectPlots()
{
    if (PlotColumnState == 0 || PlotRowState == 0 || PrevPlotColumnState == 0 || PrevPlotRowState == 0) {
        return;
    }
    DrawLine(static_cast<std::uint16_t>(PrevPlotColumnState + GraphPaneLeft),
             static_cast<std::uint16_t>(66 - PrevPlotRowState),
             static_cast<std::uint16_t>(PlotColumnState + GraphPaneLeft),
             static_cast<std::uint16_t>(66 - PlotRowState),
             static_cast<std::uint8_t>(PaneBackground | PenColour));
}

} // namespace calcscreen
