// The software type on cases whose results are written out here, so that they are checked on every
// platform, with or without a reference: ties, exponent gaps around 64 and 65, subnormals, overflow,
// signed zeros, NaN, and the conversions' own ties.
#include "references.hpp"
#include <calcscreen/arith/extended.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <random>

namespace calcscreen::test {
namespace {

// Checks the software type against results written out as exact bits, so no reference is needed.
// The tables pair a description with operands and an expected value, and a loop under each table
// compares them and names the row that differs. Separate tests cover the 128-bit product built
// from halves, whole-number rounding evaluated at compile time, conversions to double and long,
// comparisons, and the NaN that reaches a stored double. Top is the leading significand bit, which
// this format stores explicitly, so a normal number must have it set.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// The first argument holds the sign in bit 15 and the exponent, biased by 0x3FFF, below it. A
// normal value is significand * 2^(exponent - 0x3FFF - 63), so (0x3FFF, Top) is 1 and (0x3FFF -
// 64, Top) is 2^-64. Exponent 0 holds zero and the subnormals, on the same scale as exponent 1.
SoftExtended Bits(std::uint16_t signExponent, std::uint64_t significand)
{
    return SoftExtended::FromBits(signExponent, significand);
}

TEST(SoftExtendedValues, OperationsTable)
{
    struct Case {
        const char* what;
        Operation operation;
        // Rows for operations with one operand leave b as {}; SoftApply is still handed it.
        SoftExtended a, b, expected;
    };
    const SoftExtended one = Bits(0x3FFF, Top);
    const SoftExtended oneUp = Bits(0x3FFF, Top | 1); // 1 + 2^-63, odd
    // The last place of 1 is 2^-63, so adding 2^-64 is a tie: 1 has an even significand and stays,
    // while 1 + 2^-63 is odd and goes up to Top | 2. Just below 1 the last place halves to 2^-64,
    // which makes subtracting 2^-65 the tie there. The same rule holds among the subnormals, where
    // 3 units / 2 is 1.5 units and goes to 2. At the top of the range, half a last place added to
    // the largest value is also a tie, and rounding to even carries it to infinity.
    const Case cases[] = {
        {"1 + 2^-64: a tie, kept even", Operation::Add, one, Bits(0x3FFF - 64, Top), one},
        {"(1 + 2^-63) + 2^-64: a tie, rounded up to even", Operation::Add, oneUp, Bits(0x3FFF - 64, Top),
         Bits(0x3FFF, Top | 2)},
        {"(1 + 2^-63) + just over 2^-64", Operation::Add, oneUp, Bits(0x3FFF - 64, Top | 1),
         Bits(0x3FFF, Top | 2)},
        {"odd - 2^-65 (gap 65): stays", Operation::Subtract, oneUp, Bits(0x3FFF - 65, Top), oneUp},
        {"odd - just over 2^-65 * 2 (gap 64)", Operation::Subtract, oneUp, Bits(0x3FFF - 64, Top | 1), one},
        {"odd + 2^-65 * (2 - 2^-63) (gap 65): below the half", Operation::Add, oneUp,
         Bits(0x3FFF - 65, ~std::uint64_t{0}), oneUp},
        {"1 - 2^-65: a tie below 1, kept at 1", Operation::Subtract, one, Bits(0x3FFF - 65, Top), one},
        {"1 - 2^-65 - a little: one below 1", Operation::Subtract, one, Bits(0x3FFF - 65, Top | 1),
         Bits(0x3FFE, ~std::uint64_t{0})},
        {"x - x is +0", Operation::Subtract, oneUp, oneUp, SoftExtended::Zero(false)},
        {"-0 + -0 is -0", Operation::Add, SoftExtended::Zero(true), SoftExtended::Zero(true),
         SoftExtended::Zero(true)},
        {"1 / 3", Operation::Divide, SoftExtended(1), SoftExtended(3), Bits(0x3FFD, 0xAAAA'AAAA'AAAA'AAAB)},
        // Quotients whose two 32-bit digits are each estimated two too high.
        {"a 65-bit quotient, both digits corrected twice", Operation::Divide,
         Bits(0x3FFF, 0xF368'054C'4FB9'F0A3), Bits(0x3FFF, 0x808D'F1A2'E40C'3EE5),
         Bits(0x3FFF, 0xF25B'433F'FB55'C08D)},
        {"a 64-bit quotient, both digits corrected twice", Operation::Divide,
         Bits(0x3FFF, 0x809B'0ECB'3418'1FF5), Bits(0x3FFF, 0x80A7'9150'F730'7A94),
         Bits(0x3FFE, 0xFFE7'1B8A'CD43'1C35)},
        // Quotients whose digit estimates are corrected until the partial remainder passes 2^32, where the
        // correction must stop: the high digit, then the low one.
        {"a 64-bit quotient, the high digit's correction stops at 2^32", Operation::Divide,
         Bits(0x3FFF, 0x8000'0000'FFFF'FFFE), Bits(0x3FFF, 0x8000'0001'FFFF'FFFF),
         Bits(0x3FFE, 0xFFFF'FFFE'0000'0006)},
        {"a 65-bit quotient, the low digit's correction stops at 2^32", Operation::Divide,
         Bits(0x3FFF, 0x8000'0001'FFFF'FFFF), Bits(0x3FFF, 0x8000'0000'FFFF'FFFE),
         Bits(0x3FFF, 0x8000'0000'FFFF'FFFF)},
        {"sqrt 2", Operation::Sqrt, SoftExtended(2), {}, Bits(0x3FFF, 0xB504'F333'F9DE'6484)},
        {"sqrt -0 is -0", Operation::Sqrt, SoftExtended::Zero(true), {}, SoftExtended::Zero(true)},
        {"smallest normal / 2: subnormal", Operation::Divide, Bits(1, Top), SoftExtended(2),
         Bits(0, Top >> 1)},
        {"smallest subnormal / 2: a tie, to +0", Operation::Divide, Bits(0, 1), SoftExtended(2),
         SoftExtended::Zero(false)},
        {"3 subnormal units / 2: a tie, to 2", Operation::Divide, Bits(0, 3), SoftExtended(2), Bits(0, 2)},
        {"subnormal * 2 carries into the normals", Operation::Multiply, Bits(0, Top >> 1 | Top >> 2),
         SoftExtended(2), Bits(1, Top | Top >> 1)},
        {"largest * 2 overflows", Operation::Multiply, Bits(0x7FFE, ~std::uint64_t{0}), SoftExtended(-2),
         SoftExtended::Infinity(true)},
        {"largest + half its last place rounds up to infinity", Operation::Add,
         Bits(0x7FFE, ~std::uint64_t{0}), Bits(0x7FFE - 64, Top), SoftExtended::Infinity(false)},
        {"Nearest 2.5 is 2", Operation::Nearest, SoftExtended(2.5), {}, SoftExtended(2)},
        {"Nearest -3.5 is -4", Operation::Nearest, SoftExtended(-3.5), {}, SoftExtended(-4)},
        {"Nearest -0.5 is -0", Operation::Nearest, SoftExtended(-0.5), {}, SoftExtended::Zero(true)},
        {"Nearest just over 0.5 is 1", Operation::Nearest, Bits(0x3FFE, Top | 1), {}, SoftExtended(1)},
        {"Trunc -0.5 is -0", Operation::Trunc, SoftExtended(-0.5), {}, SoftExtended::Zero(true)},
        {"Floor -0.5 is -1", Operation::Floor, SoftExtended(-0.5), {}, SoftExtended(-1)},
        {"Floor of the smallest negative subnormal is -1",
         Operation::Floor,
         Bits(0x8000, 1),
         {},
         SoftExtended(-1)},
        {"Floor of 2^63 - 0.5",
         Operation::Floor,
         Bits(0x403D, ~std::uint64_t{0}),
         {},
         Bits(0x403D, ~std::uint64_t{0} - 1)},
        {"inf - inf is NaN", Operation::Subtract, SoftExtended::Infinity(false),
         SoftExtended::Infinity(false), SoftExtended::NaN()},
        {"0 * inf is NaN", Operation::Multiply, SoftExtended(0), SoftExtended::Infinity(true),
         SoftExtended::NaN()},
        {"-1 / +0 is -inf", Operation::Divide, SoftExtended(-1), SoftExtended(0),
         SoftExtended::Infinity(true)},
        {"sqrt -1 is NaN", Operation::Sqrt, SoftExtended(-1), {}, SoftExtended::NaN()},
    };
    for (const Case& c : cases) {
        const SoftExtended actual = SoftApply(c.operation, c.a, c.b);
        // Same compares the result with the expected encoding, and a mismatch does not end the
        // loop, so one run lists all the rows that differ.
        EXPECT_TRUE(Same(actual, c.expected))
            << c.what << ": " << Describe(actual) << ", not " << Describe(c.expected);
    }
}

// The product from 32-bit halves, which WebAssembly uses, against the 128-bit multiply: carries out of
// each partial sum, all ones, and seeded random pairs.
TEST(SoftExtendedParts, ProductFromHalvesIsTheFullProduct)
{
    using extended_detail::U128;
    // For all ones times all ones, each of the four products of 32-bit halves is 2^64 - 2^33 + 1.
    // The two middle ones together exceed 64 bits, so a lost carry would show in the high half.
    const std::uint64_t edges[] = {0,
                                   1,
                                   0xFFFF'FFFF,
                                   0x1'0000'0000,
                                   Top,
                                   Top | 1,
                                   ~std::uint64_t{0},
                                   0xFFFF'FFFF'0000'0000,
                                   0x8000'0000'FFFF'FFFF,
                                   0x1234'5678'9ABC'DEF0};
    for (const std::uint64_t a : edges) {
        for (const std::uint64_t b : edges) {
            // Widening a to U128 before multiplying is what makes this the full product; a * b in
            // 64 bits would drop the high half.
            EXPECT_TRUE(extended_detail::MultiplyByHalves(a, b) == U128{a} * b)
                << std::hex << a << " * " << b;
        }
    }
    std::mt19937_64 random(0x5eed'2000);
    int failures = 0;
    for (int i = 0; i < 100'000 && failures < 10; ++i) {
        const std::uint64_t a = random();
        // The shift gives b any length up to 64 bits, so small factors and a zero high half come
        // up often, not just full-width pairs.
        const std::uint64_t b = random() >> (random() % 64);
        if (extended_detail::MultiplyByHalves(a, b) != U128{a} * b) {
            ADD_FAILURE() << std::hex << a << " * " << b;
            ++failures;
        }
    }
}

// Values made whole where the shift that splits off the fraction is 0, 63, 64 or past 64, each evaluated as
// a constant, so that a shift by a negative amount or by 64 or more stops the build of every configuration.
TEST(SoftExtendedValues, WholeNumbersAtTheShiftsEdges)
{
    struct Case {
        const char* what;
        // actual holds the result itself, not operands, because the call has to stand in the
        // constexpr table's initializer to be evaluated by the compiler.
        SoftExtended actual, expected;
    };
    // The number of fraction bits is 0x403E minus the biased exponent. That is 0 for 2^63, 1 for
    // 2^63 - 1/2, 64 for 1/2 and 3/4, and 65 for -1/4. For 2^64 it would be -1, and the value is
    // already whole.
    constexpr SoftExtended twoTo63 = SoftExtended::FromBits(0x403E, Top);
    constexpr SoftExtended belowTwoTo63 = SoftExtended::FromBits(0x403D, ~std::uint64_t{0}); // 2^63 - 1/2
    constexpr SoftExtended half = SoftExtended::FromBits(0x3FFE, Top);
    constexpr SoftExtended threeQuarters = SoftExtended::FromBits(0x3FFE, Top | Top >> 1);
    constexpr SoftExtended minusQuarter = SoftExtended::FromBits(0xBFFD, Top);
    // In 2^63 - 1/2 the lowest significand bit is worth 1/2, so Trunc clears it and gives 2^63 -
    // 1. Nearest has a tie between that odd number and 2^63; it picks the even one, which carries
    // out of the significand and raises the exponent from 0x403D to 0x403E.
    constexpr Case cases[] = {
        {"Trunc 2^63", Trunc(twoTo63), twoTo63},
        {"Floor -2^63", Floor(SoftExtended::FromBits(0xC03E, Top)), SoftExtended::FromBits(0xC03E, Top)},
        {"Nearest 2^63", Nearest(twoTo63), twoTo63},
        {"Trunc 2^64", Trunc(SoftExtended::FromBits(0x403F, Top)), SoftExtended::FromBits(0x403F, Top)},
        {"Trunc 2^63 - 1/2", Trunc(belowTwoTo63), SoftExtended::FromBits(0x403D, ~std::uint64_t{0} - 1)},
        {"Nearest 2^63 - 1/2: a tie, to even 2^63", Nearest(belowTwoTo63), twoTo63},
        {"Nearest 1/2: a tie, to +0", Nearest(half), SoftExtended::Zero(false)},
        {"Nearest 3/4 is 1", Nearest(threeQuarters), SoftExtended::Whole(false, 1)},
        {"Floor -1/4 is -1", Floor(minusQuarter), SoftExtended::Whole(true, 1)},
        {"Nearest just under 1/2 is +0", Nearest(SoftExtended::FromBits(0x3FFD, ~std::uint64_t{0})),
         SoftExtended::Zero(false)},
        {"Trunc of the smallest subnormal is +0", Trunc(SoftExtended::FromBits(0, 1)),
         SoftExtended::Zero(false)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Same(c.actual, c.expected))
            << c.what << ": " << Describe(c.actual) << ", not " << Describe(c.expected);
    }
    // A result that does not fit in long is expected as LONG_MIN. 2^63 - 1/2 belongs here too,
    // because it rounds to 2^63, one more than a 64-bit long can hold.
    constexpr long longs[][2] = {{NearestLong(twoTo63), LONG_MIN},
                                 {NearestLong(belowTwoTo63), LONG_MIN},
                                 {NearestLong(threeQuarters), 1},
                                 {FloorLong(minusQuarter), -1}};
    for (const auto& [actual, expected] : longs) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(SoftExtendedValues, ConversionsTable)
{
    struct Case {
        const char* what;
        SoftExtended value;
        double expected;
    };
    // A double keeps 53 of the 64 significand bits, so the low 11 are rounded away and 1 << 10 is
    // exactly half of a double's last place. 3 << 10 is 1.5 last places, a tie that goes to 2 of
    // them, 2^-51. Below 2^-1022 the last place stays at 2^-1074: 2^-1075 is half of it and goes
    // to zero, and -3 * 2^-1075 is -1.5 units and goes to -2, which is -2^-1073.
    const Case cases[] = {
        {"1 + 2^-53: a tie, kept even", Bits(0x3FFF, Top | 1ULL << 10), 1.0},
        {"1 + 3 * 2^-53: a tie, rounded up to even", Bits(0x3FFF, Top | 3ULL << 10), 1.0 + 0x1p-51},
        {"1 + 2^-53 + 2^-63: above the tie", Bits(0x3FFF, Top | 1ULL << 10 | 1), 1.0 + 0x1p-52},
        {"2^-1075: a tie, to +0", Bits(0x3FFF - 1075, Top), 0.0},
        {"-3 * 2^-1075: a tie, to -2^-1073", Bits(0x8000 | (0x3FFF - 1074), Top | Top >> 1), -0x1p-1073},
        {"just over 2^-1075", Bits(0x3FFF - 1075, Top | 1), 0x1p-1074},
        {"just under the smallest normal rounds to it", Bits(0x3FFF - 1023, ~std::uint64_t{0}), 0x1p-1022},
        {"a subnormal of the extended type", Bits(0, 1), 0.0},
        {"2^1024 overflows", Bits(0x3FFF + 1024, Top), std::numeric_limits<double>::infinity()},
        {"just under 2^1024 rounds up to overflow", Bits(0x3FFF + 1023, ~std::uint64_t{0}),
         std::numeric_limits<double>::infinity()},
        {"the largest double plus a quarter of its last place",
         Bits(0x3FFF + 1023, ~std::uint64_t{0} << 11 | 0x200), 0x1.fffffffffffffp1023},
        {"-0", SoftExtended::Zero(true), -0.0},
    };
    for (const Case& c : cases) {
        // The bits are compared because 0.0 == -0.0 would hide a lost sign in the last row.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(c.value)), std::bit_cast<std::uint64_t>(c.expected))
            << c.what;
    }
    // Double's subnormals are normal numbers in the wider exponent range, so the conversion has to
    // shift the leading one up to Top and lower the exponent to match.
    EXPECT_TRUE(Same(SoftExtended(0x1p-1074), Bits(0x3FFF - 1074, Top)));
    EXPECT_TRUE(Same(SoftExtended(-0x1.8p-1073), Bits(0x8000 | (0x3FFF - 1073), Top | Top >> 1)));
    // The magnitude 2^63 does not fit in a positive long long, yet it must arrive exactly, as Top
    // with the exponent of 2^63 and the sign set.
    EXPECT_TRUE(Same(SoftExtended(LLONG_MIN), Bits(0xC03E, Top)));
    EXPECT_EQ(NearestLong(SoftExtended(2.5)), 2);
    EXPECT_EQ(NearestLong(SoftExtended(-3.5)), -4);
    // Where long has 64 bits, -2^63 is LONG_MIN exactly, while 2^63 and NaN give the same number
    // because they have no result in long. A caller therefore cannot tell these cases apart by the
    // result.
    EXPECT_EQ(NearestLong(SoftExtended(-0x1p63)), LONG_MIN);
    EXPECT_EQ(NearestLong(SoftExtended(0x1p63)), LONG_MIN);
    EXPECT_EQ(NearestLong(SoftExtended::NaN()), LONG_MIN);
}

TEST(SoftExtendedValues, ComparisonsWithZerosInfinitiesAndNaN)
{
    const SoftExtended nan = SoftExtended::NaN();
    // The zeros differ in their sign bit but must compare equal, so neither is below the other and
    // values on either side order the same way against both.
    EXPECT_TRUE(SoftExtended::Zero(true) == SoftExtended::Zero(false));
    EXPECT_FALSE(SoftExtended::Zero(true) < SoftExtended::Zero(false));
    EXPECT_TRUE(SoftExtended(-1) < SoftExtended::Zero(true));
    EXPECT_TRUE(Bits(0, 1) > SoftExtended::Zero(true));
    // These two are neighbours: exponents 0 and 1 share a scale, so the smallest normal is one
    // unit above the largest subnormal.
    EXPECT_TRUE(Bits(1, Top) > Bits(0, Top - 1)); // normal above subnormal
    EXPECT_TRUE(SoftExtended::Infinity(true) < Bits(0xFFFE, ~std::uint64_t{0}));
    // A NaN is unordered even against itself, so of the six relations only the != bit, worth 8,
    // may be set.
    EXPECT_EQ(SoftRelations(nan, nan), 8U); // only !=
    EXPECT_EQ(SoftRelations(nan, SoftExtended(1)), 8U);
}

// Whichever type the library uses, a NaN reaches a stored double as the one quiet NaN, whatever the payload
// the arithmetic made.
TEST(ExtendedNaN, EveryNaNIsStoredAsTheOneQuietNaN)
{
    const double quiet = std::numeric_limits<double>::quiet_NaN();
    // A NaN with its sign set and mantissa bits unlike those of quiet_NaN(), so passing it through
    // unchanged would fail the check.
    const double payload = std::bit_cast<double>(0xFFF4'0000'0000'1234ULL);
    for (const Extended nan : {Extended(0) / Extended(0), Extended(payload), Extended(payload) + 1,
                               Sqrt(Extended(-2)), Extended(std::numeric_limits<double>::infinity()) * 0}) {
        // A NaN never equals itself, so the doubles can only be compared through their bits.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(nan)), std::bit_cast<std::uint64_t>(quiet));
    }
    // Extended may be the native type in this build, so the software type's conversion is checked
    // on its own as well.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(SoftExtended(payload))),
              std::bit_cast<std::uint64_t>(quiet));
}

} // namespace
} // namespace calcscreen::test
