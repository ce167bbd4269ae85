// The tick walk, stepped literally or across stretches of equal steps.
//
// Between two powers of two (and below 2^-1021, across zero) the doubles are one grid, and a sum t +
// spacing that stays there rounds (in the extended type, then to double) to t plus an amount that depends
// only on whether t is an even or odd multiple of the grid. So where two steps in a row are equal, every
// step is, up to the stretch's end: the walk's values there are t + n * step, and its last one is known at
// once. A walk thus costs a few mappings a power of two it crosses and a step a dot where steps are
// coarse, however many steps it takes.
#include "tick_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calcscreen {

namespace {

// Inlined: a call would pass the value through memory where the extended type is software (wasm32).
[[gnu::always_inline]] inline double Stored(Extended value) { return ToDouble(value); }

bool UsableWindow(double m, double d) { return std::isfinite(m) && std::isfinite(d) && d != 0; }

// The plot mapping of a running value, as stored.
double IndexOf(const TickWalk& walk, double t)
{
    return Stored(Trunc((Extended(t) - walk.m) / walk.d + 0.5) + 1);
}

double NextValue(const TickWalk& walk, double t) { return Stored(Extended(t) + walk.spacing); }

// Whether adding the spacing stops changing the running value at this value: the spacing is at most half the
// gap to the next double in the walk's direction (at exactly half, ties to even stop the walk at the first
// value with an even last digit).
bool StallsAt(double value, double spacing)
{
    const double towards =
        spacing > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return std::fabs(spacing) <= std::fabs(std::nextafter(value, towards) - value) / 2;
}

// Step through the walk literally, calling mark with each index in 1..last that it reaches.
template <typename Mark> void StepWalk(const TickWalk& walk, Mark mark)
{
    double t = walk.start;
    for (;;) {
        const double index = IndexOf(walk, t);
        const double next = NextValue(walk, t);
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

// Where the grid of doubles that holds t ends in the walk's direction: the power of two (or ±2^-1021 for
// the grid about zero) that a sum t + spacing must stay short of to round on that grid.
Extended StretchEnd(double t, double spacing)
{
    const double tiny = std::ldexp(1.0, -1021); // below it the doubles are one grid of 2^-1074
    if (std::fabs(t) < tiny) {
        return Extended(std::copysign(tiny, spacing));
    }
    const double low = std::copysign(std::ldexp(1.0, std::ilogb(t)), t); // |low| <= |t| < 2 |low|
    // Inward from a power of two, the end is t itself: such a step is taken one at a time.
    return (t > 0) == (spacing > 0) ? Extended(low) * 2 : Extended(low); // 2^1024 beyond the largest doubles
}

// The farthest value of the walk from t that equal steps reach within t's stretch, or t itself when the
// steps there are not equal.
double StretchCrossed(const TickWalk& walk, double t, double next)
{
    const double step = next - t; // exact: both lie on one grid
    // Steps n with every sum t + k * step + spacing (k < n) short of the stretch's end. The quotient is
    // within 2^-9 of the exact one, so its whole part leaves a margin of at least a step.
    const Extended room = (StretchEnd(t, walk.spacing) - t - walk.spacing) / step;
    if (!(room >= 2) || NextValue(walk, next) - next != step) {
        return t;
    }
    const double most = std::min(Stored(Floor(room)), 0x1p53);
    // Exact: most * step and the sum are whole multiples of the grid, well within 64 bits of it.
    return Stored(Extended(t) + Extended(most) * step);
}

// The same indexes as StepWalk. Where a step is at most half a dot, neighbouring values' indexes differ by
// at most one (the mapping's rounding is far below a dot), so a stretch of such steps reaches every index
// from its first value's to its last's: each stretch is crossed at once.
template <typename Mark> void CrossWalk(const TickWalk& walk, Mark mark)
{
    double t = walk.start;
    double index = IndexOf(walk, t);
    for (;;) {
        if (index > walk.last) {
            return;
        }
        const double next = NextValue(walk, t);
        if (next == t) {
            return;
        }
        if (index >= 1) {
            mark(static_cast<int>(index));
        }
        const double far = std::fabs(next - t) <= std::fabs(walk.d) / 2 ? StretchCrossed(walk, t, next) : t;
        if (far == t) {
            t = next;
            index = IndexOf(walk, next);
            continue;
        }
        const double farIndex = IndexOf(walk, far);
        for (double between = std::max(index + 1, 1.0); between < farIndex && between <= walk.last;
             ++between) {
            mark(static_cast<int>(between));
        }
        t = far;
        index = farIndex;
    }
}

} // namespace

TickWalk MakeTickWalk(double m, double d, double spacing, double beforeFirst, int last)
{
    TickWalk walk{m, d, spacing, 0, last, false, 0};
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
    // From the unrounded end: a window reaching the largest doubles has an end beyond them.
    walk.steps = Abs((endValue - walk.start) / spacing) + 2;
    return walk;
}

std::bitset<128> TickWalkIndexes(const TickWalk& walk, std::uint64_t literalLimit)
{
    std::bitset<128> reached;
    if (!walk.usable) {
        return reached;
    }
    const auto mark = [&](int index) { reached.set(static_cast<std::size_t>(index)); };
    if (walk.steps <= Extended(static_cast<double>(literalLimit))) {
        StepWalk(walk, mark);
    } else {
        CrossWalk(walk, mark);
    }
    return reached;
}

} // namespace calcscreen
