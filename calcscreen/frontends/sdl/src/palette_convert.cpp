// Screen bytes to window pixels.
#include <calcscreen/frontend.hpp>
#include <calcscreen/sdl/palette_convert.hpp>

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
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

// Eight window pixels of one colour.
inline void StoreEight(std::uint32_t* out, std::uint32_t colour)
{
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), four);
#else
    for (int k = 0; k < 8; ++k) {
        out[k] = colour;
    }
#endif
}

} // namespace

void ConvertIndexed(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out)
{
    constexpr std::uint64_t EveryByte = 0x0101010101010101U;
    const std::uint8_t* in = indexed.data();
    const std::size_t count = indexed.size();
    std::size_t i = 0;
    // Eight at a time. Most of a screen is runs of one value (blank panes, the black border): eight equal
    // bytes take one lookup and two wide stores; others take eight independent lookups from one load.
    for (; i + 8 <= count; i += 8) {
        std::uint64_t v = 0; // byte k of the load is in[i + k], in bits 8k..8k+7
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(&v, in + i, sizeof v);
        if (v == (v & 0xFFU) * EveryByte) {
            StoreEight(out + i, lookup[v & 0xFFU]);
            continue;
        }
        out[i + 0] = lookup[v & 0xFFU];
        out[i + 1] = lookup[(v >> 8) & 0xFFU];
        out[i + 2] = lookup[(v >> 16) & 0xFFU];
        out[i + 3] = lookup[(v >> 24) & 0xFFU];
        out[i + 4] = lookup[(v >> 32) & 0xFFU];
        out[i + 5] = lookup[(v >> 40) & 0xFFU];
        out[i + 6] = lookup[(v >> 48) & 0xFFU];
        out[i + 7] = lookup[v >> 56];
    }
    for (; i < count; ++i) {
        out[i] = lookup[in[i]];
    }
}

} // namespace calcscreen
