// The sample walks of DrawLine: the exact one, and a fast one for lines whose endpoints lie on the screen.
//
// Every sample is x2 + (i * dx) / length (and the same for y), rounded to the nearest pixel. For endpoints
// on the screen no such value, worked out exactly, lies nearer than 2.3e-8 to a half (the line tests go
// through every endpoint difference to show it), so any way of computing it that errs by less than that
// rounds to the same pixel as the exact value, and as the extended-precision walk.
#pragma once

#include <calcscreen/arith/extended.hpp>

#include <calcscreen/display.hpp>

#include <cmath>
#include <cstdint>

namespace calcscreen {

// The stored 8-byte length of a line and its sample count, as the exact walk takes them.
struct LineLength {
    double length;
    long count;
};

inline LineLength MeasureLine(double dx, double dy)
{
    const double length = ToDouble(Sqrt(Extended(dx) * dx + Extended(dy) * dy));
    // Rounded to nearest with ties to even (the default rounding mode).
    return {length, length == 0.0 ? 0 : std::lrint(length)};
}

inline bool OnScreen(std::uint16_t x, std::uint16_t y) { return x < ScreenWidth && y < ScreenHeight; }

// Every sample of a line of non-zero length, each computed afresh in extended precision: visit(px, py).
template <typename Visit>
void WalkLineExact(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, Visit visit)
{
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    const auto [length, count] = MeasureLine(dx, dy);
    for (long i = 0; i <= count; ++i) {
        const Extended step(i);
        visit(NearestLong(Extended(x2) + (step * dx) / length),
              NearestLong(Extended(y2) + (step * dy) / length));
    }
}

// The same samples for both endpoints on the screen, in 64-bit fixed point with 52 fraction bits. The
// per-sample step dx / length is rounded by the division and truncated to the fixed point, an error below
// 2^-51 per step, so after at most 377 steps the position errs by less than 2e-13, far below 2.3e-8. The
// running position is an exact integer sum, so the pixel of sample i is x2 + ((i * step + half) >> 52).
// No sample lies outside the endpoints' bounding box, so all of them are on the screen.
template <typename Visit>
void WalkLineOnScreen(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, Visit visit)
{
    constexpr int FractionBits = 52;
    constexpr double Scale = 4503599627370496.0; // 2^52
    constexpr std::int64_t Half = std::int64_t{1} << (FractionBits - 1);
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    const auto [length, count] = MeasureLine(dx, dy);
    const auto stepX = static_cast<std::int64_t>(dx / length * Scale);
    const auto stepY = static_cast<std::int64_t>(dy / length * Scale);
    std::int64_t px = (std::int64_t{x2} << FractionBits) + Half;
    std::int64_t py = (std::int64_t{y2} << FractionBits) + Half;
    for (long i = 0; i <= count; ++i) {
        visit(static_cast<long>(px >> FractionBits), static_cast<long>(py >> FractionBits));
        px += stepX;
        py += stepY;
    }
}

} // namespace calcscreen
