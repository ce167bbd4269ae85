// Minima: the best sample, Brent's minimiser (golden sections and parabolas) between its neighbours, and
// the zero of the slope there, which a smooth minimum gives far more exactly than the values do; ranked by
// their values only where these differ by more than the values' rounding.
#include "numeric.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace calcplot {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// f where it is defined, +infinity elsewhere: never the smallest.
double Worst(const RealFunction& f, double x)
{
    const double value = f(x);
    return std::isfinite(value) ? value : std::numeric_limits<double>::infinity();
}

// Brent's minimiser on [a, b]: the x it settles on, and the bracket's width then.
Estimate Minimise(const RealFunction& f, double a, double b)
{
    const double golden = (3 - std::sqrt(5.0)) / 2;
    double x = a + golden * (b - a);
    double w = x;
    double v = x;
    double fx = Worst(f, x);
    double fw = fx;
    double fv = fx;
    double d = 0;
    double e = 0;
    for (int iteration = 0; iteration < MinimiserIterations; ++iteration) {
        const double middle = (a + b) / 2;
        // Down to the rounding of x: a minimum at a jump or a kink is found that exactly, and a smooth one,
        // where the values stop telling points apart long before, is found by the slope's zero instead.
        const double tolerance = 2 * Epsilon * std::fabs(x) + std::numeric_limits<double>::denorm_min();
        if (std::fabs(x - middle) <= 2 * tolerance - (b - a) / 2) {
            break;
        }
        double p = 0;
        double q = 0;
        double r = 0;
        if (std::fabs(e) > tolerance) {
            r = (x - w) * (fx - fv); // a parabola through x, w and v
            q = (x - v) * (fx - fw);
            p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) {
                p = -p;
            } else {
                q = -q;
            }
            r = e;
            e = d;
        }
        if (std::fabs(p) < std::fabs(q * r / 2) && p > q * (a - x) && p < q * (b - x)) {
            d = p / q;
            const double u = x + d;
            if (u - a < 2 * tolerance || b - u < 2 * tolerance) {
                d = x < middle ? tolerance : -tolerance;
            }
        } else {
            e = (x < middle ? b : a) - x; // a golden section of the larger part
            d = golden * e;
        }
        const double u = x + (std::fabs(d) >= tolerance ? d : (d > 0 ? tolerance : -tolerance));
        const double fu = Worst(f, u);
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return {x, (b - a) + 4 * (2 * Epsilon * std::fabs(x) + std::numeric_limits<double>::denorm_min())};
}

// The slope at x from central differences at steps h, h/2 and h/4, extrapolated twice, and the error that
// rounding `noise` in each value makes of it.
Estimate SlopeAt(const RealFunction& f, double x, double h, double noise)
{
    double largest = 0;
    const auto central = [&](double step) {
        const double right = f(x + step);
        const double left = f(x - step);
        largest = std::fmax(largest, std::fmax(std::fabs(right), std::fabs(left)));
        return (right - left) / (2 * step);
    };
    const double wide = central(h);
    const double middle = central(h / 2);
    const double narrow = central(h / 4);
    const double twice = (64 * narrow - 20 * middle + wide) / 45;
    // (64 * 4 + 20 * 2 + 1) / 45 times the rounding of one difference at h.
    return {twice, 7 * std::fmax(noise, 4 * Epsilon * largest) / h};
}

// Where the slope changes sign from below 0 at a to above 0 at b, by bisection: the slope's zero with its
// error (the last bracket, and out to where the slope has its sign by more than its error), or nothing when
// it does not change sign so.
std::optional<Estimate> SlopeZero(const RealFunction& f, double a, double b, double h, double noise)
{
    const Estimate low = SlopeAt(f, a, h, noise);
    const Estimate high = SlopeAt(f, b, h, noise);
    if (!(low.value < 0 && high.value > 0)) {
        return std::nullopt;
    }
    const double left = a;
    const double right = b;
    for (int iteration = 0; iteration < PolishIterations; ++iteration) {
        const double middle = a + (b - a) / 2;
        if (middle <= a || middle >= b) {
            break;
        }
        const Estimate slope = SlopeAt(f, middle, h, noise);
        if (std::isnan(slope.value) || std::isnan(slope.error)) {
            return std::nullopt;
        }
        if (slope.value == 0) {
            a = b = middle;
            break;
        }
        (slope.value < 0 ? a : b) = middle;
    }
    // The slope's error there: its rounding, or how far it moves when the steps are halved.
    const double x = a + (b - a) / 2;
    const Estimate finer = SlopeAt(f, x, h / 2, noise);
    const double slopeError = std::fmax(finer.error, std::fabs(finer.value - SlopeAt(f, x, h, noise).value));
    if (!std::isfinite(slopeError)) {
        return std::nullopt;
    }
    double spread = 0;
    for (const int side : {-1, 1}) {
        double distance = std::fmax(b - a, 4 * Epsilon * std::fabs(x));
        bool sure = false;
        for (int step = 0; step < SpreadSteps && !sure; ++step) {
            if (x + side * distance <= left || x + side * distance >= right) {
                break;
            }
            sure = side * SlopeAt(f, x + side * distance, h, noise).value > slopeError;
            distance *= sure ? 1 : 16;
        }
        spread = std::fmax(spread, sure ? distance : right - left);
    }
    return Estimate{x, (b - a) + spread + 4 * Epsilon * std::fabs(x)};
}

} // namespace

double ValueNoise(const RealFunction& f, double x, double direction, double width)
{
    double step = 1024 * Epsilon * std::fmax(std::fabs(x), std::numeric_limits<double>::min());
    for (int tries = 0;; ++tries, step *= 1000) {
        double values[5];
        double largest = 0;
        for (int k = 0; k < 5; ++k) {
            values[k] = f(x + direction * k * step);
            largest = std::fmax(largest, std::fabs(values[k]));
        }
        const bool flat = values[0] == values[1] && values[1] == values[2] && values[2] == values[3] &&
                          values[3] == values[4];
        if (flat && tries < 8 && 1000 * step <= 1e-3 * width) {
            continue; // f steps by its rounding more coarsely than this: farther apart
        }
        // The fourth difference: a smooth f's own part of it is far smaller still.
        const double fourth = values[0] - 4 * values[1] + 6 * values[2] - 4 * values[3] + values[4];
        const double noise = std::fmax(4 * Epsilon * largest, std::fabs(fourth) / 2);
        return std::isfinite(noise) ? noise : 0;
    }
}

Minimum MinimumBetween(const RealFunction& f, double low, double start, double high)
{
    Minimum best{{start, start == low || start == high ? 0 : (high - low) / 2}, Worst(f, start), 0};
    if (!(high > low)) {
        return best;
    }
    const Estimate minimised = Minimise(f, low, high);
    const double minimisedValue = Worst(f, minimised.value);
    // The values' rounding near the minimiser's x, the lesser of the two sides (one may reach past a jump).
    const double noise = std::fmin(ValueNoise(f, minimised.value, -1, high - low),
                                   ValueNoise(f, minimised.value, 1, high - low));
    const auto polished = SlopeZero(f, low, high, (high - low) / 8, noise);
    const double polishedValue =
        polished ? Worst(f, polished->value) : std::numeric_limits<double>::infinity();
    best.noise = noise;
    // The slope's zero where its value is the lowest within rounding; the minimiser's where that is lower
    // still; the start where it is lower than both by more than rounding.
    if (polished && polishedValue <= std::fmin(minimisedValue, best.value) + 2 * noise) {
        best.x = *polished;
        best.value = polishedValue;
    } else if (minimisedValue <= best.value + 2 * noise) {
        best.x = minimised;
        best.value = minimisedValue;
    } else {
        // The minimiser's bracket closed on the start, or the start is lower than all it found.
        best.x.error = std::fmax(best.x.error, std::fabs(start - minimised.value) + minimised.error);
        if (std::fabs(start - minimised.value) <= minimised.error) {
            best.x.error = minimised.error;
        }
    }
    return best;
}

Found<Estimate> FindMinimum(const RealFunction& f, const std::vector<double>& samples)
{
    std::size_t best = samples.size();
    double bestValue = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value = f(samples[i]);
        if (std::isfinite(value) && (best == samples.size() || value < bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    if (best == samples.size()) {
        return std::string("Undefined in bounds");
    }
    const double low = samples[best == 0 ? 0 : best - 1];
    const double high = samples[best + 1 == samples.size() ? best : best + 1];
    return MinimumBetween(f, low, samples[best], high).x;
}

} // namespace calcplot
