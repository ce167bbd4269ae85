// The hard cases and the random source.
#include "inputs.hpp"

#include <bit>
#include <cstdlib>
#include <string>

namespace calcscreen::test {

namespace {

// Builds the operands that the comparisons with a reference run on. HardValues and HardDoubles
// return fixed lists, while RandomValues draws from one seeded engine, so a seed and an order of
// calls determine the whole sequence. Values are mostly assembled as sign, biased exponent and
// significand through Make, and Ulps steps from a chosen point to its close neighbours. An added
// or reordered draw changes the inputs that follow it.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr int Bias = 16383;

// The parts are packed as given, so callers must keep them consistent: biased within 0 to 0x7FFF,
// and Top set in the significand of a normal number but clear in a subnormal.
SoftExtended Make(bool negative, int biased, std::uint64_t significand)
{
    return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand);
}

// A finite value moved n steps away from zero (towards it for negative n), one representable value a step.
SoftExtended Ulps(SoftExtended x, long n)
{
    const bool negative = x.Negative();
    int biased = x.Biased();
    std::uint64_t significand = x.Significand();
    for (; n > 0; --n) {
        // All ones plus one wraps to 0, which means the next power of two: Top with the exponent
        // one higher.
        if (++significand == 0) {
            significand = Top;
            ++biased;
        } else if (biased == 0 && significand == Top) {
            // A subnormal that grows to Top has become the smallest normal. Exponents 0 and 1
            // share a scale, so only the encoding changes.
            biased = 1;
        }
    }
    // The loop ends at zero and drops the remaining steps, so a value never crosses to the other
    // sign.
    for (; n < 0 && significand != 0; ++n) {
        // Below a power of two come all ones at the next lower exponent: one step down from 1 is
        // (0x3FFE, all ones), or 1 - 2^-64.
        if (significand == Top && biased > 1) {
            significand = ~std::uint64_t{0};
            --biased;
        } else {
            --significand;
            if (biased == 1 && significand < Top) {
                biased = 0;
            }
        }
    }
    return Make(negative, biased, significand);
}

} // namespace

std::size_t RandomCount(std::size_t fallback)
{
    const char* text = std::getenv("CALCSCREEN_EXTENDED_CASES");
    // An empty variable counts as unset. Any other text must begin with a number written in
    // digits, since stoull throws when it finds none.
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return static_cast<std::size_t>(std::stoull(text));
}

std::vector<SoftExtended> HardValues()
{
    std::vector<SoftExtended> values = {
        SoftExtended::Zero(false),
        SoftExtended::Zero(true),
        SoftExtended::Infinity(false),
        SoftExtended::Infinity(true),
        SoftExtended::NaN(),
        Make(false, 0x7FFE, ~std::uint64_t{0}), // the largest finite value
        Make(false, 1, Top),                    // the smallest normal
        Make(false, 0, Top - 1),                // the largest subnormal
        Make(false, 0, 1),                      // the smallest subnormal
        Make(true, 0, 3),
        Make(false, 0, Top >> 1),
        SoftExtended(0.5),
        SoftExtended(-0.5),
        SoftExtended(1.5),
        SoftExtended(2.5),
        SoftExtended(-2.5),
        SoftExtended(3.5),
        SoftExtended(4503599627370496.5),
        SoftExtended(0x1p63),
        SoftExtended(-0x1p63),
        SoftExtended(0x1p64),
        SoftExtended(0x1p-1074),
        SoftExtended(0x1p-1022),
        SoftExtended(0x1.fffffffffffffp1023),
    };
    // Significands that carry, tie or sit one off a tie, at 1 and at gaps of 62..67 bits below it.
    for (const std::uint64_t significand : {Top, Top | 1, ~std::uint64_t{0}, Top | (Top >> 1), Top | 3}) {
        // Both signs are added at each gap, so pairing the list with itself gives sums and
        // differences with the larger operand on either side.
        for (const int gap : {0, 1, 62, 63, 64, 65, 66, 67}) {
            values.push_back(Make(false, Bias - gap, significand));
            values.push_back(Make(true, Bias - gap, significand));
        }
    }
    // A few ulps from a half and from a whole number.
    for (const double whole : {0.0, 1.0, 2.0, 3.0, 1e6, 0x1p62}) {
        for (const double offset : {0.5, 1.0}) {
            // The sum is made in the extended type because 2^62 + 0.5 needs all 64 significand
            // bits, more than a double has.
            const SoftExtended centre = SoftExtended(whole) + SoftExtended(offset);
            for (const long n : {-2L, -1L, 1L, 2L}) {
                values.push_back(Ulps(centre, n));
                values.push_back(-Ulps(centre, n));
            }
        }
    }
    return values;
}

std::vector<double> HardDoubles()
{
    return {0.0,
            -0.0,
            0x1p-1074,
            -0x1p-1074,
            0x1.ffffffffffffep-1023,
            0x1p-1022,
            0x1.fffffffffffffp1023,
            -0x1.fffffffffffffp1023,
            0.5,
            -2.5,
            1e300,
            1e-300,
            std::bit_cast<double>(0x7FF8'0000'0000'0001ULL),
            std::bit_cast<double>(0xFFF4'0000'0000'0000ULL),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity()};
}

SoftExtended RandomValues::Any()
{
    const std::uint64_t kind = Below(16);
    const bool negative = (Bits() & 1) != 0;
    std::uint64_t significand = Bits();
    if (kind == 0) {
        return SoftExtended(AnyDouble());
    }
    if (kind == 1) {
        // One time in four a lone leading bit; otherwise a run of ones from the top, where a shift
        // of 60 leaves the upper four bits set.
        significand = Below(4) == 0 ? Top : ~std::uint64_t{0} << Below(64); // few bits, or many ones
        significand |= Top;
    }
    int biased = 0;
    // Half of the draws take the default, exponents from -70 to 69 around 1. Each of the other
    // cases gets one eighth.
    switch (Below(8)) {
    case 0:
        biased = static_cast<int>(Below(0x7FFF));
        break; // anywhere, subnormals included
    case 1:
        biased = static_cast<int>(Below(70));
        break; // at and near the subnormals
    case 2:
        biased = 0x7FFE - static_cast<int>(Below(70));
        break; // near overflow
    case 3:
        biased = Below(200) == 0 ? 0x7FFF : Bias;
        break; // infinities and NaNs now and then
    default:
        biased = Bias - 70 + static_cast<int>(Below(140));
        break; // ordinary sizes
    }
    // The random significand is dropped here, so exponent 0x7FFF appears only as an infinity or as
    // the one NaN.
    if (biased == 0x7FFF) {
        return Below(2) == 0 ? SoftExtended::Infinity(negative) : SoftExtended::NaN();
    }
    // Makes the leading bit agree with the exponent. A nonzero exponent without Top is an encoding
    // the x87 rejects as an invalid operand.
    significand = biased == 0 ? significand & (Top - 1) : significand | Top;
    return Make(negative, biased, significand);
}

SoftExtended RandomValues::Near(SoftExtended a)
{
    const bool negative = (Bits() & 1) != 0;
    // Zeros, subnormals, infinities and NaN have no normal exponent to stay near, so the partner
    // is drawn freely.
    if (!(a.Biased() > 0 && a.Biased() < 0x7FFF)) {
        return Any();
    }
    const int biased = a.Biased() - 70 + static_cast<int>(Below(141));
    if (biased <= 0 || biased >= 0x7FFF) {
        return Any();
    }
    std::uint64_t significand = Bits() | Top;
    if (Below(4) == 0) {
        // The offset is -2 to 2 and may wrap: all ones plus 1 becomes 0, and setting Top below
        // turns that into a valid significand again.
        significand = a.Significand() + Below(5) - 2; // nearly the same: cancellation
        significand |= Top;
    } else if (Below(4) == 0) {
        significand = Top | (Below(2) == 0 ? 0 : 1); // a power of two: ties with the gap
    }
    return Make(negative, biased, significand);
}

double RandomValues::AnyDouble()
{
    switch (Below(8)) {
    case 0:
        // The mask clears the exponent field and keeps the sign and mantissa, so zeros can come up
        // as well as subnormals.
        return std::bit_cast<double>(Bits() & 0x800F'FFFF'FFFF'FFFF); // subnormal
    case 1:
        // Gives -500 to 500 in steps of one half. The cast to int comes before the subtraction,
        // which would wrap in unsigned arithmetic.
        return static_cast<double>(static_cast<int>(Below(2001)) - 1000) / 2; // halves
    default:
        return std::bit_cast<double>(Bits());
    }
}

// Exponents run from -1082 to -1019, around double's smallest subnormal 2^-1074 and smallest
// normal 2^-1022, or from 1020 to 1025, across the overflow at 2^1024.
SoftExtended RandomValues::NearDoubleRange()
{
    const bool negative = (Bits() & 1) != 0;
    // Biased exponents of double's subnormals and smallest normals, and of its largest values.
    const int biased = Below(2) == 0 ? Bias - 1022 - 60 + static_cast<int>(Below(64))
                                     : Bias + 1020 + static_cast<int>(Below(6));
    std::uint64_t significand = Bits() | Top;
    if (Below(3) == 0) {
        // The low 11 bits are those a normal double drops; 0x400 is exactly half of its last
        // place, and 0x3FF and 0x401 sit just beside the tie.
        significand =
            (significand & ~std::uint64_t{0x7FF}) | (Below(2) == 0 ? 0x400 : 0x3FF + Below(3)); // ties
    }
    return Make(negative, biased, significand);
}

SoftExtended RandomValues::NearWhole()
{
    const double whole =
        static_cast<double>(static_cast<long long>(Bits() >> Below(64))) * (Below(2) == 0 ? 1.0 : -1.0);
    SoftExtended centre = SoftExtended(whole) + (Below(2) == 0 ? SoftExtended(0.5) : SoftExtended(0));
    // From zero, Ulps could reach only zero and the first three subnormals; 0.5 gives neighbours
    // on both sides of a tie.
    if (centre.IsZero()) {
        centre = SoftExtended(0.5);
    }
    return Ulps(centre, static_cast<long>(Below(7)) - 3);
}

} // namespace calcscreen::test
