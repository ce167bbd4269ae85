// Pi and a sine in the extended type, built only from its exactly rounded operations, so that every
// platform gets the same bits: the demos' curve depends on them.
#pragma once

#include <calcscreen/arith/extended.hpp>

namespace calcscreen {

// Pi rounded to the 64-bit significand: a double and the 11 bits below it, added exactly.
template <typename T = Extended> T ExtendedPi() { return T(0x3.243f6a8885a30p0) + T(0x8d4p-64); }

// sin(x) to about an ulp for |x| below 2^31 quarter turns (about 3.37e9); NaN beyond, and for NaN and
// infinities. x is reduced by the nearest multiple k of pi/2, with pi/2 in four pieces: k times the first
// two is exact, and x minus the first is exact too, so that arguments near a multiple of pi keep their
// small remainder.
template <typename T> T Sine(T x)
{
    if (!(Abs(x) < T(3.3e9))) {
        return T(0) / T(0);
    }
    if (x == T(0)) {
        return x; // keeps the sign of zero
    }
    const T k = Nearest(x * T(0.6366197723675814));
    const T r = (((x - k * T(0x1.921fb544p0)) - k * T(0x42d18469p-64)) - k * T(0x113198a2e03707p-117)) -
                k * T(0x1a252049c1114cp-172);
    const T r2 = r * r;
    // Taylor series of sin and cos in nested form, up to the first term below 2^-72 for |r| <= pi/4.
    T s(1);
    for (int n = 10; n >= 1; --n) {
        s = T(1) - r2 / T(2 * n * (2 * n + 1)) * s;
    }
    T c(1);
    for (int n = 11; n >= 1; --n) {
        c = T(1) - r2 / T((2 * n - 1) * 2 * n) * c;
    }
    switch (NearestLong(k) & 3) {
    case 0:
        return r * s;
    case 1:
        return c;
    case 2:
        return -(r * s);
    default:
        return -c;
    }
}

} // namespace calcscreen
