// The walk of scale ticks and grid dots along one axis: from a whole multiple of the spacing just before
// the first dot, the running value t goes up by the spacing (t = t + spacing, rounded to double), and each
// value's graph index by the plot mapping is reached, until an index passes the last one.
#pragma once

#include <calcscreen/arith/extended.hpp>

#include <bitset>
#include <cstdint>

namespace calcscreen {

// One axis of a walk: window minimum m, dot size d, spacing, first running value, last valid index. A walk
// whose spacing has the wrong sign, or stops changing the running value, would never end: it is not usable.
struct TickWalk {
    double m = 0;
    double d = 0;
    double spacing = 0;
    double start = 0;
    int last = 0;
    bool usable = false;
    Extended steps = 0; // about how many steps the walk takes
};

TickWalk MakeTickWalk(double m, double d, double spacing, double beforeFirst, int last);

// The indexes in 1..last the walk reaches. A walk of at most literalLimit steps is stepped one step at a
// time (for the tests, which compare both ways); any other crosses each stretch of equal steps within a dot
// in a few mappings, so that its cost follows the dots it reaches, not its steps: the same indexes.
std::bitset<128> TickWalkIndexes(const TickWalk& walk, std::uint64_t literalLimit);

} // namespace calcscreen
