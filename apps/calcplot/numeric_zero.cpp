// Zeros: a sign change between neighbouring samples, narrowed by Brent's method (bisection, the secant and
// inverse quadratic interpolation), and checked to be a crossing rather than a jump.
#include "number_format.hpp"
#include "numeric.hpp"

#include <cmath>
#include <limits>
#include <optional>

namespace calcplot {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// Brent's method on [a, b], where f(a) and f(b) have opposite signs: the point it narrows the sign change
// down to, or nothing when f is undefined on the way.
std::optional<double> Brent(const RealFunction& f, double a, double fa, double b, double fb, double absolute)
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
        const double tolerance = 2 * Epsilon * std::fabs(b) + absolute;
        const double middle = (c - b) / 2;
        if (std::fabs(middle) <= tolerance || fb == 0) {
            return b;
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
    return b;
}

} // namespace

double RoundAnswer(double x, double scale) { return RoundNumberNear(x, 4 * Epsilon * std::fabs(scale)); }

Found<double> FindZero(const RealFunction& f, const std::vector<double>& samples, double scale)
{
    std::vector<double> values;
    for (const double x : samples) {
        values.push_back(f(x));
    }
    if (values.front() == 0 || values.back() == 0) {
        return RoundAnswer(values.front() == 0 ? samples.front() : samples.back(), scale);
    }
    const double absolute = Epsilon * std::fabs(scale);
    std::string failure;
    int tried = 0;
    // Between each two samples where f has a sign, the samples between them being those where it is 0 or
    // undefined: a sign change, at a sample where f is 0 when there is one.
    std::size_t previous = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(values[i]) || values[i] == 0) {
            continue;
        }
        const std::size_t before = previous;
        previous = i;
        if (before == samples.size() || (values[before] > 0) == (values[i] > 0)) {
            continue;
        }
        for (std::size_t between = before + 1; between < i; ++between) {
            if (values[between] == 0) {
                return RoundAnswer(samples[between], scale);
            }
        }
        if (tried++ == SignChangesTried) {
            break;
        }
        const auto zero = Brent(f, samples[before], values[before], samples[i], values[i], absolute);
        // Where f crosses 0 its value there is tiny beside its values at the samples; at a jump it is not.
        const bool crossing =
            zero && std::fabs(f(*zero)) <= 1e-6 * (std::fabs(values[before]) + std::fabs(values[i]));
        if (crossing) {
            return RoundAnswer(*zero, scale);
        }
        if (failure.empty()) {
            failure = zero ? "No zero, the function jumps" : "Undefined in bounds";
        }
    }
    if (!failure.empty()) {
        return failure;
    }
    for (const double value : values) {
        if (std::isfinite(value)) {
            return std::string("No sign change");
        }
    }
    return std::string("Undefined in bounds");
}

} // namespace calcplot
