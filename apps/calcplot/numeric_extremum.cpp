// Minima: the best sample, Brent's minimiser (golden sections and parabolas) between its neighbours, and
// the zero of the slope there, which a flat minimum gives far more exactly than the values do.
#include "numeric.hpp"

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
    return std::isnan(value) ? std::numeric_limits<double>::infinity() : value;
}

// Brent's minimiser on [a, b]: the x it settles on.
double Minimise(const RealFunction& f, double a, double b, double absolute)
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
        const double tolerance = 2 * Epsilon * std::fabs(x) + absolute;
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
    return x;
}

// The slope at x from central differences at steps h, h/2 and h/4, extrapolated twice.
double Slope(const RealFunction& f, double x, double h)
{
    const auto central = [&](double step) { return (f(x + step) - f(x - step)) / (2 * step); };
    return (64 * central(h / 4) - 20 * central(h / 2) + central(h)) / 45;
}

// Where the slope changes sign from below 0 at a to above 0 at b, by bisection: the zero of the slope, or
// nothing when it does not change sign so.
std::optional<double> SlopeZero(const RealFunction& f, double a, double b, double h)
{
    double low = Slope(f, a, h);
    double high = Slope(f, b, h);
    if (!(low < 0 && high > 0)) {
        return std::nullopt;
    }
    for (int iteration = 0; iteration < PolishIterations; ++iteration) {
        const double middle = a + (b - a) / 2;
        if (middle <= a || middle >= b) {
            break;
        }
        const double slope = Slope(f, middle, h);
        if (std::isnan(slope)) {
            return std::nullopt;
        }
        (slope < 0 ? a : b) = middle;
        (slope < 0 ? low : high) = slope;
        if (slope == 0) {
            return middle;
        }
    }
    return std::fabs(low) <= std::fabs(high) ? a : b;
}

} // namespace

Found<double> FindMinimum(const RealFunction& f, const std::vector<double>& samples, double scale)
{
    std::size_t best = samples.size();
    double bestValue = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value = f(samples[i]);
        if (!std::isnan(value) && (best == samples.size() || value < bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    if (best == samples.size()) {
        return std::string("Undefined in bounds");
    }
    const double low = samples[best == 0 ? 0 : best - 1];
    const double high = samples[best + 1 == samples.size() ? best : best + 1];
    double answer = samples[best];
    double answerValue = bestValue;
    if (high > low) {
        const double spacing = (high - low) / 2;
        // The slope's zero first: of the candidates the first with the smallest value is the answer.
        const auto polished = SlopeZero(f, low, high, spacing / 4);
        const double minimised = Minimise(f, low, high, Epsilon * spacing);
        for (const auto candidate : {polished, std::optional<double>(minimised)}) {
            if (!candidate) {
                continue;
            }
            const double rounded = RoundAnswer(*candidate, scale);
            const double value = Worst(f, rounded);
            if (value < answerValue) {
                answer = rounded;
                answerValue = value;
            }
        }
    }
    return answer;
}

} // namespace calcplot
