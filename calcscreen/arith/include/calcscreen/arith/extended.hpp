// The one type for the extended-precision arithmetic the dots depend on: a 64-bit significand, rounding to
// nearest with ties to even, and the x87's exponent range, subnormals, signed zeros and infinities.
//
// Where long double is the x87 80-bit format, Extended is long double and costs nothing. Elsewhere (or
// with CALCSCREEN_SOFT_EXTENDED) it is SoftExtended, which gives the same bits in integer arithmetic. Every
// NaN leaves through ToDouble as one quiet NaN, so a processor's NaN payloads never reach a stored double.
//
// Only the operations the library needs: + - * /, Sqrt, Trunc, Floor, Nearest (ties to even), Abs,
// comparisons, conversions from double and the integer types, ToDouble, NearestLong and FloorLong.
#pragma once

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define CALCSCREEN_X87_LONG_DOUBLE 1 // long double is the x87 format: the reference for SoftExtended
#endif
#if defined(CALCSCREEN_X87_LONG_DOUBLE) && !defined(CALCSCREEN_SOFT_EXTENDED)
#define CALCSCREEN_NATIVE_EXTENDED 1
#endif

namespace calcscreen {

namespace extended_detail {

__extension__ typedef unsigned __int128 U128;

inline constexpr int Bias = 16383;
inline constexpr std::uint16_t MaxBiased = 0x7FFF;
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

inline constexpr std::uint64_t High(U128 x) { return static_cast<std::uint64_t>(x >> 64); }
inline constexpr std::uint64_t Low(U128 x) { return static_cast<std::uint64_t>(x); }
inline constexpr U128 Join(std::uint64_t high, std::uint64_t low) { return (U128{high} << 64) | low; }

// The full 128-bit product from four 32-bit ones: for targets whose 128-bit multiply is a library call.
inline constexpr U128 MultiplyByHalves(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t Half = 0xFFFF'FFFF;
    const std::uint64_t low = (a & Half) * (b & Half);
    const std::uint64_t cross1 = (a >> 32) * (b & Half);
    const std::uint64_t cross2 = (a & Half) * (b >> 32);
    const std::uint64_t middle = (low >> 32) + (cross1 & Half) + (cross2 & Half);
    const std::uint64_t high = (a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
    return Join(high, (middle << 32) | (low & Half));
}

// The full 128-bit product: the target's own where it has a 64-bit multiply with a 128-bit result.
[[gnu::always_inline]] inline U128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__x86_64__) || defined(__aarch64__)
    return U128{a} * b;
#else
    return MultiplyByHalves(a, b);
#endif
}

// (high * 2^64 + low) / divisor and its remainder, for a divisor with its top bit set and high below it:
// two 32-bit quotient digits, each estimated by a 64-bit divide by the divisor's top half and corrected at
// most twice (Knuth's algorithm D), instead of a 128-bit divide.
struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

[[gnu::always_inline]] inline QuotientRemainder Divide(std::uint64_t high, std::uint64_t low,
                                                       std::uint64_t divisor)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const std::uint64_t top = divisor >> 32;
    const std::uint64_t bottom = divisor & (Base - 1);
    const std::uint64_t low1 = low >> 32;
    const std::uint64_t low0 = low & (Base - 1);
    std::uint64_t digit1 = high / top;
    std::uint64_t rest = high - digit1 * top;
    while (digit1 >= Base || digit1 * bottom > ((rest << 32) | low1)) {
        --digit1;
        rest += top;
        if (rest >= Base) {
            break;
        }
    }
    // The partial remainder is below the divisor: its value modulo 2^64 is exact.
    const std::uint64_t partial = ((high << 32) | low1) - digit1 * divisor;
    std::uint64_t digit0 = partial / top;
    rest = partial - digit0 * top;
    while (digit0 >= Base || digit0 * bottom > ((rest << 32) | low0)) {
        --digit0;
        rest += top;
        if (rest >= Base) {
            break;
        }
    }
    return {(digit1 << 32) | digit0, ((partial << 32) | low0) - digit0 * divisor};
}

} // namespace extended_detail

// The x87 extended format in software: a sign and 15-bit biased exponent, and a 64-bit significand with
// its leading bit explicit, laid out as the x87 keeps them.
class SoftExtended {
  public:
    constexpr SoftExtended() = default;
    SoftExtended(double value);
    SoftExtended(int value) : SoftExtended(static_cast<long long>(value)) {}
    SoftExtended(long value) : SoftExtended(static_cast<long long>(value)) {}
    SoftExtended(long long value);
    SoftExtended(unsigned value) : SoftExtended(static_cast<unsigned long long>(value)) {}
    SoftExtended(unsigned long value) : SoftExtended(static_cast<unsigned long long>(value)) {}
    SoftExtended(unsigned long long value) { *this = Whole(false, value); }

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr bool Negative() const { return (signExponent_ & extended_detail::SignBit) != 0; }
    constexpr int Biased() const { return signExponent_ & extended_detail::MaxBiased; }
    constexpr bool IsZero() const { return Biased() == 0 && significand_ == 0; }
    constexpr bool IsNaN() const
    {
        return Biased() == extended_detail::MaxBiased && significand_ != extended_detail::TopBit;
    }
    constexpr bool IsInfinite() const
    {
        return Biased() == extended_detail::MaxBiased && significand_ == extended_detail::TopBit;
    }
    // The power of two of the significand's last bit, for finite values: value = significand * 2^Exponent.
    constexpr int Exponent() const { return (Biased() == 0 ? 1 : Biased()) - extended_detail::Bias - 63; }

    static constexpr SoftExtended NaN() { return FromBits(0xFFFF, 0xC000'0000'0000'0000); }
    static constexpr SoftExtended Infinity(bool negative)
    {
        return FromBits(static_cast<std::uint16_t>((negative ? extended_detail::SignBit : 0) | 0x7FFF),
                        extended_detail::TopBit);
    }
    static constexpr SoftExtended Zero(bool negative)
    {
        return FromBits(negative ? extended_detail::SignBit : 0, 0);
    }
    // (-1)^negative * magnitude * 2^exponent, rounded to nearest with ties to even; sticky says that nonzero
    // bits lie below the magnitude's last one. The magnitude is not zero.
    [[gnu::always_inline]] static SoftExtended Round(bool negative, int exponent,
                                                     extended_detail::U128 magnitude, bool sticky);
    // Round for a magnitude already normalized: kept has its top bit set and carries the biased exponent,
    // rest holds the next 64 bits.
    [[gnu::always_inline]] static SoftExtended RoundNormalized(bool negative, int biased, std::uint64_t kept,
                                                               std::uint64_t rest, bool sticky);
    // A whole number, exactly.
    static constexpr SoftExtended Whole(bool negative, std::uint64_t magnitude);

  private:
    // Round for results outside the normal range: subnormal, zero or infinite. Out of line, except on
    // wasm32, where a call returns the result through memory and so keeps it there on every path.
#if defined(__wasm__)
    [[gnu::always_inline]]
#else
    [[gnu::cold]]
#endif
    static SoftExtended
    RoundOutsideNormal(bool negative, int biased, std::uint64_t high, std::uint64_t low, bool sticky);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

inline SoftExtended SoftExtended::Round(bool negative, int exponent, extended_detail::U128 magnitude,
                                        bool sticky)
{
    using namespace extended_detail;
    // Normalized on the two halves: a variable 128-bit shift is a library call on some targets.
    std::uint64_t high = High(magnitude);
    std::uint64_t low = Low(magnitude);
    if (high == 0) {
        high = low;
        low = 0;
        exponent -= 64;
    }
    const int zeros = std::countl_zero(high);
    high = (high << zeros) | ((low >> 1) >> (63 - zeros));
    low <<= zeros;
    // Biased exponent of the leading bit; below 1 the value is subnormal and keeps fewer bits.
    return RoundNormalized(negative, exponent - zeros + 127 + Bias, high, low, sticky);
}

inline SoftExtended SoftExtended::RoundNormalized(bool negative, int biased, std::uint64_t kept,
                                                  std::uint64_t rest, bool sticky)
{
    using namespace extended_detail;
    if (biased >= 1 && biased < MaxBiased) [[likely]] {
        // A normal result: the high word is kept, the low word decides.
        if (rest > TopBit || (rest == TopBit && (sticky || (kept & 1) != 0))) {
            if (++kept == 0) {
                kept = TopBit;
                if (++biased == MaxBiased) {
                    return Infinity(negative);
                }
            }
        }
        return FromBits(static_cast<std::uint16_t>((negative ? SignBit : 0) | biased), kept);
    }
    return RoundOutsideNormal(negative, biased, kept, rest, sticky);
}

inline SoftExtended SoftExtended::RoundOutsideNormal(bool negative, int biased, std::uint64_t high,
                                                     std::uint64_t low, bool sticky)
{
    using namespace extended_detail;
    // The kept bits lie 64 + below places above the last one of high:low.
    int below = 0;
    if (biased < 1) {
        below = 1 - biased;
        biased = 0;
    }
    if (below > 64) {
        return Zero(negative); // below half the smallest subnormal
    }
    std::uint64_t kept = 0;
    U128 rest = Join(high, low);
    U128 half = Join(TopBit, 0);
    if (below < 64) {
        kept = high >> below;
        rest = Join(high & ((std::uint64_t{1} << below) - 1), low);
        half = below == 0 ? Join(0, TopBit) : Join(std::uint64_t{1} << (below - 1), 0);
    }
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) {
        ++kept;
        if (kept == 0) {
            kept = TopBit;
            ++biased;
        } else if (biased == 0 && kept == TopBit) {
            biased = 1; // a subnormal rounded up to the smallest normal
        }
    }
    if (biased >= MaxBiased) {
        return Infinity(negative);
    }
    return FromBits(static_cast<std::uint16_t>((negative ? SignBit : 0) | biased), kept);
}

constexpr SoftExtended SoftExtended::Whole(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0) {
        return Zero(negative);
    }
    const int zeros = std::countl_zero(magnitude);
    const int biased = 63 - zeros + extended_detail::Bias;
    return FromBits(static_cast<std::uint16_t>((negative ? extended_detail::SignBit : 0) | biased),
                    magnitude << zeros);
}

inline SoftExtended::SoftExtended(double value)
{
    using namespace extended_detail;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        *this = fraction != 0 ? NaN() : Infinity(negative);
    } else if (exponent == 0) {
        *this = fraction == 0 ? Zero(negative) : Round(negative, -1074, fraction, false); // exact
    } else {
        *this = FromBits(static_cast<std::uint16_t>((negative ? SignBit : 0) | (exponent - 1023 + Bias)),
                         ((fraction | (std::uint64_t{1} << 52)) << 11));
    }
}

inline SoftExtended::SoftExtended(long long value)
{
    const bool negative = value < 0;
    const auto magnitude = static_cast<unsigned long long>(value);
    *this = Whole(negative, negative ? 0 - magnitude : magnitude);
}

namespace extended_detail {

// value = significand * 2^exponent with the significand's leading bit at bit 63 (finite, nonzero values).
struct Normalized {
    std::uint64_t significand;
    int exponent;
};

inline Normalized Normalize(SoftExtended x)
{
    const int zeros = std::countl_zero(x.Significand());
    return {x.Significand() << zeros, x.Exponent() - zeros};
}

// Sum of two finite nonzero values with |a| >= |b| in a 128-bit window: exact when the exponents are close,
// otherwise the bits of b shifted out are kept as a sticky bit, which rounds correctly because the result
// then has at least 62 bits below its 64 kept ones.
[[gnu::always_inline]] inline SoftExtended AddMagnitudes(SoftExtended a, SoftExtended b, bool subtract)
{
    const int gap = a.Exponent() - b.Exponent();
    const std::uint64_t bits = b.Significand();
    // a's significand at bits 63..126, b's shifted right by the gap, on 64-bit halves.
    const U128 high = Join(a.Significand() >> 1, a.Significand() << 63);
    U128 shifted = 0;
    bool sticky = true;
    if (gap < 64) [[likely]] {
        shifted = Join((bits >> gap) >> 1, bits << (63 - gap)); // the 63 zeros below b's bits: exact
        sticky = false;
    } else if (gap < 127) {
        const int out = gap - 63; // 1..63 bits of b shifted out
        shifted = bits >> out;
        sticky = (bits & ((std::uint64_t{1} << out) - 1)) != 0;
    }
    const int exponent = a.Exponent() - 63;
    if (!subtract) {
        return SoftExtended::Round(a.Negative(), exponent, high + shifted, sticky);
    }
    // The true difference lies between high - shifted - 1 and high - shifted when bits were shifted out.
    const U128 difference = high - shifted - (sticky ? 1 : 0);
    if (difference == 0 && !sticky) {
        return SoftExtended::Zero(false);
    }
    return SoftExtended::Round(a.Negative(), exponent, difference, sticky);
}

// Finite, nonzero and not subnormal: the common case, with the leading bit set.
inline bool IsNormal(SoftExtended x) { return static_cast<unsigned>(x.Biased() - 1) < MaxBiased - 1U; }

inline bool MagnitudeLess(SoftExtended a, SoftExtended b)
{
    return (a.SignExponent() & MaxBiased) != (b.SignExponent() & MaxBiased)
               ? (a.SignExponent() & MaxBiased) < (b.SignExponent() & MaxBiased)
               : a.Significand() < b.Significand();
}

// A key that orders all non-NaN values as their values do, with both zeros equal, compared high part
// first: the magnitude's exponent and significand above 0x8000 for positive values and zeros, and their
// complements below it for negative ones (no 128-bit arithmetic).
struct OrderKey {
    std::uint32_t high;
    std::uint64_t low;
};

inline OrderKey KeyOf(SoftExtended x)
{
    const auto biased = static_cast<std::uint32_t>(x.Biased());
    return x.Negative() && !x.IsZero() ? OrderKey{MaxBiased - biased, ~x.Significand()}
                                       : OrderKey{SignBit | biased, x.Significand()};
}

inline bool KeyLess(OrderKey a, OrderKey b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }

struct RootRemainder {
    std::uint64_t root;
    U128 remainder;
};

// Integer square root of n in [2^126, 2^128) and n - root^2: from the double estimate, one Newton step,
// then exact.
inline RootRemainder SquareRoot(U128 n)
{
    // The estimate from the high half alone (no 128-bit conversion): the Newton step and the corrections
    // below make the root exact from any estimate this close.
    const double estimate = std::sqrt(static_cast<double>(High(n)) * 0x1p64);
    std::uint64_t s =
        estimate >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
    if (High(n) < s) {
        // s >= 2^63: the quotient fits 64 bits, and the 65-bit sum is halved without overflow.
        const std::uint64_t q = Divide(High(n), Low(n), s).quotient;
        s = (s >> 1) + (q >> 1) + (s & q & 1);
    } else {
        s = static_cast<std::uint64_t>((U128{s} + n / s) >> 1);
    }
    // The corrections step the square along: (s -+ 1)^2 = s^2 -+ 2s + 1.
    U128 square = MultiplyWide(s, s);
    while (square > n) {
        square -= 2 * U128{s} - 1;
        --s;
    }
    U128 remainder = n - square;
    while (remainder > 2 * U128{s}) {
        remainder -= 2 * U128{s} + 1;
        ++s;
    }
    return {s, remainder};
}

// Making values whole is constexpr: evaluated as a constant, a shift out of range does not compile.
enum class WholeRounding { Trunc, Floor, Nearest };

// The magnitude of x made whole, for finite nonzero x below 2^63 in size (a negative exponent).
constexpr std::uint64_t WholeMagnitude(SoftExtended x, WholeRounding rounding)
{
    const int shift = -x.Exponent();
    std::uint64_t whole = 0;
    std::uint64_t fraction = x.Significand();
    std::uint64_t half = 0; // 0: the fraction is below a half whatever its bits
    if (shift < 64) {
        whole = x.Significand() >> shift;
        fraction = x.Significand() & ((std::uint64_t{1} << shift) - 1);
        half = std::uint64_t{1} << (shift - 1);
    } else if (shift == 64) {
        half = TopBit;
    }
    if (rounding == WholeRounding::Floor && x.Negative() && fraction != 0) {
        ++whole;
    } else if (rounding == WholeRounding::Nearest && half != 0 &&
               (fraction > half || (fraction == half && (whole & 1) != 0))) {
        ++whole;
    }
    return whole;
}

[[gnu::always_inline]] constexpr SoftExtended ToWhole(SoftExtended x, WholeRounding rounding)
{
    if (x.IsNaN()) {
        return SoftExtended::NaN();
    }
    if (x.IsInfinite() || x.IsZero() || x.Exponent() >= 0) {
        return x; // already whole
    }
    return SoftExtended::Whole(x.Negative(), WholeMagnitude(x, rounding));
}

// x made whole, as a long; LONG_MIN for NaN and values outside long, as the x87's integer store gives.
constexpr long ToLong(SoftExtended x, WholeRounding rounding)
{
    if (x.IsNaN() || x.IsInfinite() || x.Exponent() >= 0) {
        return LONG_MIN;
    }
    if (x.IsZero()) {
        return 0;
    }
    const std::uint64_t magnitude = WholeMagnitude(x, rounding);
    constexpr auto limit = static_cast<std::uint64_t>(LONG_MAX);
    if (x.Negative()) {
        return magnitude <= limit + 1 ? static_cast<long>(0 - magnitude) : LONG_MIN;
    }
    return magnitude <= limit ? static_cast<long>(magnitude) : LONG_MIN;
}

} // namespace extended_detail

inline SoftExtended operator-(SoftExtended x)
{
    return SoftExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() ^ extended_detail::SignBit),
                                  x.Significand());
}

[[gnu::always_inline]] inline SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    if (!extended_detail::IsNormal(a) || !extended_detail::IsNormal(b)) [[unlikely]] {
        if (a.IsNaN() || b.IsNaN()) {
            return SoftExtended::NaN();
        }
        if (a.IsInfinite()) {
            return b.IsInfinite() && a.Negative() != b.Negative() ? SoftExtended::NaN() : a;
        }
        if (b.IsInfinite()) {
            return b;
        }
        if (a.IsZero()) {
            return b.IsZero() ? SoftExtended::Zero(a.Negative() && b.Negative()) : b;
        }
        if (b.IsZero()) {
            return a;
        }
    }
    // The larger magnitude first.
    const bool subtract = a.Negative() != b.Negative();
    return extended_detail::MagnitudeLess(a, b) ? extended_detail::AddMagnitudes(b, a, subtract)
                                                : extended_detail::AddMagnitudes(a, b, subtract);
}

[[gnu::always_inline]] inline SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }

[[gnu::always_inline]] inline SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    using extended_detail::U128;
    const bool negative = a.Negative() != b.Negative();
    if (a.IsNaN() || b.IsNaN()) {
        return SoftExtended::NaN();
    }
    if (a.IsInfinite() || b.IsInfinite()) {
        return a.IsZero() || b.IsZero() ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) {
        return SoftExtended::Zero(negative);
    }
    return SoftExtended::Round(negative, a.Exponent() + b.Exponent(),
                               extended_detail::MultiplyWide(a.Significand(), b.Significand()), false);
}

[[gnu::always_inline]] inline SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    using namespace extended_detail;
    const bool negative = a.Negative() != b.Negative();
    if (a.IsNaN() || b.IsNaN() || (a.IsInfinite() && b.IsInfinite()) || (a.IsZero() && b.IsZero())) {
        return SoftExtended::NaN();
    }
    if (a.IsInfinite() || b.IsZero()) {
        return SoftExtended::Infinity(negative);
    }
    if (b.IsInfinite() || a.IsZero()) {
        return SoftExtended::Zero(negative);
    }
    const Normalized n = Normalize(a);
    const Normalized d = Normalize(b);
    // One division: the quotient n * 2^64 / d has 64 or 65 bits; the first is 1 when n >= d.
    const bool above = n.significand >= d.significand;
    const QuotientRemainder q = Divide(n.significand - (above ? d.significand : 0), 0, d.significand);
    const int biased = n.exponent - d.exponent + Bias;
    if (above) {
        // 65 bits: the last is the rounding bit, the remainder is sticky.
        return SoftExtended::RoundNormalized(negative, biased, TopBit | (q.quotient >> 1), q.quotient << 63,
                                             q.remainder != 0);
    }
    // 64 bits: twice the remainder against the divisor gives the rounding bit and the sticky one.
    const std::uint64_t shortOfHalf = d.significand - q.remainder; // 2r >= d when r >= d - r
    const bool half = q.remainder >= shortOfHalf;
    return SoftExtended::RoundNormalized(negative, biased - 1, q.quotient, half ? TopBit : 0,
                                         half ? q.remainder != shortOfHalf : q.remainder != 0);
}

inline bool operator==(SoftExtended a, SoftExtended b)
{
    using namespace extended_detail;
    return !a.IsNaN() && !b.IsNaN() && KeyOf(a).high == KeyOf(b).high && KeyOf(a).low == KeyOf(b).low;
}
inline bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
inline bool operator<(SoftExtended a, SoftExtended b)
{
    using namespace extended_detail;
    return !a.IsNaN() && !b.IsNaN() && KeyLess(KeyOf(a), KeyOf(b));
}
inline bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
inline bool operator<=(SoftExtended a, SoftExtended b)
{
    using namespace extended_detail;
    return !a.IsNaN() && !b.IsNaN() && !KeyLess(KeyOf(b), KeyOf(a));
}
inline bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

[[gnu::always_inline]] inline SoftExtended Sqrt(SoftExtended x)
{
    using namespace extended_detail;
    if (x.IsNaN() || (x.Negative() && !x.IsZero())) {
        return SoftExtended::NaN();
    }
    if (x.IsZero() || x.IsInfinite()) {
        return x;
    }
    const Normalized n = Normalize(x);
    // significand * 2^shift has 127 or 128 bits and an even exponent left over, halved by the root.
    const int shift = ((n.exponent - 63) & 1) == 0 ? 63 : 64;
    const U128 radicand =
        shift == 64 ? Join(n.significand, 0) : Join(n.significand >> 1, n.significand << 63);
    const auto [root, remainder] = SquareRoot(radicand);
    // The root lies above root + 1/2 exactly when the remainder exceeds root; it is never exactly there.
    const bool above = remainder > root;
    return SoftExtended::RoundNormalized(false, (n.exponent - shift) / 2 + 63 + Bias, root,
                                         above ? TopBit : 0, remainder != 0 && above);
}

inline SoftExtended Abs(SoftExtended x)
{
    return SoftExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() & extended_detail::MaxBiased),
                                  x.Significand());
}
constexpr SoftExtended Trunc(SoftExtended x)
{
    return extended_detail::ToWhole(x, extended_detail::WholeRounding::Trunc);
}
constexpr SoftExtended Floor(SoftExtended x)
{
    return extended_detail::ToWhole(x, extended_detail::WholeRounding::Floor);
}
constexpr SoftExtended Nearest(SoftExtended x)
{
    return extended_detail::ToWhole(x, extended_detail::WholeRounding::Nearest);
}
inline bool IsNaN(SoftExtended x) { return x.IsNaN(); }

// Rounded to nearest with ties to even, within double's range and subnormals; every NaN gives the one
// quiet NaN.
[[gnu::always_inline]] inline double ToDouble(SoftExtended x)
{
    using namespace extended_detail;
    const std::uint64_t sign = x.Negative() ? TopBit : 0;
    const int power = x.Biased() - Bias; // of the leading bit, when it is set
    if (power >= -1022 && power <= 1023 && (x.Significand() & TopBit) != 0) [[likely]] {
        // A normal double (or an overflow to infinity): 53 bits kept, the 11 below round them, and a carry
        // runs on into the exponent field.
        const std::uint64_t kept = x.Significand() >> 11;
        const std::uint64_t rest = x.Significand() & 0x7FF;
        const std::uint64_t up = (rest + 0x3FF + (kept & 1)) >> 11; // above half, or half and odd
        return std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(power + 1022) << 52) + kept + up));
    }
    if (x.IsNaN()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (x.IsInfinite()) {
        return std::bit_cast<double>(sign | 0x7FF0'0000'0000'0000);
    }
    if (x.IsZero()) {
        return std::bit_cast<double>(sign);
    }
    const Normalized n = Normalize(x);
    int leading = n.exponent + 63; // the power of two of the leading bit
    if (leading > 1023) {
        return std::bit_cast<double>(sign | 0x7FF0'0000'0000'0000);
    }
    const int shift = leading >= -1022 ? 11 : 11 + (-1022 - leading);
    if (shift > 64) {
        return std::bit_cast<double>(sign);
    }
    std::uint64_t kept = 0;
    std::uint64_t rest = n.significand;
    std::uint64_t half = TopBit;
    if (shift < 64) {
        kept = n.significand >> shift;
        rest = n.significand & ((std::uint64_t{1} << shift) - 1);
        half = std::uint64_t{1} << (shift - 1);
    }
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
    }
    if (leading < -1022) {
        return std::bit_cast<double>(sign | kept); // a carry into bit 52 makes the smallest normal
    }
    if (kept == std::uint64_t{1} << 53) {
        kept >>= 1;
        ++leading;
        if (leading > 1023) {
            return std::bit_cast<double>(sign | 0x7FF0'0000'0000'0000);
        }
    }
    const auto biased = static_cast<std::uint64_t>(leading + 1023);
    return std::bit_cast<double>(sign | (biased << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
}

// Rounded to the nearest whole number with ties to even; LONG_MIN for NaN and values outside long, as the
// x87's integer store gives.
constexpr long NearestLong(SoftExtended x)
{
    return extended_detail::ToLong(x, extended_detail::WholeRounding::Nearest);
}

// floor(x) as a whole number; callers keep below 2^52 in size, where the native way is exact.
constexpr long FloorLong(SoftExtended x)
{
    return extended_detail::ToLong(x, extended_detail::WholeRounding::Floor);
}

#if defined(CALCSCREEN_X87_LONG_DOUBLE)
// The same operations on the x87 format itself.
inline long double Sqrt(long double x) { return std::sqrt(x); }
inline long double Abs(long double x) { return std::fabs(x); }
inline long double Trunc(long double x) { return std::trunc(x); }
inline long double Floor(long double x) { return std::floor(x); }
inline long double Nearest(long double x) { return std::nearbyint(x); }
inline bool IsNaN(long double x) { return x != x; }
inline double ToDouble(long double x)
{
    return x != x ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(x);
}
inline long NearestLong(long double x) { return std::lrint(x); }
// Without switching the x87's rounding mode (slow): x's nearest double, truncated, is floor(x) or, when that
// double rounded up to a whole number, one more (for |x| below 2^52, where that double errs by under one).
inline long FloorLong(long double x)
{
    auto whole = static_cast<long>(static_cast<double>(x));
    if (static_cast<long double>(whole) > x) {
        --whole;
    }
    return whole;
}
#endif

#if defined(CALCSCREEN_NATIVE_EXTENDED)
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

} // namespace calcscreen
