// Inputs for the checks of the software type: a list of hard cases and a seeded random source that mixes
// every kind of value with operands placed to meet the hard paths (close exponents, gaps of 62 to 67 bits,
// halves, subnormals, overflow).
#pragma once

#include <calcscreen/arith/extended.hpp>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace calcscreen::test {

// Random inputs per operation: CALCSCREEN_EXTENDED_CASES when set (lower it under emulation), else the
// default given.
std::size_t RandomCount(std::size_t fallback);

// Zeros, infinities, NaN, the extremes of the range, ties and near-ties at 1 and around whole numbers.
std::vector<SoftExtended> HardValues();

// Doubles that stress the conversions: subnormals, the extremes, halves of the last place.
std::vector<double> HardDoubles();

class RandomValues {
  public:
    explicit RandomValues(std::uint64_t seed) : engine_(seed) {}
    SoftExtended Any();                // any encoding the x87 makes, weighted towards ordinary exponents
    SoftExtended Near(SoftExtended a); // a second operand for a: exponent gap 0..70, either sign
    double AnyDouble();                // any bit pattern, subnormals and small integers more often
    SoftExtended NearDoubleRange();    // exponents where double's rounding, subnormals and overflow happen
    SoftExtended NearWhole();          // a few ulps from a whole number or a half
    std::uint64_t Bits() { return engine_(); }

  private:
    std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
    std::mt19937_64 engine_;
};

} // namespace calcscreen::test
