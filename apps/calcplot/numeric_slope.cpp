// Slopes: central differences at steps shrinking by 1.4, extrapolated in Richardson's table (Ridders'
// method), the estimate whose neighbours in the table agree best kept with their difference as its error.
#include "numeric.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace calcplot {

Found<Estimate> Slope(const RealFunction& f, double x, double h)
{
    constexpr double Shrink = 1.4;
    constexpr double Square = Shrink * Shrink;
    const auto central = [&](double step) { return (f(x + step) - f(x - step)) / (2 * step); };
    // A step small enough that f is defined on both sides; beside the end of its domain, half of that, so
    // that the first differences do not reach to where f bends most.
    double first = central(h);
    for (int level = 1; !std::isfinite(first) && level < SlopeLevels; ++level) {
        h /= Shrink;
        first = central(h);
        if (std::isfinite(first)) {
            h /= 2;
            first = central(h);
        }
    }
    if (!std::isfinite(first)) {
        return std::string("Undefined here");
    }
    const double start = h;
    constexpr auto Levels = static_cast<std::size_t>(SlopeLevels);
    std::array<std::array<double, Levels>, Levels> table{};
    table[0][0] = first;
    Estimate best{first, std::numeric_limits<double>::infinity()};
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
    if (!std::isfinite(best.value) || !std::isfinite(best.error)) {
        return std::string("Undefined here");
    }
    // Beside the slope, or where it is near 0 beside the values' own size over the first step.
    const double size =
        std::max(std::fabs(best.value), (std::fabs(f(x + start)) + std::fabs(f(x - start))) / start);
    if (best.error > 1e-6 * size) {
        return std::string("No slope here");
    }
    return best;
}

} // namespace calcplot
