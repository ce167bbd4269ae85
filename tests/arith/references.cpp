// The software type's side of the comparisons, and the x87 reference.
#include "references.hpp"

#include <cstdio>
#include <cstring>

namespace calcscreen::test {

const char* NameOf(Operation operation)
{
    switch (operation) {
    case Operation::Add:
        return "+";
    case Operation::Subtract:
        return "-";
    case Operation::Multiply:
        return "*";
    case Operation::Divide:
        return "/";
    case Operation::Sqrt:
        return "Sqrt";
    case Operation::Trunc:
        return "Trunc";
    case Operation::Floor:
        return "Floor";
    case Operation::Nearest:
        return "Nearest";
    }
    return "?";
}

// Relies on the order of the enumerators: the four that take two operands come first, with Divide
// the last of them. A new operation must go on the matching side of Divide.
bool IsBinary(Operation operation) { return operation <= Operation::Divide; }

// One body for both number types: the operators and the unqualified Sqrt, Trunc, Floor and Nearest
// resolve to the overloads for T. The one-operand cases ignore b.
template <typename T> T Apply(Operation operation, T a, T b)
{
    switch (operation) {
    case Operation::Add:
        return a + b;
    case Operation::Subtract:
        return a - b;
    case Operation::Multiply:
        return a * b;
    case Operation::Divide:
        return a / b;
    case Operation::Sqrt:
        return Sqrt(a);
    case Operation::Trunc:
        return Trunc(a);
    case Operation::Floor:
        return Floor(a);
    case Operation::Nearest:
        return Nearest(a);
    }
    return a;
}

// Evaluates each relation with its own operator instead of deriving it from another, so a mistake
// in a single operator shows up as a wrong bit. For 1 and 2 the result is 1 + 2 + 8 = 11, for
// equal values 2 + 4 + 16 = 22, and for long double with a NaN just 8.
template <typename T> Relations RelationsOf(T a, T b)
{
    return (a < b ? 1U : 0U) | (a <= b ? 2U : 0U) | (a == b ? 4U : 0U) | (a != b ? 8U : 0U) |
           (a >= b ? 16U : 0U) | (a > b ? 32U : 0U);
}

SoftExtended SoftApply(Operation operation, SoftExtended a, SoftExtended b) { return Apply(operation, a, b); }
Relations SoftRelations(SoftExtended a, SoftExtended b) { return RelationsOf(a, b); }

bool Same(SoftExtended a, SoftExtended b)
{
    if (a.IsNaN() || b.IsNaN()) {
        return a.IsNaN() && b.IsNaN();
    }
    // Stricter than ==: zeros of opposite sign differ here in the sign bit.
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::string Describe(SoftExtended x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.SignExponent()),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

std::string Describe(double x)
{
    char text[64];
    // Hexadecimal floating point shows the exact value, so doubles one bit apart print
    // differently.
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

#if defined(CALCSCREEN_X87_LONG_DOUBLE)
namespace {

long double Native(SoftExtended x)
{
    long double value = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    // The x87 format is ten bytes, little-endian: the significand in the first eight, then sign
    // and exponent in two. The rest of a long double is padding.
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signExponent, 2);
    return value;
}

SoftExtended Soft(long double x)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    // Copies just the ten bytes that carry the value, since padding may hold anything.
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    return SoftExtended::FromBits(signExponent, significand);
}

} // namespace

SoftExtended X87Reference::Apply(Operation operation, SoftExtended a, SoftExtended b)
{
    // Through a volatile, so that nothing is folded at compile time in another precision.
    volatile long double x = Native(a);
    volatile long double y = Native(b);
    // The test:: is needed: inside the member an unqualified Apply would find the member itself.
    return Soft(test::Apply<long double>(operation, x, y));
}

Relations X87Reference::Compare(SoftExtended a, SoftExtended b) { return RelationsOf(Native(a), Native(b)); }
SoftExtended X87Reference::FromDouble(double value)
{
    volatile double v = value;
    return Soft(static_cast<long double>(v));
}
SoftExtended X87Reference::FromInteger(long long value)
{
    volatile long long v = value;
    // Exact, as the magnitude of a long long fits in the 64-bit significand.
    return Soft(static_cast<long double>(v));
}
double X87Reference::ToDouble(SoftExtended x)
{
    volatile long double v = Native(x);
    return static_cast<double>(v);
}
long X87Reference::NearestLong(SoftExtended x)
{
    volatile long double v = Native(x);
    // Follows the current rounding mode, by default to nearest with ties to even: 2.5 gives 2.
    return std::lrint(v);
}
long X87Reference::FloorLong(SoftExtended x)
{
    volatile long double v = Native(x);
    // The floor must come before the cast, which cuts toward zero: -1.5 has to give -2, not -1.
    return static_cast<long>(std::floor(v));
}
long X87Reference::LibraryFloorLong(SoftExtended x)
{
    volatile long double v = Native(x);
    return calcscreen::FloorLong(v);
}
#endif

} // namespace calcscreen::test
