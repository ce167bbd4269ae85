// The refresh path: the 64 000 indexed screen bytes turned into window pixels through the palette, beside
// memcpy of the same number of output bytes.
#include "demo_screen.hpp"

#include <calcscreen/display.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#ifdef CALCSCREEN_BENCH_REFRESH
#include <calcscreen/sdl/palette_convert.hpp>
#endif

namespace calcscreen::bench {
namespace {

constexpr std::size_t OutputBytes = ScreenSize * sizeof(std::uint32_t);

void Refresh_Memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> source(ScreenSize, 0xFF102030U);
    std::vector<std::uint32_t> target(ScreenSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), OutputBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes));
}
BENCHMARK(Refresh_Memcpy);

#ifdef CALCSCREEN_BENCH_REFRESH
void Convert(benchmark::State& state, std::span<const std::uint8_t> indexed)
{
    PaletteLookup lookup{};
    BuildPaletteLookup(lookup);
    std::vector<std::uint32_t> target(ScreenSize);
    for (auto _ : state) {
        ConvertIndexed(indexed, lookup, target.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes));
}

// The screen the demos end on: frame, panes, curve and text.
void Refresh_DemoScreen(benchmark::State& state)
{
    StartLibrary();
    DrawDemoScreen();
    Convert(state, ScreenMemory());
}
BENCHMARK(Refresh_DemoScreen);

// Every byte independent of its neighbours: the conversion's worst case.
void Refresh_RandomBytes(benchmark::State& state)
{
    StartLibrary();
    DrawDemoScreen(); // for the pane palette
    std::vector<std::uint8_t> noise(ScreenSize);
    std::mt19937 random(6);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    Convert(state, noise);
}
BENCHMARK(Refresh_RandomBytes);
#endif

} // namespace
} // namespace calcscreen::bench
