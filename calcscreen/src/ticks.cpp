// Scale ticks and grid dots: the indexes each axis's tick walk reaches (tick_walk.hpp), beside the axes and
// at every pair of them.
#include "state.hpp"
#include "tick_walk.hpp"

#include <calcscreen/arith/extended.hpp>

#include <bitset>
#include <cmath>

namespace calcscreen {

namespace {

// Inlined: a call would pass the value through memory where the extended type is software (wasm32).
[[gnu::always_inline]] inline double Stored(Extended value) { return ToDouble(value); }

bool UsableWindow(double m, double d) { return std::isfinite(m) && std::isfinite(d) && d != 0; }

// The row (or column) next to an axis, where its ticks stand, from the axis index by the plot mapping.
int TickLine(double axis, int last)
{
    if (axis <= 0) {
        return 1;
    }
    if (axis > last) {
        return last;
    }
    if (axis == last) {
        return last - 1;
    }
    return static_cast<int>(axis) + 1;
}

// OR the axis colour, the pen while axes and grid are drawn, into graph dot (column, row); callers keep to
// 1..127 x 1..63.
void OrGraphDotAt(int column, int row) { ScreenByte(column + GraphPaneLeft, 66 - row) |= AxisColour; }

} // namespace

void DrawTicksAndGrid(bool axes, bool grid, std::uint64_t literalLimit)
{
    State.settings.penColour = AxisColour;
    if (axes) {
        HorizontalAt(0);
        VerticalAt(0);
    }
    const ViewWindowRecord& w = State.graph.window;
    if (!UsableWindow(w.Xmin, w.Xdot) || !UsableWindow(w.Ymin, w.Ydot)) {
        return;
    }
    // Each walk once, for the ticks and the grid alike; an axis with spacing 0 has neither.
    std::bitset<128> columns;
    std::bitset<128> rows;
    if (w.Xscl != 0) {
        columns = TickWalkIndexes(MakeTickWalk(w.Xmin, w.Xdot, w.Xscl, ColumnToX(0), 127), literalLimit);
    }
    if (w.Yscl != 0) {
        rows = TickWalkIndexes(MakeTickWalk(w.Ymin, w.Ydot, w.Yscl, RowToY(0), 63), literalLimit);
    }
    if (axes) {
        const double axisRow = Stored(Trunc(-Extended(w.Ymin) / w.Ydot + 0.5) + 1);
        const double axisColumn = Stored(Trunc(-Extended(w.Xmin) / w.Xdot + 0.5) + 1);
        const int tickRow = TickLine(axisRow, 63);
        const int tickColumn = TickLine(axisColumn, 127);
        for (int column = 1; column <= 127; ++column) {
            if (columns.test(static_cast<std::size_t>(column))) {
                OrGraphDotAt(column, tickRow);
            }
        }
        for (int row = 1; row <= 63; ++row) {
            if (rows.test(static_cast<std::size_t>(row))) {
                OrGraphDotAt(tickColumn, row);
            }
        }
    }
    if (grid) {
        // The row walk would start afresh for every column it reaches: the grid is every reached column with
        // every reached row.
        for (int column = 1; column <= 127; ++column) {
            for (int row = 1; row <= 63; ++row) {
                if (columns.test(static_cast<std::size_t>(column)) &&
                    rows.test(static_cast<std::size_t>(row))) {
                    OrGraphDotAt(column, row);
                }
            }
        }
    }
}

} // namespace calcscreen
