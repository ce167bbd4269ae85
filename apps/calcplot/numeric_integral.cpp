// Integrals: the 15-point Kronrod rule with the 7-point Gauss rule inside it on each part; their difference
// bounds the part's error, and the part with the largest bound is halved until the sum of the bounds is
// small enough or the halvings run out. Where they run out, the worst part holds an integrable singularity
// (or a pole): the double-exponential rule takes the bounds and that point as its ends.
#include "numeric.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct Part {
    double a, b;
    double value = 0;       // Kronrod's
    double error = 0;       // |Kronrod - Gauss|, infinite where f is not finite at a node
    double absolute = 0;    // Kronrod's integral of |f|
    bool undefined = false; // f is NaN at a node
    bool halvable = true;
};

// The two rules on [a, b]. The error is the rules' difference made more cautious where it is large beside the
// variation of f over the part (Piessens' rule of thumb: it underrates the error near a singularity).
Part Rules(const RealFunction& f, double a, double b)
{
    const double centre = a + (b - a) / 2;
    const double half = (b - a) / 2;
    double kronrod = 0;
    double gauss = 0;
    double absolute = 0;
    std::array<double, 2 * Nodes.size() - 1> values{};
    Part part{a, b};
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        const double offset = half * Nodes[i];
        const double left = f(centre - offset);
        const double right = i + 1 == Nodes.size() ? 0 : f(centre + offset);
        if (!std::isfinite(left) || !std::isfinite(right)) {
            part.error = Infinity;
            part.undefined = std::isnan(left) || std::isnan(right);
            return part;
        }
        values[2 * i] = left;
        values[std::min(2 * i + 1, values.size() - 1)] = right;
        kronrod += KronrodWeights[i] * (left + right);
        absolute += KronrodWeights[i] * (std::fabs(left) + std::fabs(right));
        if (i % 2 == 1) {
            gauss += GaussWeights[i / 2] * (left + right);
        }
    }
    // The integral of |f - its mean| over the part.
    const double mean = kronrod / 2;
    double variation = 0;
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        const double right = i + 1 == Nodes.size() ? mean : values[2 * i + 1];
        variation += KronrodWeights[i] * (std::fabs(values[2 * i] - mean) + std::fabs(right - mean));
    }
    double error = std::fabs((kronrod - gauss) * half);
    variation *= std::fabs(half);
    if (variation > 0 && error > 0) {
        const double ratio = 200 * error / variation;
        error = variation * std::fmin(1, ratio * std::sqrt(ratio));
    }
    part.value = kronrod * half;
    part.absolute = absolute * std::fabs(half);
    part.error = std::fmax(error, 50 * Epsilon * part.absolute);
    return part;
}

// The singular point the halvings closed in on: an end of the bounds when the worst part reaches it, else
// where |f| is largest near the worst part (golden sections over 16 of its widths on each side, then the
// doubles around the best point).
double SingularPoint(const RealFunction& f, const Part& worst, double a, double b)
{
    if (worst.a == a || worst.b == b) {
        return worst.a == a ? a : b;
    }
    const auto size = [&](double x) {
        const double value = f(x);
        return std::isfinite(value) ? std::fabs(value) : Infinity;
    };
    const double width = worst.b - worst.a;
    double low = std::fmax(a, worst.a - 16 * width);
    double high = std::fmin(b, worst.b + 16 * width);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double left = high - golden * (high - low);
    double right = low + golden * (high - low);
    double atLeft = size(left);
    double atRight = size(right);
    for (int step = 0; step < SingularSections && right > left; ++step) {
        if (atLeft >= atRight) {
            high = right;
            right = left;
            atRight = atLeft;
            left = high - golden * (high - low);
            atLeft = size(left);
        } else {
            low = left;
            left = right;
            atLeft = atRight;
            right = low + golden * (high - low);
            atRight = size(right);
        }
    }
    double point = atLeft >= atRight ? left : right;
    double largest = std::fmax(atLeft, atRight);
    double x = point;
    for (int k = 0; k < SingularScan; ++k) {
        x = std::nextafter(x, -Infinity);
    }
    for (int k = 0; k <= 2 * SingularScan && x < b; ++k, x = std::nextafter(x, Infinity)) {
        if (x > a && size(x) > largest) {
            point = x;
            largest = size(x);
        }
    }
    return point;
}

} // namespace

Found<Estimate> Integrate(const RealFunction& f, double a, double b)
{
    std::vector<Part> parts{Rules(f, a, b)};
    const auto sum = [&](double Part::*field) {
        double total = 0;
        for (const Part& part : parts) {
            total += part.*field;
        }
        return total;
    };
    const auto converged = [&](double share) { return sum(&Part::error) <= share * sum(&Part::absolute); };
    const auto worse = [](const Part& p, const Part& q) {
        return (p.halvable ? p.error : -1) < (q.halvable ? q.error : -1);
    };
    for (int split = 0; split < IntegralSplits && !converged(1e-12); ++split) {
        const auto worst = std::max_element(parts.begin(), parts.end(), worse);
        const double middle = worst->a + (worst->b - worst->a) / 2;
        if (!worst->halvable || !(middle > worst->a && middle < worst->b)) {
            if (!worst->halvable) {
                break;
            }
            // As narrow as a double allows: its nodes run together, and the rules' difference tells nothing.
            worst->halvable = false;
            worst->error = Infinity;
            continue;
        }
        const Part right = Rules(f, middle, worst->b);
        *worst = Rules(f, worst->a, middle);
        parts.push_back(right);
    }
    Estimate estimate{sum(&Part::value), sum(&Part::error)};
    if (converged(1e-12)) {
        return estimate;
    }
    const auto worst = std::max_element(parts.begin(), parts.end(),
                                        [](const Part& p, const Part& q) { return p.error < q.error; });
    if (worst->undefined) {
        return std::string("Undefined in bounds");
    }
    // The double-exponential rule with the worst part's singular point as an end.
    const double point = SingularPoint(f, *worst, a, b);
    Estimate ends{0, 0};
    for (const auto& [from, to] : {std::pair{a, point}, std::pair{point, b}}) {
        if (!(to > from)) {
            continue;
        }
        const auto piece = IntegrateToEnds(f, from, to);
        if (const auto* why = std::get_if<std::string>(&piece)) {
            if (*why == "Undefined in bounds") {
                return *why;
            }
            ends.error = Infinity;
            break;
        }
        ends.value += std::get<Estimate>(piece).value;
        ends.error += std::get<Estimate>(piece).error;
    }
    // Where the halvings closed in on a point, the rules' differences there tell little: the two estimates
    // bound each other's error.
    const bool closedIn = worst->b - worst->a <= 1e-9 * (b - a);
    const double apart = std::fabs(ends.value - estimate.value);
    if (closedIn && std::isfinite(ends.error)) {
        estimate = {ends.value, apart > ends.error + estimate.error ? apart + ends.error : ends.error};
    } else if (ends.error < estimate.error) {
        estimate = ends;
    }
    // A bound still above a millionth of the integral of |f| means the parts near a pole keep adding to it.
    const double absolute = std::fmax(sum(&Part::absolute), std::fabs(estimate.value));
    if (!std::isfinite(estimate.value) || !(estimate.error <= 1e-6 * absolute)) {
        return std::string("Does not converge");
    }
    return estimate;
}

} // namespace calcplot
