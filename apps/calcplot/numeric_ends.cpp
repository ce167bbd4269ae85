// The double-exponential (tanh-sinh) rule: x = centre + half * tanh(pi/2 sinh t), the trapezoid rule in t
// with steps halved level by level. Its nodes crowd towards both ends without reaching them, so that an
// integrable singularity at an end costs only the part beyond the last node a double can tell from the end,
// which the power of the last two nodes' values estimates.
#include "numeric.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace calcplot {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr double LastT = 6.5; // beyond it the distance to an end is below the smallest double

// e^x and ln(x) from arithmetic alone (a power of two times a series), so that every build places the same
// nodes and gives the same answer whatever its mathematics library: within a few units of rounding.
double Exp(double x)
{
    if (x < -745) {
        return 0;
    }
    const double twos = std::nearbyint(x / std::numbers::ln2);
    const double r = x - twos * std::numbers::ln2; // |r| <= ln 2 / 2
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= 20; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(twos));
}

double Log(double x)
{
    int twos = 0;
    const double m = std::frexp(x, &twos) * std::numbers::sqrt2; // in [sqrt(1/2), sqrt(2))
    const double z = (m - 1) / (m + 1);                          // ln m = 2 atanh z, |z| < 0.172
    double power = z;
    double sum = 0;
    for (int n = 1; n <= 41; n += 2) {
        sum += power / n;
        power *= z * z;
    }
    return 2 * sum + (twos - 0.5) * std::numbers::ln2;
}

double Sinh(double t) { return (Exp(t) - Exp(-t)) / 2; }
double Cosh(double t) { return (Exp(t) + Exp(-t)) / 2; }

// The nodes on one side: their distances to the end (after rounding) and f's values there.
struct Node {
    double t, distance, value;
};

// The integral over the distances below the innermost node's (and half a step `step` in t further) from
// an end, where f goes as the power of the distance fitted to the innermost node and the nearest one at
// least four times as far; NaN where that power is not integrable.
double Tail(const std::vector<Node>& side, double width, double step)
{
    if (side.empty()) {
        return 0;
    }
    const Node* inner = &side[0];
    for (const Node& node : side) {
        inner = node.distance < inner->distance ? &node : inner;
    }
    const Node* outer = nullptr;
    for (const Node& node : side) {
        if (node.distance >= 4 * inner->distance && (!outer || node.distance < outer->distance)) {
            outer = &node;
        }
    }
    const double shrink = Exp(-std::numbers::pi * Sinh(inner->t + step / 2));
    const double cut = std::fmin(inner->distance, width * shrink / (1 + shrink));
    if (!outer || inner->value == 0 || (inner->value > 0) != (outer->value > 0)) {
        return std::fabs(inner->value) * cut; // no power to fit: the size of what is left, as a guess
    }
    const double power = Log(inner->value / outer->value) / Log(outer->distance / inner->distance);
    if (!(power < 1)) {
        return std::nan("");
    }
    return inner->value * Exp(-power * Log(cut / inner->distance)) * cut / (1 - power);
}

} // namespace

Found<Estimate> IntegrateToEnds(const RealFunction& f, double a, double b)
{
    const double width = b - a;
    const double half = width / 2;
    double sum = 0;      // of weight * f over the nodes so far
    double absolute = 0; // of weight * |f|
    double rounding = 0; // of weight * |f| * (how far rounding moved the node) / (its distance to the end)
    std::vector<Node> sides[2]; // towards a, towards b
    double previous = 0;
    double step = 1;
    double change = std::numeric_limits<double>::infinity();
    for (int level = 0; level <= TanhSinhLevels; ++level) {
        step = level == 0 ? 1 : step / 2;
        // Level 0 has every whole t, each later one the odd multiples of its step.
        const int stride = level == 0 ? 1 : 2;
        for (int k = level == 0 ? 0 : 1; k * step < LastT; k += stride) {
            const double t = k * step;
            const double u = std::numbers::pi / 2 * Sinh(t);
            const double shrink = Exp(-2 * u);                     // e^(-2u)
            const double distance = width * shrink / (1 + shrink); // to the nearer end
            const double weight =
                half * std::numbers::pi / 2 * Cosh(t) * 4 * shrink / ((1 + shrink) * (1 + shrink));
            for (int side = 0; side < (k == 0 ? 1 : 2); ++side) {
                const double end = side == 0 ? a : b;
                const double x = k == 0 ? a + half : (side == 0 ? a + distance : b - distance);
                if (k > 0 && (x == end || !(distance >= std::numeric_limits<double>::min()))) {
                    continue;
                }
                const double value = f(x);
                if (std::isnan(value)) {
                    return std::string("Undefined in bounds");
                }
                if (!std::isfinite(value)) {
                    return std::string("Does not converge");
                }
                sum += weight * value;
                absolute += weight * std::fabs(value);
                if (k > 0) {
                    const double moved = std::fabs(std::fabs(end - x) - distance);
                    rounding += weight * std::fabs(value) * moved / distance;
                    sides[side].push_back({t, std::fabs(end - x), value});
                }
            }
        }
        const double estimate = sum * step;
        change = std::fabs(estimate - previous);
        previous = estimate;
        if (level >= 3 && change <= 1e-14 * absolute * step) {
            break;
        }
    }
    // The parts beyond the innermost nodes.
    Estimate result{previous, change + 4 * Epsilon * absolute * step + rounding * step};
    for (const std::vector<Node>& side : sides) {
        const double tail = Tail(side, width, step);
        if (std::isnan(tail)) {
            return std::string("Does not converge");
        }
        result.value += tail;
        result.error += std::fabs(tail);
    }
    return result;
}

} // namespace calcplot
