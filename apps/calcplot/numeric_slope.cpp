// Slopes: the step shrinks until the slopes from the left and from the right agree (where they never do, a
// kink or a jump, there is no slope); then central differences at steps shrinking by 1.4, extrapolated in
// Richardson's table (Ridders' method), the estimate whose neighbours in the table agree best kept with
// their difference as its error.
#include "numeric.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace calcplot {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// The one-sided slope from x towards x + h (h < 0: from the left), from differences at h, h/2 and h/4
// extrapolated twice (second order).
double OneSided(const RealFunction& f, double x, double fx, double h)
{
    const auto difference = [&](double step) { return (f(x + step) - fx) / step; };
    const double wide = difference(h);
    const double middle = difference(h / 2);
    const double narrow = difference(h / 4);
    // Errors in h, h^2: eliminate the first with 2:1 steps, the second with 4:1.
    const double first = 2 * middle - wide;
    const double second = 2 * narrow - middle;
    return (4 * second - first) / 3;
}

// Ridders' method from step h: the best estimate of Richardson's table and its error.
Estimate Ridders(const RealFunction& f, double x, double h)
{
    constexpr double Shrink = 1.4;
    constexpr double Square = Shrink * Shrink;
    const auto central = [&](double step) { return (f(x + step) - f(x - step)) / (2 * step); };
    constexpr auto Levels = static_cast<std::size_t>(SlopeLevels);
    std::array<std::array<double, Levels>, Levels> table{};
    table[0][0] = central(h);
    Estimate best{table[0][0], std::numeric_limits<double>::infinity()};
    for (std::size_t i = 1; i < Levels; ++i) {
        h /= Shrink;
        table[0][i] = central(h);
        double factor = Square;
        for (std::size_t j = 1; j <= i; ++j) {
            table[j][i] = (table[j - 1][i] * factor - table[j - 1][i - 1]) / (factor - 1);
            factor *= Square;
            const double error = std::max(std::fabs(table[j][i] - table[j - 1][i]),
                                          std::fabs(table[j][i] - table[j - 1][i - 1]));
            if (error <= best.error) {
                best = {table[j][i], error};
            }
        }
        // Higher orders that grow apart again: rounding has taken over.
        if (std::fabs(table[i][i] - table[i - 1][i - 1]) >= 2 * best.error) {
            break;
        }
    }
    return best;
}

} // namespace

Found<Estimate> Slope(const RealFunction& f, double x, double h)
{
    const double fx = f(x);
    if (!std::isfinite(fx)) {
        return std::string("Undefined here");
    }
    // The smallest step: where x + h still differs from x by a million units of rounding.
    const double smallest = 1e6 * Epsilon * std::fmax(std::fabs(x), std::numeric_limits<double>::min());
    bool defined = false;
    for (int step = 0; step < SlopeSteps && h >= smallest; ++step, h /= 4) {
        const double right = OneSided(f, x, fx, h);
        const double left = OneSided(f, x, fx, -h);
        if (!std::isfinite(right) || !std::isfinite(left)) {
            continue;
        }
        defined = true;
        // Agreeing to a thousandth of the slope, or of the values' size over the step where the slope is
        // near 0; rounding in the differences is far below that down to the smallest step.
        const double size = std::fmax(std::fmax(std::fabs(right), std::fabs(left)), std::fabs(fx) / h * 1e-6);
        if (std::fabs(right - left) > 1e-3 * size) {
            continue;
        }
        // Central differences from a quarter of the step, where the one-sided slopes agree to far better;
        // estimates that do not settle (an infinite slope) mean a smaller step again.
        const Estimate best = Ridders(f, x, h / 4);
        if (std::isfinite(best.value) && best.error <= 1e-6 * size) {
            // Richardson's table's own differences, four times over: they can underrate the error.
            return Estimate{best.value, 4 * best.error + 8 * Epsilon * std::fabs(best.value)};
        }
    }
    return std::string(defined ? "No slope here" : "Undefined here");
}

} // namespace calcplot
