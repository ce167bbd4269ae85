// The software type against a reference, bit for bit: the x87 itself where long double is its format, and
// MPFR where it is found. Hard cases first, then seeded random inputs: CALCSCREEN_EXTENDED_CASES of each
// kind, by default a million against the x87 and 200 000 against MPFR (seconds natively).
#include "inputs.hpp"
#include "references.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

namespace calcscreen::test {
namespace {

// Runs the software arithmetic and a reference side by side on the same inputs and reports where
// they differ. The suite is instantiated once per type in References, and the tests reach their
// reference through TypeParam's static functions. Agrees, ConvertsAlike and ComparesAlike take one
// input or pair, record a non-fatal failure and return whether both sides matched. The hard-case
// tests ignore that result and walk their whole lists, while the random tests count it and stop
// early.
template <typename Reference> class ExtendedAgainst : public ::testing::Test {
};

using References = ::testing::Types<
#if defined(CALCSCREEN_X87_LONG_DOUBLE)
    X87Reference
#if defined(CALCSCREEN_HAVE_MPFR)
    ,
#endif
#endif
#if defined(CALCSCREEN_HAVE_MPFR)
    MpfrReference
#endif
    >;

// googletest takes the suffix of each typed test from GetName, so a failing test shows the
// reference's name instead of a bare index.
struct ReferenceName {
    template <typename T> static std::string GetName(int) { return T::Name; }
};
TYPED_TEST_SUITE(ExtendedAgainst, References, ReferenceName);

// Checks one operation on one pair; false (with a message) when the software type differs.
template <typename Reference> bool Agrees(Operation operation, SoftExtended a, SoftExtended b)
{
    const SoftExtended expected = Reference::Apply(operation, a, b);
    const SoftExtended actual = SoftApply(operation, a, b);
    if (Same(expected, actual)) {
        return true;
    }
    // ADD_FAILURE records the mismatch without leaving the test, so the caller's loop goes on. For
    // an operation with one operand, b is left out of the message.
    ADD_FAILURE() << Describe(a) << ' ' << NameOf(operation) << (IsBinary(operation) ? ' ' + Describe(b) : "")
                  << ": " << Reference::Name << " gives " << Describe(expected) << ", the software type "
                  << Describe(actual);
    return false;
}

template <typename Reference> bool ConvertsAlike(SoftExtended x)
{
    const double expected = Reference::ToDouble(x);
    const double actual = ToDouble(x);
    // Only a NaN differs from itself, so an expected NaN accepts any NaN. Other results are
    // compared as bits because == would let -0.0 pass for +0.0.
    const bool same = expected != expected
                          ? actual != actual
                          : std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual);
    // Unlike the floors below, this conversion has no range check: NaN and values too large for
    // long must give the same number on both sides.
    const long expectedWhole = Reference::NearestLong(x);
    const long actualWhole = NearestLong(x);
    EXPECT_TRUE(same) << "ToDouble(" << Describe(x) << "): " << Reference::Name << " gives "
                      << Describe(expected) << ", the software type " << Describe(actual);
    EXPECT_EQ(expectedWhole, actualWhole) << "NearestLong(" << Describe(x) << ")";
    bool floorsAlike = true;
    // Floors are compared where they fit in long (32 bits on Windows), up to 2^62.
    constexpr double floorLimit = std::numeric_limits<long>::digits < 62 ? 0x1p31 : 0x1p62;
    // The comparison is false for NaN and the infinities, so they skip the floors and floorsAlike
    // stays true. With a 32-bit long the limit is 2^31, and floors then run from -2^31 to 2^31 -
    // 1, which just fits.
    if (Abs(x) < SoftExtended(floorLimit)) {
        const long expectedFloor = Reference::FloorLong(x);
        floorsAlike = expectedFloor == FloorLong(x);
        EXPECT_EQ(expectedFloor, FloorLong(x)) << "FloorLong(" << Describe(x) << ")";
#if defined(CALCSCREEN_X87_LONG_DOUBLE)
        // The native type's own way holds below 2^52, and where the double it goes through fits in long.
        constexpr double nativeLimit = std::numeric_limits<long>::digits < 52 ? 0x1p30 : 0x1p52;
        if (Abs(x) < SoftExtended(nativeLimit)) {
            // This runs for whichever Reference is under test, so with MPFR the x87's own floor is
            // checked against MPFR's answer too.
            floorsAlike = floorsAlike && expectedFloor == X87Reference::LibraryFloorLong(x);
            EXPECT_EQ(expectedFloor, X87Reference::LibraryFloorLong(x))
                << "long double FloorLong(" << Describe(x) << ")";
        }
#endif
    }
    return same && expectedWhole == actualWhole && floorsAlike;
}

template <typename Reference> bool ComparesAlike(SoftExtended a, SoftExtended b)
{
    // The six relations come back as one mask, so a single comparison covers them all: equal
    // operands should give <=, == and >=, which is 2 + 4 + 16 = 22.
    const Relations expected = Reference::Compare(a, b);
    const Relations actual = SoftRelations(a, b);
    EXPECT_EQ(expected, actual) << "relations of " << Describe(a) << " and " << Describe(b)
                                << " (bits <, <=, ==, !=, >=, >)";
    return expected == actual;
}

TYPED_TEST(ExtendedAgainst, HardCasesOfEveryOperation)
{
    const std::vector<SoftExtended> values = HardValues();
    // HardValues gives 200 values, and a binary operation gets them as ordered pairs, 40 000 in
    // all, so both a - b and b - a are checked.
    for (const Operation operation : AllOperations) {
        for (const SoftExtended& a : values) {
            if (!IsBinary(operation)) {
                Agrees<TypeParam>(operation, a, a);
                continue;
            }
            for (const SoftExtended& b : values) {
                Agrees<TypeParam>(operation, a, b);
            }
        }
    }
    for (const SoftExtended& a : values) {
        ConvertsAlike<TypeParam>(a);
        for (const SoftExtended& b : values) {
            ComparesAlike<TypeParam>(a, b);
        }
    }
}

TYPED_TEST(ExtendedAgainst, HardConversions)
{
    for (const double d : HardDoubles()) {
        EXPECT_TRUE(Same(TypeParam::FromDouble(d), SoftExtended(d))) << Describe(d);
        ConvertsAlike<TypeParam>(SoftExtended(d));
    }
    // 2^53 + 1 is the first whole number a double cannot hold, so a conversion that went through
    // double would show here. LLONG_MIN has no positive counterpart in long long.
    for (const long long n :
         {0LL, 1LL, -1LL, LLONG_MAX, LLONG_MIN, LLONG_MIN + 1, 1LL << 53, (1LL << 53) + 1}) {
        EXPECT_TRUE(Same(TypeParam::FromInteger(n), SoftExtended(n))) << n;
    }
}

TYPED_TEST(ExtendedAgainst, RandomOperations)
{
    const std::size_t count = RandomCount(TypeParam::DefaultCases);
    for (const Operation operation : AllOperations) {
        // Each operation has its own fixed seed, so its inputs repeat from run to run and do not
        // depend on the operations before it.
        RandomValues random(0x5eed'0000 + static_cast<std::uint64_t>(operation));
        int failures = 0;
        for (std::size_t i = 0; i < count && failures < 10; ++i) {
            // This relies on the order of Operation's enumerators: those from Trunc on get a value
            // near a whole number or a half in even rounds.
            const SoftExtended a =
                operation >= Operation::Trunc && i % 2 == 0 ? random.NearWhole() : random.Any();
            const SoftExtended b = i % 2 == 0 ? random.Near(a) : random.Any();
            failures += Agrees<TypeParam>(operation, a, b) ? 0 : 1;
        }
        EXPECT_EQ(failures, 0) << NameOf(operation);
    }
}

TYPED_TEST(ExtendedAgainst, RandomConversionsAndComparisons)
{
    const std::size_t count = RandomCount(TypeParam::DefaultCases);
    RandomValues random(0x5eed'1000);
    int failures = 0;
    for (std::size_t i = 0; i < count && failures < 10; ++i) {
        const double d = random.AnyDouble();
        if (!Same(TypeParam::FromDouble(d), SoftExtended(d))) {
            ADD_FAILURE() << "from " << Describe(d);
            ++failures;
        }
        // The random shift spreads the magnitudes over all bit lengths; a shift of 60, for
        // example, leaves 0 to 15.
        const auto n = static_cast<long long>(random.Bits() >> (random.Bits() % 64));
        if (!Same(TypeParam::FromInteger(-n), SoftExtended(-n))) {
            ADD_FAILURE() << "from " << -n;
            ++failures;
        }
        const SoftExtended x = i % 3 == 0   ? random.NearDoubleRange()
                               : i % 3 == 1 ? random.NearWhole()
                                            : random.Any();
        failures += ConvertsAlike<TypeParam>(x) ? 0 : 1;
        // Odd rounds compare x with itself, which tests equality and a NaN against itself. As i %
        // 3 picks the kind of x and i % 2 the partner, six rounds cover each combination.
        const SoftExtended y = i % 2 == 0 ? random.Near(x) : x;
        failures += ComparesAlike<TypeParam>(x, y) ? 0 : 1;
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace calcscreen::test
