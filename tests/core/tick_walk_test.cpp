// Scale ticks and grid dots for spacings far finer than a dot: the walk crossed stretch by stretch gives the
// very dots the literal walk gives.
#include "support.hpp"

#include <calcscreen/arith/extended.hpp>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>

namespace calcscreen::test {
namespace {

using TickWalk = Library;

struct Window {
    double xmin, xmax, ymin, ymax;
};

enum class Walks { Literal, Crossed };

// The graph pane after a clear of the window with the given spacings, the tick walks stepped literally
// (limit raised) or crossed as ClearGraph crosses them.
std::vector<std::uint8_t> Cleared(const Window& w, double xscl, double yscl, bool axes, bool grid,
                                  Walks walks)
{
    AxesOn = axes;
    GridOn = grid;
    SetViewWindow(w.xmin, w.xmax, xscl, w.ymin, w.ymax, yscl, 0, 0, 0);
    if (walks == Walks::Literal) {
        ClearGraphWithWalkLimit(std::numeric_limits<std::uint64_t>::max());
    }
    std::vector<std::uint8_t> pane;
    for (int y = 2; y <= 65; ++y) {
        for (int x = 2; x <= 129; ++x) {
            pane.push_back(At(x, y));
        }
    }
    return pane;
}

// The tick indexes of one axis, stepped as the clear describes it: start at the whole multiple of the
// spacing next to the value before the first dot, map each running value with the plot mapping. Empty
// when the walk stalls or does not end within the step budget.
std::optional<std::set<int>> ReferenceWalk(double m, double d, double spacing, int last, long budget)
{
    const Extended beforeFirst = ToDouble(Extended(-1) * d + m);
    const Extended k = Trunc(beforeFirst / spacing);
    double t = ToDouble(k * spacing);
    std::set<int> indexes;
    for (long step = 0; step < budget; ++step) {
        const double index = ToDouble(Trunc((Extended(t) - m) / d + 0.5) + 1);
        const double before = t;
        t = ToDouble(Extended(t) + spacing);
        if (index > last) {
            return indexes;
        }
        if (t == before) {
            return std::nullopt; // stalled: the walk would never end
        }
        if (index >= 1) {
            indexes.insert(static_cast<int>(index));
        }
    }
    return std::nullopt;
}

// Colour 2 dots of the clear drawn from the reference walks: axis lines, ticks and grid.
std::optional<DotSet> ReferenceClear(const Window& w, double xscl, double yscl, bool axes, bool grid)
{
    const double xdot = ToDouble((Extended(w.xmax) - w.xmin) / 126);
    const double ydot = ToDouble((Extended(w.ymax) - w.ymin) / 62);
    const long budget = 100'000'000;
    const auto columns = xscl != 0 ? ReferenceWalk(w.xmin, xdot, xscl, 127, budget) : std::set<int>{};
    const auto rows = yscl != 0 ? ReferenceWalk(w.ymin, ydot, yscl, 63, budget) : std::set<int>{};
    if (!columns || !rows) {
        return std::nullopt;
    }
    DotSet dots;
    const auto plotIndex = [](Extended q) { return static_cast<long long>(ToDouble(Trunc(q + 0.5) + 1)); };
    if (axes) {
        const auto axisRow = static_cast<long long>(ToDouble(Nearest(-Extended(w.ymin) / ydot) + 1));
        const auto axisColumn = static_cast<long long>(ToDouble(Nearest(-Extended(w.xmin) / xdot) + 1));
        for (int c = 1; c <= 127 && axisRow >= 1 && axisRow <= 63; ++c) {
            dots.insert({c, static_cast<int>(axisRow)});
        }
        for (int r = 1; r <= 63 && axisColumn >= 1 && axisColumn <= 127; ++r) {
            dots.insert({static_cast<int>(axisColumn), r});
        }
        const long long a = plotIndex(-Extended(w.ymin) / ydot);
        const int tickRow = a <= 0 ? 1 : a > 63 ? 63 : a == 63 ? 62 : static_cast<int>(a + 1);
        for (const int c : *columns) {
            dots.insert({c, tickRow});
        }
        const long long b = plotIndex(-Extended(w.xmin) / xdot);
        const int tickColumn = b <= 0 ? 1 : b > 127 ? 127 : b == 127 ? 126 : static_cast<int>(b + 1);
        for (const int r : *rows) {
            dots.insert({tickColumn, r});
        }
    }
    if (grid && xscl != 0 && yscl != 0) {
        for (const int c : *columns) {
            for (const int r : *rows) {
                dots.insert({c, r});
            }
        }
    }
    return dots;
}

const Window Windows[] = {
    {1, 127, 1, 63},                   // the start-up window
    {-63, 63, -31, 31},                // one unit a dot, axes in the middle
    {-3.7, 9.1, 0.35, 2.2},            // fractional dots, the x axis below the window
    {9.1, -3.7, 2.2, 0.35},            // the same mirrored
    {63, -63, 31, -31},                // mirrored about the axes
    {1e6, 1e6 + 0.126, -2e-3, -1e-3},  // far from zero on x, tiny on y
    {-6, 120, -6, 56},                 // the start value lies between two multiples of the spacing
    {1e7, 1e7 + 126, -1e7 - 62, -1e7}, // far from zero on both axes: k beyond 32 bits
};

// Spacings as fractions of a dot, from one dot down to about a thousandth of one, and two coarser ones.
const double Fractions[] = {2.5, 1.8, 1, 0.7, 0.5, 0.25, 0.1, 1.0 / 64, 0.03, 0.01, 0.0037, 0.001};

TEST_F(TickWalk, EachAxisAloneCrossedMatchesLiteral)
{
    for (const Window& w : Windows) {
        const double xdot = (w.xmax - w.xmin) / 126, ydot = (w.ymax - w.ymin) / 62;
        for (const double f : Fractions) {
            SCOPED_TRACE(::testing::Message() << "window " << w.xmin << ".." << w.xmax << " x " << w.ymin
                                              << ".." << w.ymax << ", spacing " << f << " dot");
            for (const bool xAxis : {true, false}) {
                const double xscl = xAxis ? f * xdot : 0, yscl = xAxis ? 0 : f * ydot;
                const char* const axis = xAxis ? "x ticks" : "y ticks";
                const auto literal = Cleared(w, xscl, yscl, true, false, Walks::Literal);
                const auto reference = ReferenceClear(w, xscl, yscl, true, false);
                ASSERT_TRUE(reference.has_value());
                EXPECT_EQ(GraphDotsWith(2), *reference) << axis;
                EXPECT_EQ(Cleared(w, xscl, yscl, true, false, Walks::Crossed), literal) << axis;
            }
        }
    }
}

TEST_F(TickWalk, GridCrossedMatchesLiteral)
{
    // Pairs of fractions whose nested literal walk stays short.
    struct Pair {
        double fx, fy;
        bool axes;
    };
    const Pair pairs[] = {{1, 1, true},      {0.5, 0.1, false}, {0.1, 0.7, true},
                          {0.1, 0.1, false}, {0.005, 1, true},  {1, 0.005, true}};
    for (const Window& w : Windows) {
        const double xdot = (w.xmax - w.xmin) / 126, ydot = (w.ymax - w.ymin) / 62;
        for (const auto& [fx, fy, axes] : pairs) {
            {
                SCOPED_TRACE(::testing::Message()
                             << "window " << w.xmin << ".." << w.xmax << " x " << w.ymin << ".." << w.ymax
                             << ", spacings " << fx << ", " << fy << " dot, axes " << axes);
                const auto literal = Cleared(w, fx * xdot, fy * ydot, axes, true, Walks::Literal);
                const auto reference = ReferenceClear(w, fx * xdot, fy * ydot, axes, true);
                ASSERT_TRUE(reference.has_value());
                EXPECT_EQ(GraphDotsWith(2), *reference);
                EXPECT_EQ(Cleared(w, fx * xdot, fy * ydot, axes, true, Walks::Crossed), literal);
            }
        }
    }
}

// One axis spans less than two of its spacings, so its walk takes a step or two; the other takes millions
// of steps, or some 10^14, too many to step.
TEST_F(TickWalk, GridOfAShortWalkAndAVeryLongOne)
{
    struct Case {
        const char* name;
        Window w;
        double xscl, yscl;
        bool axes;
    };
    const Case cases[] = {
        {"rows a step, columns two million", {1, 127, -1, 1}, 1.0 / 16384, 1.5, false},
        {"columns a step, rows two million", {-1, 1, 1, 63}, 1.5, 1.0 / 32768, true},
        {"rows beyond a spacing of 10^9, columns 10^14 steps", {1, 127, -1, 1}, 1e-12, 1e9, true},
        {"columns beyond a spacing of 10^9, rows 10^14 steps", {-1, 1, 1, 63}, 1e9, 1e-12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cleared(c.w, c.xscl, c.yscl, c.axes, true, Walks::Crossed);
        const DotSet drawn = GraphDotsWith(2);
        const double fine = std::min(c.xscl, c.yscl);
        if (fine > 1e-6) {
            const auto reference = ReferenceClear(c.w, c.xscl, c.yscl, c.axes, true);
            ASSERT_TRUE(reference.has_value());
            EXPECT_EQ(drawn, *reference);
            continue;
        }
        // Too long to step even once: the fine walk reaches every index from its first one on, index 1 here.
        // The coarse one reaches only the value 0, on the middle row (column) of the window -1..1.
        DotSet grid;
        const bool fineColumns = c.xscl == fine;
        for (int column = 1; column <= 127; ++column) {
            for (int row = 1; row <= 63; ++row) {
                if (fineColumns ? row == 32 : column == 64) {
                    grid.insert({column, row});
                }
            }
        }
        for (const Dot& dot : grid) {
            EXPECT_TRUE(drawn.count(dot)) << "grid dot " << dot.first << "," << dot.second;
        }
        if (!c.axes) {
            EXPECT_EQ(drawn, grid);
        }
    }
}

TEST_F(TickWalk, SpacingOfATrillionthFillsTicksAndGrid)
{
    AxesOn = true;
    GridOn = false;
    SetViewWindow(1, 127, 1e-12, 1, 63, 1e-12, 0, 0, 0);
    DotSet ticks;
    for (int c = 1; c <= 127; ++c) {
        ticks.insert({c, 2}); // the axis row by the plot mapping is 1: ticks one row above it
    }
    for (int r = 1; r <= 63; ++r) {
        ticks.insert({2, r});
    }
    EXPECT_EQ(GraphDotsWith(2), ticks);
    GridOn = true;
    ClearGraph();
    for (int y = 2; y <= 65; ++y) {
        for (int x = 2; x <= 129; ++x) {
            ASSERT_EQ(At(x, y), x == 2 || y == 2 ? 0x80 : 0x82) << x << "," << y;
        }
    }
}

TEST_F(TickWalk, SpacingTooSmallToCountStalls)
{
    SetViewWindow(1, 127, 1e-300, 1, 63, 0, 0, 0, 0);
    EXPECT_EQ(GraphDotsWith(2), DotSet{});
    SetViewWindow(1, 127, 1e-300, 1, 63, 1, 0, 0, 0);
    DotSet yTicks;
    for (int r = 1; r <= 63; ++r) {
        yTicks.insert({2, r});
    }
    EXPECT_EQ(GraphDotsWith(2), yTicks);
    GridOn = true;
    ClearGraph();
    EXPECT_EQ(GraphDotsWith(2), yTicks); // no grid either
}

// Windows at the limit of double precision, where the spacing is one unit in the last place of the
// running values, or half of one.
TEST_F(TickWalk, WalksAtTheLimitOfPrecision)
{
    struct Case {
        const char* name;
        double xmin, xmax, xscl;
    };
    const double d30 = std::ldexp(1.0, -17), d40 = std::ldexp(1.0, -12);
    const Case cases[] = {
        // Every value the walk adds to lies below 2^30, where 2^-23 is a whole unit: no stall, every column.
        {"ends just below a power of two", std::ldexp(1.0, 30) - 127 * d30, std::ldexp(1.0, 30) - d30,
         std::ldexp(1.0, -23)},
        // Above 2^40, 2^-13 is half a unit: the running value stops changing once it reaches 2^40.
        {"stalls after crossing a power of two", std::ldexp(1.0, 40) - 0.5 + d40,
         std::ldexp(1.0, 40) + 125.5 + d40, std::ldexp(1.0, -13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window w{c.xmin, c.xmax, 1, 63};
        const auto literal = Cleared(w, c.xscl, 0, true, false, Walks::Literal);
        const auto reference = ReferenceClear(w, c.xscl, 0, true, false);
        EXPECT_EQ(GraphDotsWith(2), reference.value_or(DotSet{}));
        EXPECT_EQ(Cleared(w, c.xscl, 0, true, false, Walks::Crossed), literal);
    }
}

// Just below 2^53 a whole spacing is one unit in the last place of the running values: every column still
// gets its tick, beside the x axis.
TEST_F(TickWalk, WholeStepsJustBelowTwoToThe53TickEveryColumn)
{
    SetViewWindow(9007199254728337, 9007199254740937, 1, -1, 1, 0, 0, 0, 0);
    DotSet expected;
    for (int c = 1; c <= 127; ++c) {
        expected.insert({c, 32}); // the x axis, y = 0 on the middle row
        expected.insert({c, 33}); // its ticks
    }
    EXPECT_EQ(GraphDotsWith(2), expected);
    EXPECT_EQ(GraphDotsWith(2),
              ReferenceClear({9007199254728337, 9007199254740937, -1, 1}, 1, 0, true, false));
}

// One axis of a window about a border where the grid of doubles changes: a power of two (the walk's steps
// change there), zero (every power below a dot lies in one dot), the doubles below 2^-1021, 2^53, or the
// largest doubles; its dot size a power of two or less of the border's size, its spacing a fraction of a
// dot, from two dots down to a three-hundredth, at times half a dot within a unit (where a stretch of steps
// is crossed at once, or not).
struct Axis {
    double min, max, spacing;
};

Axis AxisAboutABorder(std::mt19937_64& random, int divisor)
{
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto whole = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    double border = 0;
    double dot = 0;
    switch (whole(0, 5)) {
    case 0: // a power of two
        border = std::ldexp(1.0, whole(-1000, 1000));
        dot = std::ldexp(border, -whole(0, 50)) * uniform(0.5, 1);
        break;
    case 1: // zero
        dot = std::ldexp(1.0, whole(-1000, 1000)) * uniform(0.5, 1);
        break;
    case 2: // the grid of 2^-1074 below 2^-1021
        border = std::ldexp(1.0, -1021);
        dot = std::ldexp(1.0, -whole(1040, 1070)) * whole(1, 9);
        break;
    case 3: // whole numbers end
        border = std::ldexp(1.0, 53);
        dot = whole(1, 300) * uniform(0.5, 1);
        break;
    case 4: // the largest doubles
        border = std::ldexp(1.0, 1023);
        dot = std::ldexp(1.0, 1023 - whole(8, 50)) * uniform(0.5, 1);
        break;
    default: { // a spacing of a whole number and a half of units above a power of two: sums that round to
               // even, at once or after the extended type's rounding
        border = std::ldexp(1.0, whole(-60, 60));
        const double unit = std::ldexp(border, -52);
        const double offsets[] = {0, 0x1p-66, 0x1p-12};
        const double spacing = unit * (whole(0, 3) + 0.5 + offsets[whole(0, 2)]);
        const double min = border - whole(0, 126) * spacing * 20;
        return Axis{min, ToDouble(Extended(min) + Extended(divisor) * spacing * 20), spacing};
    }
    }
    if (whole(0, 1) == 0) {
        border = -border;
    }
    // The border somewhere in the window, or just outside it.
    const double min = ToDouble(Extended(border) - uniform(-2, divisor + 2) * Extended(dot));
    const double max = ToDouble(Extended(min) + Extended(divisor) * dot);
    double fraction = std::exp(uniform(std::log(1.0 / 300), std::log(2.0)));
    if (whole(0, 3) == 0) {
        fraction = 0.5 * (1 + whole(-2, 2) * 0x1p-52);
    }
    const double spacing = ToDouble(Extended(max) - min) / divisor * fraction;
    // A window the other way round walks down.
    return whole(0, 3) == 0 ? Axis{max, min, -spacing} : Axis{min, max, spacing};
}

TEST_F(TickWalk, SweepAboutTheBordersOfTheGridOfDoubles)
{
    std::mt19937_64 random(20270104);
    int drawn = 0;
    for (int n = 0; n < 1500; ++n) {
        const Axis x = AxisAboutABorder(random, 126);
        const Axis y = AxisAboutABorder(random, 62);
        const Window w{x.min, x.max, y.min, y.max};
        SCOPED_TRACE(::testing::Message()
                     << std::setprecision(17) << "window " << x.min << ".." << x.max << " every " << x.spacing
                     << " x " << y.min << ".." << y.max << " every " << y.spacing);
        const auto literal = Cleared(w, x.spacing, y.spacing, true, true, Walks::Literal);
        ASSERT_EQ(Cleared(w, x.spacing, y.spacing, true, true, Walks::Crossed), literal);
        drawn += GraphDotsWith(2).empty() ? 0 : 1;
    }
    EXPECT_GT(drawn, 1000); // most windows show ticks: the sweep is not vacuous
}

} // namespace
} // namespace calcscreen::test
