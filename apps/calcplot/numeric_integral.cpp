// Integrals: the 15-point Kronrod rule with the 7-point Gauss rule inside it on each part; their difference
// bounds the part's error, and the part with the largest bound is halved until the sum of the bounds is
// small enough or the halvings run out.
#include "numeric.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace calcplot {

namespace {

// Kronrod's nodes on [-1, 1] (the odd ones are Gauss's), and the weights of both rules.
constexpr std::array<double, 8> Nodes = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> KronrodWeights = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> GaussWeights = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

struct Part {
    double a, b;
    double value;    // Kronrod's
    double error;    // |Kronrod - Gauss|
    double absolute; // Kronrod's integral of |f|
};

// The two rules on [a, b]; nothing when f is undefined at a node.
std::optional<Part> Rules(const RealFunction& f, double a, double b)
{
    const double centre = a + (b - a) / 2;
    const double half = (b - a) / 2;
    double kronrod = 0;
    double gauss = 0;
    double absolute = 0;
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        const double offset = half * Nodes[i];
        const double left = f(centre - offset);
        const double right = i + 1 == Nodes.size() ? 0 : f(centre + offset);
        if (!std::isfinite(left) || !std::isfinite(right)) {
            return std::nullopt;
        }
        kronrod += KronrodWeights[i] * (left + right);
        absolute += KronrodWeights[i] * (std::fabs(left) + std::fabs(right));
        if (i % 2 == 1) {
            gauss += GaussWeights[i / 2] * (left + right);
        }
    }
    return Part{a, b, kronrod * half, std::fabs((kronrod - gauss) * half), absolute * std::fabs(half)};
}

} // namespace

Found<Estimate> Integrate(const RealFunction& f, double a, double b)
{
    const auto whole = Rules(f, a, b);
    if (!whole) {
        return std::string("Undefined in bounds");
    }
    std::vector<Part> parts{*whole};
    const auto sum = [&](double Part::*field) {
        double total = 0;
        for (const Part& part : parts) {
            total += part.*field;
        }
        return total;
    };
    const auto converged = [&](double share) { return sum(&Part::error) <= share * sum(&Part::absolute); };
    for (int split = 0; split < IntegralSplits && !converged(1e-12); ++split) {
        const auto worst = std::max_element(parts.begin(), parts.end(),
                                            [](const Part& p, const Part& q) { return p.error < q.error; });
        const double middle = worst->a + (worst->b - worst->a) / 2;
        const auto left = Rules(f, worst->a, middle);
        const auto right = Rules(f, middle, worst->b);
        if (!left || !right) {
            return std::string("Undefined in bounds");
        }
        *worst = *left;
        parts.push_back(*right);
    }
    const Estimate estimate{sum(&Part::value), sum(&Part::error)};
    // Where the halvings ran out, a bound above a millionth of the integral of |f| means the parts near a
    // pole keep adding to it.
    if (!std::isfinite(estimate.value) || !std::isfinite(estimate.error) || !converged(1e-6)) {
        return std::string("Does not converge");
    }
    return estimate;
}

} // namespace calcplot
