// Numbers as a calculator shows them.
#pragma once

#include <cstddef>
#include <string>

namespace calcplot {

// Up to `digits` significant digits (1..17), no trailing zeros, exponent form ("1.5E-12", "2E10") when the
// rounded value lies outside 1e-9..1e10 in size, -0 shown as "0". Values that are not finite give
// "undefined".
std::string FormatNumber(double value, int digits = 10);

// Rounded to `decimals` places (0..17; an exact half away from zero) and written with exactly that many:
// "-0.017", "3.0", "1000"; a value that rounds to 0 without its sign.
std::string FormatFixed(double value, int decimals);

// In exponent form, up to `digits` significant digits (1..17), no trailing zeros: "5E-1", "-1.25E3"; 0 as
// "0".
std::string FormatExponent(double value, int digits);

// FormatNumber with as many digits as fit in `width` characters, the 0 before the point left out where that
// keeps a digit ("-.25"); empty when not even one digit fits.
std::string FitNumber(double value, std::size_t width);

// A value known within `error`: FitNumber's form with only as many significant digits (up to 10) as that
// error leaves right, 0 where the value lies within its error of 0.
std::string FitWithin(double value, double error, std::size_t width);

// How many significant digits (0..10) of a value known within `error` are right: 10 where the error is below
// a ten-billionth of the value, 0 where the value lies within its error of 0.
int DigitsKnown(double value, double error);

// A bound on an error as "Error<" shows it: rounded up to two significant digits.
std::string FormatBound(double error);

// The number with the fewest significant digits within `slack` of `value`, 0 before all others; `value`
// itself when no shorter one is that close. A computed value a few units of rounding away from the number it
// stands for (-10 + 63 * (20 / 126)) becomes that number (0).
double RoundNumberNear(double value, double slack);

} // namespace calcplot
