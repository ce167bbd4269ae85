// Zeros: a sign change between neighbouring samples, narrowed by Brent's method (bisection, the secant and
// inverse quadratic interpolation), and told from a jump by whether the values on both sides converge to 0;
// a dip of |f| between samples of one sign, which may touch 0 or cross it twice.
#include "numeric.hpp"

#include <cmath>
#include <limits>
#include <optional>

namespace calcplot {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// A sign change: f(low) and f(high) of opposite signs (or one of them 0), low < high.
struct Bracket {
    double low, atLow, high, atHigh;
};

// Brent's method on [a, b], where f(a) and f(b) have opposite signs: the bracket it narrows the sign change
// down to, or nothing when f is undefined on the way.
std::optional<Bracket> Narrow(const RealFunction& f, double a, double fa, double b, double fb)
{
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;
    for (int iteration = 0; iteration < ZeroIterations; ++iteration) {
        if ((fb > 0) == (fc > 0)) {
            c = a; // c is kept on the other side of the zero from b
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = 2 * Epsilon * std::fabs(b) + std::numeric_limits<double>::denorm_min();
        const double middle = (c - b) / 2;
        if (std::fabs(middle) <= tolerance || fb == 0) {
            break;
        }
        if (std::fabs(e) < tolerance || std::fabs(fa) <= std::fabs(fb)) {
            d = e = middle; // bisection
        } else {
            const double s = fb / fa;
            double p = 0;
            double q = 0;
            if (a == c) {
                p = 2 * middle * s; // secant
                q = 1 - s;
            } else {
                const double qa = fa / fc; // inverse quadratic interpolation
                const double r = fb / fc;
                p = s * (2 * middle * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2 * p < 3 * middle * q - std::fabs(tolerance * q) && p < std::fabs(e * q / 2)) {
                e = d;
                d = p / q;
            } else {
                d = e = middle;
            }
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tolerance ? d : (middle > 0 ? tolerance : -tolerance);
        fb = f(b);
        if (!std::isfinite(fb)) {
            return std::nullopt;
        }
    }
    if (fb == 0) {
        return Bracket{b, 0, b, 0};
    }
    return b < c ? Bracket{b, fb, c, fc} : Bracket{c, fc, b, fb};
}

// The rounding in f's values on each side of a narrowed sign change (each side alone, so that a jump does
// not count).
double SideNoise(const RealFunction& f, const Bracket& at, double width)
{
    return std::fmax(ValueNoise(f, at.low, -1, width), ValueNoise(f, at.high, 1, width));
}

// Whether a narrowed sign change in [left, right] is a crossing: the values at its ends converge to 0, so
// that the change across it is far smaller than across one 2^16 times wider (or 2^32, 2^48 times, within a
// thousandth of [left, right]: where f steps by its rounding far more coarsely than x), or no larger than
// the values' rounding and than the wider change; at a jump the values converge to two other limits, and at
// a pole they grow. 6 evaluations at most.
bool Crosses(const RealFunction& f, const Bracket& at, double left, double right, double noise)
{
    if (at.atLow == 0 || at.atHigh == 0) {
        return true;
    }
    const double width = at.high - at.low;
    const double across = std::fabs(at.atHigh - at.atLow);
    double previous = 0;
    for (const double factor : {0x1p16, 0x1p32, 0x1p48}) {
        const double wider =
            factor == 0x1p16 ? factor * width : std::fmin(factor * width, 1e-3 * (right - left));
        if (!(wider > previous)) {
            break;
        }
        previous = wider;
        const double acrossWider =
            std::fabs(f(std::fmin(right, at.high + wider)) - f(std::fmax(left, at.low - wider)));
        if (2 * across <= acrossWider || (across <= 4 * noise && across <= acrossWider)) {
            return true;
        }
    }
    return false;
}

// How far the zero may lie from a narrowed sign change where f's values are rounded by `noise`: out to the
// first points, 16 times farther each time (at most SpreadSteps), where f has its sign there by more than
// its rounding (from a 1e20th of the interval at least); the whole interval where there is none. 2 + 2 *
// SpreadSteps evaluations at most.
double Spread(const RealFunction& f, const Bracket& at, double left, bool leftPositive, double right,
              double noise)
{
    double spread = at.high - at.low;
    for (const int side : {-1, 1}) {
        const double end = side < 0 ? at.low : at.high;
        const double limit = side < 0 ? end - left : right - end;
        const bool positive = side < 0 ? leftPositive : !leftPositive;
        double distance =
            std::fmax(std::fmax(at.high - at.low, 4 * Epsilon * std::fabs(end)), 1e-20 * (right - left));
        // Sure at a distance where |f| is above its rounding and grows to the next one, 16 times farther, as
        // values in rounding alone do not.
        const auto sizeWithSign = [&](double d) {
            const double value = f(end + side * std::fmin(d, limit));
            return (value > 0) == positive ? std::fabs(value) : 0.0;
        };
        double here = sizeWithSign(distance);
        bool sure = false;
        for (int step = 0; step < SpreadSteps && distance < limit && !sure; ++step) {
            const double farther = sizeWithSign(16 * distance);
            sure = here > 2 * noise && farther > here;
            if (!sure) {
                distance *= 16;
                here = farther;
            }
        }
        spread = std::fmax(spread, (at.high - at.low) + (sure ? distance : limit));
    }
    return spread;
}

// The zero of a sign change between a and b, or why there is none.
Found<Zero> ZeroOfSignChange(const RealFunction& f, double a, double fa, double b, double fb)
{
    const auto narrowed = Narrow(f, a, fa, b, fb);
    if (!narrowed) {
        return std::string("Undefined in bounds");
    }
    const double noise = SideNoise(f, *narrowed, b - a);
    if (!Crosses(f, *narrowed, a, b, noise)) {
        return std::string("No zero, the function jumps");
    }
    const bool lowCloser = std::fabs(narrowed->atLow) <= std::fabs(narrowed->atHigh);
    return Zero{{lowCloser ? narrowed->low : narrowed->high, Spread(f, *narrowed, a, fa > 0, b, noise)},
                false};
}

// Where |f| dips between samples of one sign: the dip's lowest point, and a zero there when it reaches 0
// within the values' rounding (touching) or passes it (the first of two close zeros).
std::optional<Zero> ZeroOfDip(const RealFunction& f, double low, double atLow, double start, double atStart,
                              double high)
{
    const double sign = atStart > 0 ? 1 : -1;
    const RealFunction towardsZero = [&](double x) { return sign * f(x); };
    const Minimum dip = MinimumBetween(towardsZero, low, start, high);
    if (dip.value < 0) {
        const auto zero = ZeroOfSignChange(f, low, atLow, dip.x.value, sign * dip.value);
        if (const auto* found = std::get_if<Zero>(&zero)) {
            return *found;
        }
        return std::nullopt;
    }
    // Zero within the values' rounding, or within rounding of the sample's value.
    if (dip.value <= 2 * std::fmax(dip.noise, 4 * Epsilon * std::fabs(atStart))) {
        return Zero{dip.x, true};
    }
    return std::nullopt;
}

// Whether the parabola through three samples of one sign dips to 0, or nearly (below half the middle
// sample's size), between the outer two: worth a closer look.
bool DipsTowardZero(double x0, double f0, double x1, double f1, double x2, double f2)
{
    const double sign = f1 > 0 ? 1 : -1;
    const double d01 = (f1 - f0) / (x1 - x0);
    const double d12 = (f2 - f1) / (x2 - x1);
    const double curvature = (d12 - d01) / (x2 - x0);
    if (!(sign * curvature > 0)) {
        return false;
    }
    const double vertex = (x0 + x1) / 2 - d01 / (2 * curvature);
    const double at = f1 + d01 * (vertex - x1) + curvature * (vertex - x0) * (vertex - x1);
    return vertex >= x0 && vertex <= x2 && sign * at <= std::fabs(f1) / 2;
}

// Where f is 0 around `zero`, a sample where it is: out to the last points where it is not, by halving
// towards the signed samples `left` and `right` (or the bounds); its middle, and half its width as the
// error (a zero of x e^(-1/x^2) lies anywhere where the values are 0).
Estimate ZeroRun(const RealFunction& f, double left, double zero, double right)
{
    double edges[2] = {zero, zero};
    const double outer[2] = {left, right};
    for (int side = 0; side < 2; ++side) {
        double inside = zero;
        double outside = outer[side];
        for (int step = 0; step < ZeroRunHalvings; ++step) {
            const double middle = inside + (outside - inside) / 2;
            if (middle == inside || middle == outside) {
                break;
            }
            const double value = f(middle);
            (value == 0 ? inside : outside) = middle;
        }
        edges[side] = outside == zero ? zero : outside;
    }
    const double middle = edges[0] + (edges[1] - edges[0]) / 2;
    return {middle, std::fmax((edges[1] - edges[0]) / 2, std::fabs(middle - zero))};
}

} // namespace

Found<Zero> FindZero(const RealFunction& f, const std::vector<double>& samples)
{
    std::vector<double> values;
    std::vector<std::size_t> signedSamples; // the samples where f has a sign, in order
    for (std::size_t i = 0; i < samples.size(); ++i) {
        values.push_back(f(samples[i]));
        if (std::isfinite(values[i]) && values[i] != 0) {
            signedSamples.push_back(i);
        }
    }
    std::string failure;
    int changes = 0;
    int dips = 0;
    const auto sign = [&](std::size_t i) { return values[i] > 0; };
    const auto magnitude = [&](std::size_t i) { return std::fabs(values[i]); };
    // A dip at signed sample k (its neighbours among the signed samples on either side, of its sign).
    const auto dip = [&](std::size_t k) -> std::optional<Zero> {
        const std::size_t n = signedSamples.size();
        if (n < 3 || dips == DipsTried) {
            return std::nullopt;
        }
        const std::size_t first = k == 0 ? 0 : (k + 1 == n ? n - 3 : k - 1);
        const std::size_t i0 = signedSamples[first];
        const std::size_t i1 = signedSamples[first + 1];
        const std::size_t i2 = signedSamples[first + 2];
        if (sign(i0) != sign(i1) || sign(i1) != sign(i2)) {
            return std::nullopt;
        }
        const std::size_t at = signedSamples[k];
        if ((k > 0 && magnitude(signedSamples[k - 1]) < magnitude(at)) ||
            (k + 1 < n && magnitude(signedSamples[k + 1]) < magnitude(at))) {
            return std::nullopt;
        }
        if (!DipsTowardZero(samples[i0], values[i0], samples[i1], values[i1], samples[i2], values[i2])) {
            return std::nullopt;
        }
        ++dips;
        const std::size_t low = k == 0 ? at : signedSamples[k - 1];
        return ZeroOfDip(f, samples[low], values[low], samples[at], values[at],
                         samples[k + 1 == n ? at : signedSamples[k + 1]]);
    };
    std::size_t next = 0; // the next signed sample
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (values[i] == 0) {
            // Touching where the nearest signed samples on both sides have one sign.
            const bool before = next > 0;
            const bool after = next < signedSamples.size();
            const bool touching =
                before && after && sign(signedSamples[next - 1]) == sign(signedSamples[next]);
            return Zero{ZeroRun(f, before ? samples[signedSamples[next - 1]] : samples.front(), samples[i],
                                after ? samples[signedSamples[next]] : samples.back()),
                        touching};
        }
        if (next == signedSamples.size() || signedSamples[next] != i) {
            continue;
        }
        const std::size_t k = next++;
        if (k > 0 && sign(signedSamples[k - 1]) != sign(i)) {
            if (changes++ == SignChangesTried) {
                break;
            }
            const std::size_t before = signedSamples[k - 1];
            const auto zero = ZeroOfSignChange(f, samples[before], values[before], samples[i], values[i]);
            if (const auto* found = std::get_if<Zero>(&zero)) {
                return *found;
            }
            if (failure.empty()) {
                failure = std::get<std::string>(zero);
            }
        } else if (k > 0) {
            if (const auto zero = dip(k - 1)) {
                return *zero;
            }
        }
    }
    if (!signedSamples.empty()) {
        if (const auto zero = dip(signedSamples.size() - 1)) {
            return *zero;
        }
    }
    if (!failure.empty()) {
        return failure;
    }
    return std::string(signedSamples.empty() ? "Undefined in bounds" : "No sign change");
}

} // namespace calcplot
