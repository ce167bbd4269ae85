// Scale ticks and grid dots: walks through the window one spacing at a time.
//
// A walk whose spacing has the wrong sign, or stops changing the running value, would never end: that axis
// gets no ticks and no grid. A walk of far more steps than there are dots moves by far less than a dot a
// step, so it reaches every index from its first one on: those dots are drawn directly, the same dots the
// steps would give.
#include "state.hpp"

#include <calcscreen/arith/extended.hpp>

#include <bitset>
#include <cmath>
#include <limits>

namespace calcscreen {

namespace {

// One axis of a walk: window minimum m, dot size d, spacing, first running value, last valid index.
struct Walk {
    double m = 0;
    double d = 0;
    double spacing = 0;
    double start = 0;
    int last = 0;
    bool usable = false;
    Extended steps = 0; // about how many steps the walk takes
};

bool UsableWindow(double m, double d) { return std::isfinite(m) && std::isfinite(d) && d != 0; }

// Inlined: a call would pass the value through memory where the extended type is software (wasm32).
[[gnu::always_inline]] inline double Stored(Extended value) { return ToDouble(value); }

// The plot mapping of a running value, as stored.
double IndexOf(const Walk& walk, double t)
{
    return Stored(Trunc((Extended(t) - walk.m) / walk.d + 0.5) + 1);
}

// Whether adding the spacing stops changing the running value at this value: the spacing is at most half the
// gap to the next double in the walk's direction (at exactly half, ties to even stop the walk at the first
// value with an even last digit).
bool StallsAt(double value, double spacing)
{
    const double towards =
        spacing > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return std::fabs(spacing) <= std::fabs(std::nextafter(value, towards) - value) / 2;
}

Walk MakeWalk(double m, double d, double spacing, double beforeFirst, int last)
{
    Walk walk{m, d, spacing, 0, last, false, 0};
    if (!UsableWindow(m, d) || !std::isfinite(spacing) || spacing == 0 || (spacing > 0) != (d > 0)) {
        return walk;
    }
    // k = beforeFirst / spacing truncated toward zero; the extended type holds it exactly whatever its size.
    const Extended k = Trunc(Extended(beforeFirst) / spacing);
    walk.start = Stored(k * spacing);
    if (!std::isfinite(walk.start)) {
        return walk;
    }
    // The running value is largest in size at one of the walk's ends: the start, and just inside the value
    // whose index passes the last one (the last value the spacing is added to while the walk goes on).
    const Extended endValue = m + (Extended(last) - 0.5) * d;
    const double end = Stored(endValue);
    if (StallsAt(walk.start, spacing) ||
        (std::isfinite(end) && StallsAt(std::nextafter(end, walk.start), spacing))) {
        return walk;
    }
    walk.usable = true;
    // From the unrounded end: a window reaching the largest doubles has an end beyond them, and an infinite
    // count would draw every index directly however coarse the spacing.
    walk.steps = Abs((endValue - walk.start) / spacing) + 2;
    return walk;
}

// Step through the walk literally, calling mark with each index in 1..last that it reaches.
template <typename Mark> void StepWalk(const Walk& walk, Mark mark)
{
    double t = walk.start;
    for (;;) {
        const double index = IndexOf(walk, t);
        const double next = Stored(Extended(t) + walk.spacing);
        if (index > walk.last) {
            return;
        }
        if (next == t) {
            return; // stalled after all: stop rather than hang
        }
        t = next;
        if (index >= 1) {
            mark(static_cast<int>(index));
        }
    }
}

// The indexes a walk reaches, stepped when it takes at most walkLimit steps and worked out directly when
// longer.
std::bitset<128> WalkIndexes(const Walk& walk, std::uint64_t walkLimit)
{
    std::bitset<128> reached;
    if (!walk.usable) {
        return reached;
    }
    if (walk.steps <= Extended(walkLimit)) {
        StepWalk(walk, [&](int index) { reached.set(static_cast<std::size_t>(index)); });
        return reached;
    }
    const double first = IndexOf(walk, walk.start);
    if (first > walk.last) {
        return reached;
    }
    for (int index = first < 1 ? 1 : static_cast<int>(first); index <= walk.last; ++index) {
        reached.set(static_cast<std::size_t>(index));
    }
    return reached;
}

Walk ColumnWalk()
{
    const ViewWindowRecord& w = State.graph.window;
    return MakeWalk(w.Xmin, w.Xdot, w.Xscl, ColumnToX(0), 127);
}

Walk RowWalk()
{
    const ViewWindowRecord& w = State.graph.window;
    return MakeWalk(w.Ymin, w.Ydot, w.Yscl, RowToY(0), 63);
}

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

void DrawAxes(std::uint64_t walkLimit)
{
    State.settings.penColour = AxisColour;
    HorizontalAt(0);
    VerticalAt(0);
    const ViewWindowRecord& w = State.graph.window;
    if (!UsableWindow(w.Xmin, w.Xdot) || !UsableWindow(w.Ymin, w.Ydot)) {
        return;
    }
    if (w.Xscl != 0) {
        const double axisRow = Stored(Trunc(-Extended(w.Ymin) / w.Ydot + 0.5) + 1);
        const int tickRow = TickLine(axisRow, 63);
        const std::bitset<128> columns = WalkIndexes(ColumnWalk(), walkLimit);
        for (int column = 1; column <= 127; ++column) {
            if (columns.test(static_cast<std::size_t>(column))) {
                OrGraphDotAt(column, tickRow);
            }
        }
    }
    if (w.Yscl != 0) {
        const double axisColumn = Stored(Trunc(-Extended(w.Xmin) / w.Xdot + 0.5) + 1);
        const int tickColumn = TickLine(axisColumn, 127);
        const std::bitset<128> rows = WalkIndexes(RowWalk(), walkLimit);
        for (int row = 1; row <= 63; ++row) {
            if (rows.test(static_cast<std::size_t>(row))) {
                OrGraphDotAt(tickColumn, row);
            }
        }
    }
}

void DrawGrid(std::uint64_t walkLimit)
{
    State.settings.penColour = AxisColour;
    const ViewWindowRecord& w = State.graph.window;
    if (w.Xscl == 0 || w.Yscl == 0) {
        return;
    }
    const Walk columns = ColumnWalk();
    const Walk rows = RowWalk();
    if (!columns.usable || !rows.usable) {
        return;
    }
    // The row walk starts afresh for every column, so the grid is every reached column with every
    // reached row: stepped once, its rows serve every column.
    if (columns.steps * rows.steps <= Extended(walkLimit)) {
        std::bitset<128> steppedRows;
        StepWalk(rows, [&](int row) { steppedRows.set(static_cast<std::size_t>(row)); });
        StepWalk(columns, [&](int column) {
            for (int row = 1; row <= 63; ++row) {
                if (steppedRows.test(static_cast<std::size_t>(row))) {
                    OrGraphDotAt(column, row);
                }
            }
        });
        return;
    }
    const std::bitset<128> reachedColumns = WalkIndexes(columns, walkLimit);
    const std::bitset<128> reachedRows = WalkIndexes(rows, walkLimit);
    for (int column = 1; column <= 127; ++column) {
        for (int row = 1; row <= 63; ++row) {
            if (reachedColumns.test(static_cast<std::size_t>(column)) &&
                reachedRows.test(static_cast<std::size_t>(row))) {
                OrGraphDotAt(column, row);
            }
        }
    }
}

} // namespace calcscreen
