// DrawLine's fast walk for on-screen endpoints against its exact extended-precision walk: the proof that no
// sample comes near a half, and the samples of both walks for every endpoint difference.
#include "line_walk.hpp"
#include "state.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace calcscreen {
namespace {

using Samples = std::vector<std::pair<long, long>>;

// For every |dx| 0..319, |dy| 0..199 and sample i, the exact distance of i * d / length (d = |dx| or |dy|,
// length the stored double) from the nearest half, in integers: length = M * 2^-shift with M whole, so
// i * d / length = i * (d << shift) / M, whose fraction is r / M with r = i * (d << shift) mod M, kept
// exactly by adding (d << shift) mod M once a sample. The distance is |2r - M| / 2M. Adding a whole x2
// moves no value nearer a half, so this covers every on-screen line.
TEST(LineSamples, NoOnScreenSampleComesNearAHalf)
{
    double nearest = 1;
    int nearestDx = 0, nearestDy = 0;
    for (int adx = 0; adx < ScreenWidth; ++adx) {
        for (int ady = 0; ady < ScreenHeight; ++ady) {
            if (adx == 0 && ady == 0) {
                continue;
            }
            const auto [length, count] = MeasureLine(adx, ady);
            int exponent = 0;
            const double fraction = std::frexp(length, &exponent);
            const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
            const int shift = 53 - exponent; // 44..52 for lengths 1..377, so d << shift stays below 2^61
            ASSERT_EQ(std::ldexp(static_cast<double>(m), -shift), length);
            for (const int d : {adx, ady}) {
                const std::uint64_t stride = (static_cast<std::uint64_t>(d) << shift) % m;
                std::uint64_t r = 0;
                for (long i = 0; i <= count; ++i) {
                    const std::uint64_t off = 2 * r > m ? 2 * r - m : m - 2 * r;
                    const double distance = static_cast<double>(off) / (2.0 * static_cast<double>(m));
                    if (distance < nearest) {
                        nearest = distance;
                        nearestDx = adx;
                        nearestDy = ady;
                    }
                    r += stride;
                    if (r >= m) {
                        r -= m;
                    }
                }
            }
        }
    }
    EXPECT_GE(nearest, 2e-8) << "at |dx| " << nearestDx << ", |dy| " << nearestDy;
}

// Every endpoint difference with the second endpoint at the top left of where the difference lets it lie,
// and a fifth of them again at the bottom right: the same samples in the same order. (The fast walk's pixel
// offsets do not depend on where the line lies; the exact walk's only through a rounding far below the
// margin above.)
TEST(LineSamples, FastWalkMatchesExactWalkForEveryDifference)
{
    Samples expected;
    expected.reserve(400);
    for (int dx = -(ScreenWidth - 1); dx < ScreenWidth; ++dx) {
        for (int dy = -(ScreenHeight - 1); dy < ScreenHeight; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const int lowX = dx < 0 ? -dx : 0, lowY = dy < 0 ? -dy : 0;
            const int highX = ScreenWidth - 1 - (dx > 0 ? dx : 0),
                      highY = ScreenHeight - 1 - (dy > 0 ? dy : 0);
            const int placements = (dx + dy) % 5 == 0 ? 2 : 1;
            for (int p = 0; p < placements; ++p) {
                const auto x2 = static_cast<std::uint16_t>(p == 0 ? lowX : highX);
                const auto y2 = static_cast<std::uint16_t>(p == 0 ? lowY : highY);
                const auto x1 = static_cast<std::uint16_t>(x2 + dx), y1 = static_cast<std::uint16_t>(y2 + dy);
                expected.clear();
                WalkLineExact(x1, y1, x2, y2, [&](long x, long y) { expected.emplace_back(x, y); });
                std::size_t next = 0;
                bool same = true;
                WalkLineOnScreen(x1, y1, x2, y2, [&](long x, long y) {
                    same = same && next < expected.size() && expected[next] == std::pair{x, y};
                    ++next;
                });
                ASSERT_TRUE(same && next == expected.size()) << x1 << "," << y1 << " - " << x2 << "," << y2;
                ASSERT_EQ(expected.front(), (std::pair<long, long>{x2, y2}));
                ASSERT_EQ(expected.back(), (std::pair<long, long>{x1, y1}));
            }
        }
    }
}

// Off-screen endpoints take the exact walk, which drops the samples off the screen and wraps none.
TEST(OffScreenLine, EndpointsOffTheScreenTakeTheExactWalkAndAreClipped)
{
    struct Case {
        std::uint16_t x1, y1, x2, y2;
    };
    const Case cases[] = {{310, 5, 330, 5}, {330, 5, 310, 5}, {0, 150, 40, 260}, {65535, 0, 300, 10}};
    for (const Case& c : cases) {
        SetVideoMode();
        DrawLine(c.x1, c.y1, c.x2, c.y2, 1);
        std::vector<std::uint8_t> expected(ScreenSize, 0);
        long visited = 0;
        WalkLineExact(c.x1, c.y1, c.x2, c.y2, [&](long x, long y) {
            if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
                expected[static_cast<std::size_t>(y * ScreenWidth + x)] = 1;
                ++visited;
            }
        });
        EXPECT_GT(visited, 0);
        const auto screen = ScreenMemory();
        EXPECT_TRUE(std::equal(screen.begin(), screen.end(), expected.begin()))
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

} // namespace
} // namespace calcscreen
