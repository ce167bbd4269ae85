// Eight screen bytes into eight window pixels, the step both conversion paths take on mixed bytes. Internal
// linkage: each path's file compiles its own copy for its own instruction set, and no copy built for AVX2
// can stand in for the plain one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace calcscreen {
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

// Eight equal bytes take one lookup and two wide stores; others take eight independent lookups from one load.
inline void ConvertEight(const std::uint8_t* in, const std::uint32_t* lookup, std::uint32_t* out)
{
    constexpr std::uint64_t EveryByte = 0x0101010101010101U;
    std::uint64_t v = 0; // byte k of the load is in[k], in bits 8k..8k+7
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(&v, in, sizeof v);
    if (v == (v & 0xFFU) * EveryByte) {
        StoreEight(out, lookup[v & 0xFFU]);
        return;
    }
    out[0] = lookup[v & 0xFFU];
    out[1] = lookup[(v >> 8) & 0xFFU];
    out[2] = lookup[(v >> 16) & 0xFFU];
    out[3] = lookup[(v >> 24) & 0xFFU];
    out[4] = lookup[(v >> 32) & 0xFFU];
    out[5] = lookup[(v >> 40) & 0xFFU];
    out[6] = lookup[(v >> 48) & 0xFFU];
    out[7] = lookup[v >> 56];
}

} // namespace
} // namespace calcscreen
