// Conversion of the indexed screen into window pixels through a 256-entry lookup table.
#pragma once

#include <calcscreen/display.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace calcscreen {

// 0xAARRGGBB for each palette index: opaque, components scaled from 0..63 to 0..255 as screenshots do.
using PaletteLookup = std::array<std::uint32_t, 256>;

// The lookup table of the display's current palette.
void BuildPaletteLookup(PaletteLookup& lookup);

// out[i] = lookup[indexed[i]] for every i; out holds at least indexed.size() pixels. Takes the last of
// ConversionPaths(), chosen once.
void ConvertIndexed(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out);

// One way of converting, each giving the same pixels, for the tests and the benchmark to hold side by side.
struct ConversionPath {
    const char* name;
    void (*convert)(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out);
};

// The plain path, which runs on every processor, then the faster ones this build has and this processor
// runs (AVX2 on x86-64).
std::span<const ConversionPath> ConversionPaths();

} // namespace calcscreen
