// Screen bytes to window pixels: the plain path on every processor, and the AVX2 one where the build has it
// and the processor runs it.
#include "palette_eight.hpp"
#include <calcscreen/frontend.hpp>
#include <calcscreen/sdl/palette_convert.hpp>

#ifdef CALCSCREEN_AVX2_CONVERSION
#include "palette_convert_avx2.hpp"
#endif

namespace calcscreen {

void BuildPaletteLookup(PaletteLookup& lookup)
{
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        lookup[i] = 0xFF000000U | static_cast<std::uint32_t>(WidenComponent(colour.red)) << 16U |
                    static_cast<std::uint32_t>(WidenComponent(colour.green)) << 8U |
                    static_cast<std::uint32_t>(WidenComponent(colour.blue));
    }
}

namespace {

// Eight at a time. Most of a screen is runs of one value (blank panes, the black border), which take one
// lookup for eight bytes.
void ConvertPlain(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out)
{
    const std::uint8_t* in = indexed.data();
    const std::size_t count = indexed.size();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        ConvertEight(in + i, lookup.data(), out + i);
    }
    for (; i < count; ++i) {
        out[i] = lookup[in[i]];
    }
}

#ifdef CALCSCREEN_AVX2_CONVERSION
// The whole 32-byte blocks with AVX2, the rest as the plain path goes.
void ConvertAvx2(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out)
{
    const std::size_t done = ConvertBlocksAvx2(indexed.data(), indexed.size(), lookup.data(), out);
    ConvertPlain(indexed.subspan(done), lookup, out + done);
}
#endif

constexpr ConversionPath Paths[] = {
    {"plain", ConvertPlain},
#ifdef CALCSCREEN_AVX2_CONVERSION
    {"avx2", ConvertAvx2},
#endif
};

// How many of Paths this processor runs.
std::size_t RunnablePaths()
{
#ifdef CALCSCREEN_AVX2_CONVERSION
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2")) {
        return 1;
    }
#endif
    return std::size(Paths);
}

} // namespace

std::span<const ConversionPath> ConversionPaths()
{
    static const std::size_t runnable = RunnablePaths();
    return std::span(Paths, runnable);
}

void ConvertIndexed(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out)
{
    static const auto convert = ConversionPaths().back().convert;
    convert(indexed, lookup, out);
}

} // namespace calcscreen
