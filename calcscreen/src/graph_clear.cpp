// Clearing the graph screen: blank, background picture, axes with ticks, grid; lines at world values.
#include "state.hpp"
#include "test_access.hpp"

#include <calcscreen/arith/extended.hpp>

#include <cmath>

namespace calcscreen {

namespace {

// The line mapping, nearest((v - m) / d) + 1 with ties to even, as a graph index in 1..last; 0 when outside.
int LineIndex(double v, double m, double d, int last)
{
    // An infinite dot size would put every finite value on index 1: such a window shows no line.
    if (!std::isfinite(d)) {
        return 0;
    }
    const Extended index = Nearest((Extended(v) - m) / d) + 1;
    if (!(index >= 1 && index <= last)) {
        return 0;
    }
    return static_cast<int>(ToDouble(index));
}

} // namespace

void OrGraphDot(std::int16_t column, std::int16_t row)
{
    // Outside the pane nothing changes.
    if (column < 0 || column >= PaneWidth || row < 0 || row >= PaneHeight) {
        return;
    }
    ScreenByte(column + GraphPaneLeft, row + GraphPaneTop) |= State.settings.penColour;
    NoteScreenChange();
}

void OverlayPicture(const Picture& picture)
{
    for (int i = 0; i < PaneHeight; ++i) {
        for (int j = 0; j < PaneWidth; ++j) {
            ScreenByte(j + GraphPaneLeft, i + GraphPaneTop) |=
                picture[static_cast<std::size_t>(PaneWidth * i + j)];
        }
    }
    NoteScreenChange();
}

void HorizontalAt(double y)
{
    const ViewWindowRecord& w = State.graph.window;
    const int r = LineIndex(y, w.Ymin, w.Ydot, 63);
    if (r == 0) {
        return;
    }
    const std::uint8_t pen = State.settings.penColour;
    for (int c = 1; c <= 127; ++c) {
        ScreenByte(c + GraphPaneLeft, 66 - r) |= pen;
    }
    NoteScreenChange();
}

void VerticalAt(double x)
{
    const ViewWindowRecord& w = State.graph.window;
    const int c = LineIndex(x, w.Xmin, w.Xdot, 127);
    if (c == 0) {
        return;
    }
    const std::uint8_t pen = State.settings.penColour;
    for (int r = 1; r <= 63; ++r) {
        ScreenByte(c + GraphPaneLeft, 66 - r) |= pen;
    }
    NoteScreenChange();
}

void ClearGraphWithWalkLimit(std::uint64_t walkLimit)
{
    ViewWindowRecord& w = State.graph.window;
    w.Xdot = ToDouble((Extended(w.Xmax) - w.Xmin) / 126);
    w.Ydot = ToDouble((Extended(w.Ymax) - w.Ymin) / 62);
    State.graph.plot.column = 0;
    State.graph.plot.row = 0;
    for (int y = GraphPaneTop; y < GraphPaneTop + PaneHeight; ++y) {
        for (int x = GraphPaneLeft; x < GraphPaneLeft + PaneWidth; ++x) {
            ScreenByte(x, y) = PaneBackground;
        }
    }
    // A number above 6 or an empty entry lays no picture.
    LibraryState::Settings& settings = State.settings;
    const std::uint8_t picture = settings.backgroundPicture;
    if (picture >= 1 && picture <= settings.pictures.size() && settings.pictures[picture - 1U] != nullptr) {
        OverlayPicture(*settings.pictures[picture - 1U]);
    }
    if (settings.axesOn || settings.gridOn) {
        DrawTicksAndGrid(settings.axesOn, settings.gridOn, walkLimit);
    }
    settings.penColour = 4;
    NoteScreenChange();
}

void ClearGraph() { ClearGraphWithWalkLimit(0); }

} // namespace calcscreen
