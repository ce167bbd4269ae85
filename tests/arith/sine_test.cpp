// The demos' curve: its 32 points come from the extended pi and our own sine, the same bits on every
// platform. The table is the x87 result, and also what a correctly rounded sine of the same extended
// arguments gives; the software type and the native one must both reproduce it.
#include <calcscreen/arith/extended_sine.hpp>
#include "references.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calcscreen::test {
namespace {

struct CurvePoint {
    double x, y;
};

// Point i (1..32): x = ((i / 32) * 2 in single precision) * pi, y = -sin((i * 2pi) / 32).
constexpr CurvePoint Curve[32] = {
    {0x1.921fb54442d18p-3, -0x1.8f8b83c69a60bp-3}, {0x1.921fb54442d18p-2, -0x1.87de2a6aea963p-2},
    {0x1.2d97c7f3321d2p-1, -0x1.1c73b39ae68c8p-1}, {0x1.921fb54442d18p-1, -0x1.6a09e667f3bcdp-1},
    {0x1.f6a7a2955385ep-1, -0x1.a9b66290ea1a3p-1}, {0x1.2d97c7f3321d2p+0, -0x1.d906bcf328d46p-1},
    {0x1.5fdbbe9bba775p+0, -0x1.f6297cff75cbp-1},  {0x1.921fb54442d18p+0, -0x1p+0},
    {0x1.c463abeccb2bbp+0, -0x1.f6297cff75cbp-1},  {0x1.f6a7a2955385ep+0, -0x1.d906bcf328d46p-1},
    {0x1.1475cc9eedf01p+1, -0x1.a9b66290ea1a3p-1}, {0x1.2d97c7f3321d2p+1, -0x1.6a09e667f3bcdp-1},
    {0x1.46b9c347764a4p+1, -0x1.1c73b39ae68c8p-1}, {0x1.5fdbbe9bba775p+1, -0x1.87de2a6aea963p-2},
    {0x1.78fdb9effea47p+1, -0x1.8f8b83c69a60bp-3}, {0x1.921fb54442d18p+1, 0x1.d9cceba3f91f2p-65},
    {0x1.ab41b09886feap+1, 0x1.8f8b83c69a60bp-3},  {0x1.c463abeccb2bbp+1, 0x1.87de2a6aea963p-2},
    {0x1.dd85a7410f58dp+1, 0x1.1c73b39ae68c8p-1},  {0x1.f6a7a2955385ep+1, 0x1.6a09e667f3bcdp-1},
    {0x1.07e4cef4cbd98p+2, 0x1.a9b66290ea1a3p-1},  {0x1.1475cc9eedf01p+2, 0x1.d906bcf328d46p-1},
    {0x1.2106ca4910069p+2, 0x1.f6297cff75cbp-1},   {0x1.2d97c7f3321d2p+2, 0x1p+0},
    {0x1.3a28c59d5433bp+2, 0x1.f6297cff75cbp-1},   {0x1.46b9c347764a4p+2, 0x1.d906bcf328d46p-1},
    {0x1.534ac0f19860cp+2, 0x1.a9b66290ea1a3p-1},  {0x1.5fdbbe9bba775p+2, 0x1.6a09e667f3bcdp-1},
    {0x1.6c6cbc45dc8dep+2, 0x1.1c73b39ae68c8p-1},  {0x1.78fdb9effea47p+2, 0x1.87de2a6aea963p-2},
    {0x1.858eb79a20bbp+2, 0x1.8f8b83c69a60bp-3},   {0x1.921fb54442d18p+2, -0x1.d9cceba3f91f2p-64},
};

template <typename T> CurvePoint PointOf(int i)
{
    const T pi = ExtendedPi<T>();
    return {ToDouble(T((static_cast<float>(i) / 32.0F) * 2.0F) * pi),
            ToDouble(-Sine((T(i) * (2 * pi)) / 32.0F))};
}

std::uint64_t BitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(DemoCurve, PointsAreTheSameWithEitherType)
{
    for (int i = 1; i <= 32; ++i) {
        for (const CurvePoint point : {PointOf<Extended>(i), PointOf<SoftExtended>(i)}) {
            EXPECT_EQ(BitsOf(point.x), BitsOf(Curve[i - 1].x)) << "x of point " << i;
            EXPECT_EQ(BitsOf(point.y), BitsOf(Curve[i - 1].y)) << "y of point " << i;
        }
    }
}

#if defined(CALCSCREEN_X87_LONG_DOUBLE) && defined(__GLIBC__)
// The library's own sine of long double agrees with the platform's at these points. Only glibc's sinl
// reduces its argument exactly: MinGW's takes the x87's fsin, whose 66-bit pi gives other values at the
// multiples of pi (points 16 and 32), which is why the curve does not use the platform's sine.
TEST(DemoCurve, TableIsWhatTheX87Gives)
{
    const long double pi = ExtendedPi<long double>();
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(BitsOf(static_cast<double>(-std::sin((static_cast<long double>(i) * (2 * pi)) / 32.0F))),
                  BitsOf(Curve[i - 1].y))
            << "point " << i;
    }
}
#endif

#if defined(CALCSCREEN_HAVE_MPFR)
TEST(DemoCurve, TableIsTheCorrectlyRoundedSine)
{
    const SoftExtended pi = ExtendedPi<SoftExtended>();
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(BitsOf(-MpfrReference::SineToDouble((SoftExtended(i) * (2 * pi)) / 32.0F)),
                  BitsOf(Curve[i - 1].y))
            << "point " << i;
    }
}
#endif

// The sine over its whole range, against the x87 or MPFR once rounded to double: the reduction keeps
// arguments near multiples of pi/2 accurate, and beyond its range the result is NaN.
TEST(ExtendedSine, RoundsToTheSameDoubleAsAnExactSine)
{
    for (const double x : {0.0, -0.0, 1e-300, 0.5, -1.0, 1.5707963267948966, 3.141592653589793,
                           6.283185307179586, 100.0, 12345.678, -1e6, 1e9, 3.2e9}) {
        const double soft = ToDouble(Sine(SoftExtended(x)));
        EXPECT_EQ(BitsOf(ToDouble(Sine(Extended(x)))), BitsOf(soft)) << x;
#if defined(CALCSCREEN_HAVE_MPFR)
        EXPECT_EQ(BitsOf(MpfrReference::SineToDouble(SoftExtended(x))), BitsOf(soft)) << x;
#endif
    }
    EXPECT_TRUE(std::isnan(ToDouble(Sine(SoftExtended(4e9)))));
    EXPECT_TRUE(std::isnan(ToDouble(Sine(SoftExtended(std::numeric_limits<double>::infinity())))));
    EXPECT_TRUE(std::isnan(ToDouble(Sine(Extended(-std::numeric_limits<double>::infinity())))));
}

} // namespace
} // namespace calcscreen::test
