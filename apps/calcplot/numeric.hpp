// The calculations on a function of x between two bounds: its zero, its minimum, its integral, and its slope
// at a point. Each does a bounded number of evaluations, gives its answer with a bound on the answer's error,
// and says in words when there is no answer.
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

// A zero, and whether the function only touches 0 there instead of crossing it.
struct Zero {
    Estimate x;
    bool touching = false;
};

// The bounds on the work. Evaluations of the function, with at most 129 samples (the bounds and the graph's
// 127 columns): the rounding of f's values near a point (ValueNoise) at most 45; a minimum between two
// samples (MinimumBetween) 1 + 101 + 1 + 2 * 45 + (2 + 60 + 2 + 2 * 16) * 6 + 1 = 770, a minimum
// 129 + 770 = 899; a zero 129 + 8 * (100 + 2 * 45 + 6) + 4 * (770 + 100 + 2 * 45 + 6) + 2 * 60 = 5681
// (the last for the run of values 0 around a sample where f is 0, or 2 * 17 for the reach of a zero's error
// bound; an intersection twice that, of two functions); an integral 15 + 200 * 30 + 2 + 80 + 2 * 16 + 1 +
// 2 * 831 = 7792; a slope 1 + 24 * (6 + 20) = 625.
inline constexpr int ZeroIterations = 100;      // Brent's method on one sign change,
inline constexpr int SignChangesTried = 8;      // on at most so many sign changes (a jump is passed over);
inline constexpr int ZeroRunHalvings = 60;      // halvings to each end of a run of values 0;
inline constexpr int DipsTried = 4;             // and at most so many dips towards 0 without a sign change;
inline constexpr int MinimiserIterations = 100; // Brent's minimiser from the best sample;
inline constexpr int PolishIterations = 60;     // halvings towards the slope's zero, 6 evaluations each;
inline constexpr int IntegralSplits = 200;      // halvings of the integral's parts, 15 points a part;
inline constexpr int SpreadSteps = 16;          // steps out from a slope's zero to where its sign is sure;
inline constexpr int SingularSections = 80;     // golden sections towards a singular point inside,
inline constexpr int SingularScan = 16;         // and the doubles on either side searched after them;
inline constexpr int TanhSinhLevels = 6;        // halvings of the step of the double-exponential rule;
inline constexpr int SlopeSteps = 24;           // steps tried until the one-sided slopes agree;
inline constexpr int SlopeLevels = 10;          // Richardson's table of central differences.

// The zero of f between the first and last sample (the bounds; the others lie between, in order): a sample
// where f is 0, or the first sign change between samples where f has a sign, narrowed by Brent's method, or
// a dip of |f| between samples that reaches 0 (a touching zero, x^2 at 0) or crosses it (two close zeros).
// A sign change where f jumps instead of crossing 0 (tan(x) at pi/2, floor(x)-0.5 at 1) is passed over: at a
// crossing the values on both sides converge to 0 as the sign change narrows, at a jump they do not.
Found<Zero> FindZero(const RealFunction& f, const std::vector<double>& samples);

// Where f is smallest between the first and last sample: from the best sample, MinimumBetween its
// neighbours. A bound may be the answer.
Found<Estimate> FindMinimum(const RealFunction& f, const std::vector<double>& samples);

// A minimum's place, f's value there, and the size of the rounding in f's values near it.
struct Minimum {
    Estimate x;
    double value = 0;
    double noise = 0;
};

// Where f is smallest in [low, high], at least as small as at `start` (a point there where f is defined):
// Brent's minimiser (golden sections and parabolas), and the zero of the slope near it, which places a
// smooth minimum far more exactly than the values do. Of the two, the slope's zero unless the minimiser's
// value is lower by more than the values' rounding (a kink, a jump); `start` where both are higher.
Minimum MinimumBetween(const RealFunction& f, double low, double start, double high);

// The rounding in f's values at x and four points beyond it in `direction` (-1 or 1), a thousand units of
// rounding of x apart or, where f is flat there, a thousand times farther (at most 8 times, and at most a
// thousandth of `width`): their fourth difference (far below f's own scale, rounding alone), and at least a
// few units of rounding of the values. At most 45 evaluations.
double ValueNoise(const RealFunction& f, double x, double direction, double width);

// The integral of f from a to b (a < b), by Gauss-Kronrod on parts halved where the error is largest; where
// that does not reach a 1e-12th of the integral of |f|, the worst part's point (an end, or a singular point
// inside) is an end of the double-exponential rule on each side of it. Undefined on a part of the bounds:
// "Undefined in bounds"; a bound still above a millionth of the integral of |f|: "Does not converge".
Found<Estimate> Integrate(const RealFunction& f, double a, double b);

// The double-exponential (tanh-sinh) rule on [a, b], whose nodes crowd towards both ends without reaching
// them, for integrable singularities at the ends; the part beyond the last node that a double can tell from
// the end is estimated from the power of the last nodes' values, and counted in the error.
Found<Estimate> IntegrateToEnds(const RealFunction& f, double a, double b);

// The slope of f at x: the step shrinks from h until the one-sided slopes agree, then central differences
// are extrapolated (Ridders' method), with the error of the best estimate. Undefined on both sides however
// small the step: "Undefined here"; one-sided slopes that never agree (a kink, a jump): "No slope here".
Found<Estimate> Slope(const RealFunction& f, double x, double h);

} // namespace calcplot
