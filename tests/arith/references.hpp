// What SoftExtended is checked against: the x87's own long double where there is one, and MPFR at 64-bit
// precision with the x87's exponent range and subnormals. Each reference gives its results as SoftExtended
// bit patterns, so that a result can be compared bit for bit.
#pragma once

#include <calcscreen/arith/extended.hpp>

#include <cstddef>
#include <string>

namespace calcscreen::test {

enum class Operation { Add, Subtract, Multiply, Divide, Sqrt, Trunc, Floor, Nearest };
inline constexpr Operation AllOperations[] = {Operation::Add,    Operation::Subtract, Operation::Multiply,
                                              Operation::Divide, Operation::Sqrt,     Operation::Trunc,
                                              Operation::Floor,  Operation::Nearest};
const char* NameOf(Operation operation);
bool IsBinary(Operation operation);

// The six relations a < b, a <= b, a == b, a != b, a >= b, a > b as bits 0..5.
using Relations = unsigned;

// The operation on the software type itself.
SoftExtended SoftApply(Operation operation, SoftExtended a, SoftExtended b);
Relations SoftRelations(SoftExtended a, SoftExtended b);

// Same value and encoding; any NaN matches any NaN.
bool Same(SoftExtended a, SoftExtended b);
// Sign, exponent and significand in hex, for messages.
std::string Describe(SoftExtended x);
std::string Describe(double x);

#if defined(CALCSCREEN_X87_LONG_DOUBLE)
struct X87Reference {
    static constexpr const char* Name = "x87";
    static constexpr std::size_t DefaultCases = 1'000'000;
    static SoftExtended Apply(Operation operation, SoftExtended a, SoftExtended b);
    static Relations Compare(SoftExtended a, SoftExtended b);
    static SoftExtended FromDouble(double value);
    static SoftExtended FromInteger(long long value);
    static double ToDouble(SoftExtended x);
    static long NearestLong(SoftExtended x);
    // floor(x) for |x| below 2^62 by floorl, and by the library's own way for long double (below 2^52).
    static long FloorLong(SoftExtended x);
    static long LibraryFloorLong(SoftExtended x);
};
#endif

#if defined(CALCSCREEN_HAVE_MPFR)
struct MpfrReference {
    static constexpr const char* Name = "MPFR";
    static constexpr std::size_t DefaultCases = 200'000; // MPFR takes longer an operation
    static SoftExtended Apply(Operation operation, SoftExtended a, SoftExtended b);
    static Relations Compare(SoftExtended a, SoftExtended b);
    static SoftExtended FromDouble(double value);
    static SoftExtended FromInteger(long long value);
    static double ToDouble(SoftExtended x);
    static long NearestLong(SoftExtended x);
    static long FloorLong(SoftExtended x); // for |x| below 2^62
    // sin(x) exactly, rounded once to a double.
    static double SineToDouble(SoftExtended x);
};
#endif

} // namespace calcscreen::test
