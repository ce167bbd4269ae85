// DrawLine per pixel drawn, beside a plain integer line between the same endpoints into the same memory.
#include "demo_screen.hpp"
#include "line_walk.hpp"
#include "state.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace calcscreen::bench {
namespace {

struct Segment {
    std::uint16_t x1, y1, x2, y2;
};

// The twelve lines of the frame that InitScreen draws.
constexpr Segment FrameLines[] = {
    {0, 0, 261, 0},     {0, 1, 261, 1},     {0, 66, 261, 66},   {0, 67, 261, 67},
    {0, 68, 261, 68},   {0, 133, 261, 133}, {0, 0, 0, 133},     {1, 0, 1, 133},
    {261, 0, 261, 133}, {260, 0, 260, 133}, {130, 0, 130, 133}, {131, 0, 131, 133},
};

// Corner to corner both ways, a 45-degree line and a steep one.
constexpr Segment Diagonals[] = {
    {0, 0, 319, 199}, {319, 199, 0, 0}, {319, 0, 0, 199},
    {0, 199, 319, 0}, {0, 0, 199, 199}, {100, 0, 219, 199},
};

constexpr std::uint8_t Colour = 7;

// A plain integer line (error term, one pixel a step along the longer axis) from the second endpoint.
void IntegerLine(const Segment& s)
{
    int x = s.x2, y = s.y2;
    const int dx = std::abs(s.x1 - s.x2), dy = std::abs(s.y1 - s.y2);
    const int sx = s.x1 >= s.x2 ? 1 : -1, sy = s.y1 >= s.y2 ? ScreenWidth : -ScreenWidth;
    std::uint8_t* dot = State.surface.screen.data() + y * ScreenWidth + x;
    if (dx >= dy) {
        int error = dx / 2;
        for (int i = 0; i <= dx; ++i, dot += sx) {
            *dot |= Colour;
            error -= dy;
            if (error < 0) {
                error += dx;
                dot += sy;
            }
        }
    } else {
        int error = dy / 2;
        for (int i = 0; i <= dy; ++i, dot += sy) {
            *dot |= Colour;
            error -= dx;
            if (error < 0) {
                error += dy;
                dot += sx;
            }
        }
    }
}

long IntegerPixels(std::span<const Segment> lines)
{
    long pixels = 0;
    for (const Segment& s : lines) {
        pixels += std::max(std::abs(s.x1 - s.x2), std::abs(s.y1 - s.y2)) + 1;
    }
    return pixels;
}

// The distinct pixels DrawLine sets for each line, added up.
long DrawLinePixels(std::span<const Segment> lines)
{
    long pixels = 0;
    for (const Segment& s : lines) {
        State.surface.screen.fill(0);
        DrawLine(s.x1, s.y1, s.x2, s.y2, Colour);
        for (const std::uint8_t byte : State.surface.screen) {
            pixels += byte != 0 ? 1 : 0;
        }
    }
    return pixels;
}

template <typename Draw>
void Lines(benchmark::State& state, std::span<const Segment> lines, long pixels, Draw draw)
{
    StartLibrary();
    State.surface.screen.fill(0);
    for (auto _ : state) {
        for (const Segment& s : lines) {
            draw(s);
        }
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["per_pixel"] =
        benchmark::Counter(static_cast<double>(pixels),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DrawWithLibrary(const Segment& s) { DrawLine(s.x1, s.y1, s.x2, s.y2, Colour); }

// The extended-precision walk that DrawLine keeps for off-screen endpoints, timed on the same lines.
void ExactWalk(const Segment& s)
{
    WalkLineExact(s.x1, s.y1, s.x2, s.y2, [](long x, long y) {
        if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
            State.surface.screen[static_cast<std::size_t>(y * ScreenWidth + x)] |= Colour;
        }
    });
}

void Line_Frame_DrawLine(benchmark::State& state)
{
    Lines(state, FrameLines, DrawLinePixels(FrameLines), DrawWithLibrary);
}
void Line_Frame_Integer(benchmark::State& state)
{
    Lines(state, FrameLines, IntegerPixels(FrameLines), IntegerLine);
}
void Line_Diagonals_DrawLine(benchmark::State& state)
{
    Lines(state, Diagonals, DrawLinePixels(Diagonals), DrawWithLibrary);
}
void Line_Diagonals_Integer(benchmark::State& state)
{
    Lines(state, Diagonals, IntegerPixels(Diagonals), IntegerLine);
}
void Line_Frame_ExactWalk(benchmark::State& state)
{
    Lines(state, FrameLines, DrawLinePixels(FrameLines), ExactWalk);
}
void Line_Diagonals_ExactWalk(benchmark::State& state)
{
    Lines(state, Diagonals, DrawLinePixels(Diagonals), ExactWalk);
}
BENCHMARK(Line_Frame_DrawLine);
BENCHMARK(Line_Frame_Integer);
BENCHMARK(Line_Diagonals_DrawLine);
BENCHMARK(Line_Diagonals_Integer);
BENCHMARK(Line_Frame_ExactWalk);
BENCHMARK(Line_Diagonals_ExactWalk);

} // namespace
} // namespace calcscreen::bench
