// The interface harness's model of the screen, by the operations' definitions.
#include "api_model.hpp"
#include "state.hpp"

#include <calcscreen/arith/extended.hpp>

#include <bitset>
#include <cmath>
#include <optional>

namespace calcscreen::fuzz {

namespace {

// The indexes a tick walk reaches by its literal definition: from t = trunc(beforeFirst / spacing) *
// spacing, index trunc((t - m) / d + 0.5) + 1, then t += spacing, skipping indexes below 1 and ending at the
// first beyond last. ended is false when it has not ended within MaxSteps steps (or meets a NaN): then the
// library may choose what to draw.
struct LiteralWalk {
    std::bitset<128> reached;
    bool ended = false;
};

LiteralWalk WalkByDefinition(double m, double d, double spacing, double beforeFirst, int last)
{
    constexpr long MaxSteps = 1'500'000; // beyond the library's default limit, so that both ways are checked
    LiteralWalk walk;
    const Extended k = Trunc(Extended(beforeFirst) / spacing);
    auto t = ToDouble(k * spacing);
    // Walks that plainly take longer are left to the library: one of the wrong sign never passes the last
    // index once it has not at the start, and a very long one is not followed here.
    const bool away = (spacing > 0) != (d > 0);
    const Extended steps = Abs((m + (last + Extended(0.5)) * d - t) / spacing);
    if (!away && !(steps < MaxSteps)) {
        return walk;
    }
    for (long step = 0; step < MaxSteps; ++step) {
        const double index = ToDouble(Trunc((Extended(t) - m) / d + 0.5) + 1);
        const double next = ToDouble(Extended(t) + spacing);
        if (index != index || ((away || next == t) && !(index > last))) {
            return walk; // NaN, or it will never pass the last index
        }
        t = next;
        if (index < 1) {
            continue;
        }
        if (index > last) {
            walk.ended = true;
            return walk;
        }
        walk.reached.set(static_cast<std::size_t>(index));
    }
    return walk;
}

// The row (column) where the ticks of an axis stand, from the axis index a by the plot mapping.
int TickLineOf(double a, int last)
{
    if (a <= 0) {
        return 1;
    }
    if (a > last) {
        return last;
    }
    return a == last ? last - 1 : static_cast<int>(a) + 1;
}

} // namespace

const Picture* SelectedPicture()
{
    if (BackgroundPicture >= 1 && BackgroundPicture <= 6) {
        return Pictures[BackgroundPicture - 1U];
    }
    return nullptr;
}

bool ClearedGraphDot(int x, int y, std::uint8_t is, const Picture* picture)
{
    const std::uint8_t laid =
        picture == nullptr ? 0 : (*picture)[static_cast<std::size_t>((y - 2) * 128 + x - 2)];
    const auto base = static_cast<std::uint8_t>(Blank | laid);
    if (x == 2 || y == 2 || (!AxesOn && !GridOn)) {
        return is == base;
    }
    return Contains(is, base) && (is & ~(base | AxisColour)) == 0;
}

bool ExpectedGraphPane(const Picture* picture, ScreenBytes& expected)
{
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const std::uint8_t laid =
                picture == nullptr ? 0 : (*picture)[static_cast<std::size_t>(y * 128 + x)];
            expected[At(x + 2, y + 2)] = static_cast<std::uint8_t>(Blank | laid);
        }
    }
    if (!AxesOn && !GridOn) {
        return true;
    }
    const ViewWindowRecord& w = ViewWindow;
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(w.Xmin) || !finite(w.Ymin) || !finite(w.Xdot) || !finite(w.Ydot) || w.Xdot == 0 ||
        w.Ydot == 0) {
        return false;
    }
    auto orDot = [&](int column, int row) { expected[At(DotX(column), DotY(row))] |= AxisColour; };
    // ColumnToX(0) and RowToY(0) with no current plot dot.
    const auto beforeColumn = static_cast<double>(-1.0L * w.Xdot + w.Xmin);
    const auto beforeRow = static_cast<double>(-1.0L * w.Ydot + w.Ymin);
    std::optional<LiteralWalk> columnWalk, rowWalk;
    auto columns = [&] {
        if (!columnWalk) {
            columnWalk = WalkByDefinition(w.Xmin, w.Xdot, w.Xscl, beforeColumn, 127);
        }
        return *columnWalk;
    };
    auto rows = [&] {
        if (!rowWalk) {
            rowWalk = WalkByDefinition(w.Ymin, w.Ydot, w.Yscl, beforeRow, 63);
        }
        return *rowWalk;
    };
    if ((w.Xscl != 0 && !finite(w.Xscl)) || (w.Yscl != 0 && !finite(w.Yscl))) {
        return false;
    }
    if (AxesOn) {
        const int axisRow = LineMapping(0, w.Ymin, w.Ydot, 63);
        const int axisColumn = LineMapping(0, w.Xmin, w.Xdot, 127);
        for (int c = 1; axisRow > 0 && c <= 127; ++c) {
            orDot(c, axisRow);
        }
        for (int r = 1; axisColumn > 0 && r <= 63; ++r) {
            orDot(axisColumn, r);
        }
        if (w.Xscl != 0) {
            const LiteralWalk walk = columns();
            if (!walk.ended) {
                return false;
            }
            const int tickRow = TickLineOf(ToDouble(Trunc(-Extended(w.Ymin) / w.Ydot + 0.5) + 1), 63);
            for (int c = 1; c <= 127; ++c) {
                if (walk.reached.test(static_cast<std::size_t>(c))) {
                    orDot(c, tickRow);
                }
            }
        }
        if (w.Yscl != 0) {
            const LiteralWalk walk = rows();
            if (!walk.ended) {
                return false;
            }
            const int tickColumn = TickLineOf(ToDouble(Trunc(-Extended(w.Xmin) / w.Xdot + 0.5) + 1), 127);
            for (int r = 1; r <= 63; ++r) {
                if (walk.reached.test(static_cast<std::size_t>(r))) {
                    orDot(tickColumn, r);
                }
            }
        }
    }
    if (GridOn && w.Xscl != 0 && w.Yscl != 0) {
        // The row walk runs once for every column reached, the same each time; with no column, never.
        const LiteralWalk gridColumns = columns();
        if (!gridColumns.ended) {
            return false;
        }
        if (gridColumns.reached.any()) {
            const LiteralWalk gridRows = rows();
            if (!gridRows.ended) {
                return false;
            }
            for (int c = 1; c <= 127; ++c) {
                for (int r = 1; r <= 63; ++r) {
                    if (gridColumns.reached.test(static_cast<std::size_t>(c)) &&
                        gridRows.reached.test(static_cast<std::size_t>(r))) {
                        orDot(c, r);
                    }
                }
            }
        }
    }
    return true;
}

bool Unplaceable(double v, double m, double d)
{
    return !std::isfinite(v) || !std::isfinite(m) || d == 0 || d != d;
}

bool Unmappable(double x, double y)
{
    const ViewWindowRecord& w = ViewWindow;
    return Unplaceable(x, w.Xmin, w.Xdot) || Unplaceable(y, w.Ymin, w.Ydot);
}

int LineMapping(double v, double m, double d, int last)
{
    if (std::isinf(d)) {
        return -1;
    }
    const Extended index = Nearest((Extended(v) - m) / d) + 1;
    return index >= 1 && index <= last ? static_cast<int>(ToDouble(index)) : 0;
}

int PlotMapping(double v, double m, double d, int last)
{
    if (std::isinf(d)) {
        return -1;
    }
    const Extended index = Trunc((Extended(v) - m) / d + 0.5) + 1;
    return index >= 1 && index <= last ? static_cast<int>(ToDouble(index)) : 0;
}

ScreenBytes ExpectedSampledLine(const ScreenBytes& before, int x1, int y1, int x2, int y2,
                                std::uint8_t colour)
{
    ScreenBytes expected = before;
    auto mark = [&](long x, long y) {
        if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
            expected[At(static_cast<int>(x), static_cast<int>(y))] |= colour;
        }
    };
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    const double length = ToDouble(Sqrt(Extended(dx) * dx + Extended(dy) * dy));
    if (length == 0.0) {
        mark(x1, y1);
    } else {
        const long count = std::lrint(length);
        for (long i = 0; i <= count; ++i) {
            const Extended step(i);
            mark(NearestLong(Extended(x2) + (step * dx) / length),
                 NearestLong(Extended(y2) + (step * dy) / length));
        }
    }
    return expected;
}

} // namespace calcscreen::fuzz
