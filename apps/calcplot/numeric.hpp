// The calculations on a function of x between two bounds: its zero, its minimum, its integral, and its slope
// at a point. Each does a bounded number of evaluations, and says in words when there is no answer.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace calcplot {

using RealFunction = std::function<double(double)>; // NaN (or an infinity) where undefined

// What a calculation found, or why there is nothing to find ("No sign change").
template <class T> using Found = std::variant<T, std::string>;

// A value and a bound on its error.
struct Estimate {
    double value = 0;
    double error = 0;
};

// The bounds on the work. Evaluations of the function, with at most 129 samples (the bounds and the graph's
// 127 columns): a zero at most 129 + 8 * (100 + 1) = 937 (an intersection twice that, of two functions), a
// minimum 129 + (2 + 60) * 6 + 1 + 100 + 2 = 604, an integral 15 + 66 * 30 = 1995, a slope 42.
inline constexpr int ZeroIterations = 100;      // Brent's method on one sign change,
inline constexpr int SignChangesTried = 8;      // on at most so many sign changes (a jump is passed over);
inline constexpr int MinimiserIterations = 100; // Brent's minimiser from the best sample;
inline constexpr int PolishIterations = 60;     // halvings towards the slope's zero, 6 evaluations a slope;
inline constexpr int IntegralSplits = 66;       // halvings of the integral's parts, 15 points a part;
inline constexpr int SlopeLevels = 10;          // Richardson's table of central differences.

// The zero of f between the first and last sample (the bounds; the others lie between, in order): a bound
// where f is 0, or the first sign change between samples where f has a sign (a sample between them where f
// is 0 is the zero), narrowed by Brent's method. A 0 without a sign change (x^2 at 0) is none. A sign change
// where f jumps instead of crossing 0 (tan(x) at pi/2, floor(x)-0.5 at 1) is passed over. `scale` is the
// size of the numbers involved (the larger bound): an answer within its rounding of a round number is that
// number.
Found<double> FindZero(const RealFunction& f, const std::vector<double>& samples, double scale);

// Where f is smallest between the first and last sample: from the best sample, Brent's minimiser between its
// neighbours, then the zero of the slope nearby, and the best of these. A bound may be the answer.
Found<double> FindMinimum(const RealFunction& f, const std::vector<double>& samples, double scale);

// The integral of f from a to b (a < b), by Gauss-Kronrod on parts halved where the error is largest, until
// the error bound is a 1e-12th of the integral of |f| or the halvings run out. Undefined anywhere it looks:
// "Undefined in bounds"; a bound still above a millionth of the integral of |f| then: "Does not converge".
Found<Estimate> Integrate(const RealFunction& f, double a, double b);

// The slope of f at x by central differences from step h down, extrapolated (Ridders' method), with the
// error of the best estimate. Undefined on both sides however small the step: "Undefined here"; estimates
// that do not settle (a jump at x): "No slope here".
Found<Estimate> Slope(const RealFunction& f, double x, double h);

// x, or the round number within rounding of x at the size of `scale` (the bounds), as FindZero and
// FindMinimum answer.
double RoundAnswer(double x, double scale);

} // namespace calcplot
