// Screen bytes to window pixels 32 at a time with AVX2. The common blocks take no lookup per byte: a run of
// one value is one lookup and four wide stores, and a block of two values blends their two colours by a mask
// of where the second lies. Blocks of more values go eight bytes at a time, as the plain path goes.
#include "palette_convert_avx2.hpp"
#include "palette_eight.hpp"

#include <immintrin.h>

namespace calcscreen {

namespace {

inline void Store(std::uint32_t* out, __m256i eight)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), eight);
}

// The colour of each of eight bytes, a or b: chooseB's low eight bytes are all ones where the byte is b.
inline __m256i Blend(__m256i a, __m256i b, __m128i chooseB)
{
    return _mm256_blendv_epi8(a, b, _mm256_cvtepi8_epi32(chooseB));
}

} // namespace

std::size_t ConvertBlocksAvx2(const std::uint8_t* in, std::size_t count, const std::uint32_t* lookup,
                              std::uint32_t* out)
{
    constexpr std::uint32_t Whole = 0xFFFF'FFFFU;
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        std::uint32_t* const to = out + i;
        const std::uint8_t a = in[i];
        const auto isA = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(a)))));
        const __m256i colourA = _mm256_set1_epi32(static_cast<int>(lookup[a]));
        if (isA == Whole) {
            Store(to, colourA);
            Store(to + 8, colourA);
            Store(to + 16, colourA);
            Store(to + 24, colourA);
            continue;
        }
        const std::uint8_t b = in[i + static_cast<std::size_t>(__builtin_ctz(~isA))];
        const __m256i whereB = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(static_cast<char>(b)));
        if ((isA | static_cast<std::uint32_t>(_mm256_movemask_epi8(whereB))) == Whole) {
            const __m256i colourB = _mm256_set1_epi32(static_cast<int>(lookup[b]));
            const __m128i low = _mm256_castsi256_si128(whereB);
            const __m128i high = _mm256_extracti128_si256(whereB, 1);
            Store(to, Blend(colourA, colourB, low));
            Store(to + 8, Blend(colourA, colourB, _mm_srli_si128(low, 8)));
            Store(to + 16, Blend(colourA, colourB, high));
            Store(to + 24, Blend(colourA, colourB, _mm_srli_si128(high, 8)));
            continue;
        }
        for (std::size_t k = 0; k < 32; k += 8) {
            ConvertEight(in + i + k, lookup, to + k);
        }
    }
    return i;
}

} // namespace calcscreen
