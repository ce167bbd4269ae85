// DrawLine: the sampled pixel sets, which depend on the order of the endpoints.
#include <calcscreen/arith/extended.hpp>
#include "support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace calcscreen::test {
namespace {

using Line = Library;

DotSet Drawn(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2)
{
    SetVideoMode();
    const auto before = Snapshot();
    DrawLine(x1, y1, x2, y2, 1);
    return Changed(before, Snapshot());
}

TEST_F(Line, SampleSets)
{
    struct Case {
        std::uint16_t x1, y1, x2, y2;
        DotSet pixels;
    };
    DotSet row0;
    for (int x = 0; x <= 261; ++x) {
        row0.insert({x, 0});
    }
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {0, 0, 261, 0, row0},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 1, 2, {{1, 2}, {1, 1}, {0, 0}}},
        {1, 2, 0, 0, {{0, 0}, {0, 1}, {1, 2}}},
        {0, 0, 2, 1, {{2, 1}, {1, 1}, {0, 0}}},
        {2, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}}},
        {10, 3, 13, 4, {{13, 4}, {12, 4}, {11, 3}, {10, 3}}},
        {0, 0, 4, 1, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {319, 199, 319, 199, {{319, 199}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn(c.x1, c.y1, c.x2, c.y2), c.pixels)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(Line, OrsItsColourIntoWhatLiesBeneath)
{
    OrPixel(7, 7, 0x82);
    DrawLine(5, 5, 9, 9, 4);
    EXPECT_EQ(At(7, 7), 0x86);
    EXPECT_EQ(At(6, 6), 4);
    const auto before = Snapshot();
    DrawLine(0, 0, 300, 150, 0);
    EXPECT_EQ(Snapshot(), before);
}

// For lines across the whole screen: both endpoints drawn, no gaps, no pixel off the line.
TEST_F(Line, LinesAreUnbrokenAndHitBothEnds)
{
    std::srand(7);
    for (int n = 0; n < 300; ++n) {
        const auto x1 = static_cast<std::uint16_t>(std::rand() % 320),
                   y1 = static_cast<std::uint16_t>(std::rand() % 200);
        const auto x2 = static_cast<std::uint16_t>(std::rand() % 320),
                   y2 = static_cast<std::uint16_t>(std::rand() % 200);
        const DotSet pixels = Drawn(x1, y1, x2, y2);
        ASSERT_TRUE(pixels.count({x1, y1}) && pixels.count({x2, y2}))
            << x1 << "," << y1 << " " << x2 << "," << y2;
        const int span = std::max(std::abs(x1 - x2), std::abs(y1 - y2));
        ASSERT_GE(static_cast<int>(pixels.size()), span + 1);
        // 8-connected: every pixel is reached from the second endpoint through neighbouring pixels.
        DotSet reached{{x2, y2}};
        std::vector<Dot> todo{{x2, y2}};
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int ddx = -1; ddx <= 1; ++ddx) {
                for (int ddy = -1; ddy <= 1; ++ddy) {
                    if (pixels.count({x + ddx, y + ddy}) && reached.insert({x + ddx, y + ddy}).second) {
                        todo.push_back({x + ddx, y + ddy});
                    }
                }
            }
        }
        ASSERT_EQ(reached, pixels) << "gap in " << x1 << "," << y1 << " " << x2 << "," << y2;
        if (span == 0) {
            continue;
        }
        for (const auto& [x, y] : pixels) {
            // No pixel lies more than half a pixel (plus rounding) off the exact line.
            const double cross = std::abs(static_cast<double>((x - x2) * (y1 - y2) - (y - y2) * (x1 - x2)));
            ASSERT_LE(cross / std::hypot(x1 - x2, y1 - y2), 0.75);
        }
    }
}

// The samples of a line, straight from their definition: count + 1 samples along the stored length, each
// computed afresh from its number in extended precision and rounded to the nearest pixel.
DotSet Samples(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2)
{
    const auto onScreen = [](long x, long y) { return x >= 0 && x < 320 && y >= 0 && y < 200; };
    DotSet pixels;
    const double dx = static_cast<double>(x1) - x2, dy = static_cast<double>(y1) - y2;
    const double length = ToDouble(Sqrt(Extended(dx) * dx + Extended(dy) * dy));
    if (length == 0) {
        if (onScreen(x1, y1)) {
            pixels.insert({x1, y1});
        }
        return pixels;
    }
    const long count = std::lrint(length);
    for (long i = 0; i <= count; ++i) {
        const long x = NearestLong(x2 + (Extended(i) * dx) / length);
        const long y = NearestLong(y2 + (Extended(i) * dy) / length);
        if (onScreen(x, y)) {
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return pixels;
}

TEST_F(Line, EveryShortLineFromAPointInBothOrders)
{
    // The pixels set inside the box around the point, which is blanked again afterwards.
    const auto inBox = [](std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
        DrawLine(x1, y1, x2, y2, 1);
        DotSet pixels;
        for (int y = 100 - 24; y <= 100 + 24; ++y) {
            for (int x = 100 - 24; x <= 100 + 24; ++x) {
                if (std::exchange(ScreenByte(x, y), std::uint8_t{0}) != 0) {
                    pixels.insert({x, y});
                }
            }
        }
        return pixels;
    };
    for (int x = 100 - 24; x <= 100 + 24; ++x) {
        for (int y = 100 - 24; y <= 100 + 24; ++y) {
            const auto px = static_cast<std::uint16_t>(x), py = static_cast<std::uint16_t>(y);
            ASSERT_EQ(inBox(100, 100, px, py), Samples(100, 100, px, py)) << "to " << x << "," << y;
            ASSERT_EQ(inBox(px, py, 100, 100), Samples(px, py, 100, 100)) << "from " << x << "," << y;
        }
    }
    EXPECT_EQ(Snapshot(), std::vector<std::uint8_t>(ScreenSize, 0)); // nothing outside the box
}

TEST_F(Line, LongLinesAcrossTheScreenAndBeyondIt)
{
    std::srand(11);
    for (int n = 0; n < 400; ++n) {
        const auto x1 = static_cast<std::uint16_t>(std::rand() % 320),
                   y1 = static_cast<std::uint16_t>(std::rand() % 200);
        const auto x2 = static_cast<std::uint16_t>(std::rand() % 320),
                   y2 = static_cast<std::uint16_t>(std::rand() % 200);
        ASSERT_EQ(Drawn(x1, y1, x2, y2), Samples(x1, y1, x2, y2))
            << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    // Endpoints off the screen draw only the samples that fall on it; nothing lands elsewhere.
    struct Case {
        std::uint16_t x1, y1, x2, y2;
    };
    for (const Case c : {Case{0, 0, 400, 250}, Case{65535, 65535, 10, 10}, Case{330, 5, 300, 5},
                         Case{5, 300, 5, 150}, Case{65535, 0, 0, 65535}, Case{400, 400, 400, 400}}) {
        EXPECT_EQ(Drawn(c.x1, c.y1, c.x2, c.y2), Samples(c.x1, c.y1, c.x2, c.y2))
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// An endpoint one past the right or bottom edge: the samples on the screen are drawn and nothing else. A
// pixel at x = 320 would land at the start of the next row; one at y = 200 past the screen memory.
TEST_F(Line, EndpointOnePastTheEdgeDrawsOnlyOnTheScreen)
{
    struct Case {
        std::uint16_t x1, y1, x2, y2;
    };
    const Case cases[] = {
        {320, 5, 300, 5},     {300, 5, 320, 5},     {320, 5, 320, 5},     {320, 0, 319, 0},
        {5, 200, 5, 150},     {5, 150, 5, 200},     {5, 200, 5, 200},     {319, 199, 320, 199},
        {320, 199, 320, 199}, {320, 200, 0, 0},     {0, 0, 320, 200},     {319, 200, 319, 190},
        {320, 10, 310, 20},   {100, 200, 120, 199}, {320, 200, 320, 200}, {0, 199, 320, 199},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn(c.x1, c.y1, c.x2, c.y2), Samples(c.x1, c.y1, c.x2, c.y2))
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

} // namespace
} // namespace calcscreen::test
