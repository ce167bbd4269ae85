// The refresh path: the 64 000 indexed screen bytes turned into window pixels through the palette, by the
// path the window takes and by each path on its own, beside memcpy of the same number of output bytes.
#include "demo_screen.hpp"

#include <calcscreen/display.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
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
using ConvertFunction = decltype(ConversionPath::convert);

void Convert(benchmark::State& state, std::span<const std::uint8_t> indexed, ConvertFunction convert)
{
    PaletteLookup lookup{};
    BuildPaletteLookup(lookup);
    std::vector<std::uint32_t> target(ScreenSize);
    for (auto _ : state) {
        convert(indexed, lookup, target.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * OutputBytes));
}

// The screen the demos end on: frame, panes, curve and text.
void ConvertDemoScreen(benchmark::State& state, ConvertFunction convert)
{
    StartLibrary();
    DrawDemoScreen();
    Convert(state, ScreenMemory(), convert);
}

// Every byte independent of its neighbours: the conversion's worst case.
void ConvertRandomBytes(benchmark::State& state, ConvertFunction convert)
{
    StartLibrary();
    DrawDemoScreen(); // for the pane palette
    std::vector<std::uint8_t> noise(ScreenSize);
    std::mt19937 random(6);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    Convert(state, noise, convert);
}

// The path the window takes on this processor.
void Refresh_DemoScreen(benchmark::State& state) { ConvertDemoScreen(state, ConvertIndexed); }
BENCHMARK(Refresh_DemoScreen);
void Refresh_RandomBytes(benchmark::State& state) { ConvertRandomBytes(state, ConvertIndexed); }
BENCHMARK(Refresh_RandomBytes);

// Each path this processor runs, by name: Refresh_DemoScreen_plain, Refresh_DemoScreen_avx2, ...
const bool PathsRegistered = [] {
    for (const ConversionPath& path : ConversionPaths()) {
        const ConvertFunction convert = path.convert;
        benchmark::RegisterBenchmark(
            (std::string("Refresh_DemoScreen_") + path.name).c_str(),
            [convert](benchmark::State& state) { ConvertDemoScreen(state, convert); });
        benchmark::RegisterBenchmark(
            (std::string("Refresh_RandomBytes_") + path.name).c_str(),
            [convert](benchmark::State& state) { ConvertRandomBytes(state, convert); });
    }
    return true;
}();
#endif

} // namespace
} // namespace calcscreen::bench
