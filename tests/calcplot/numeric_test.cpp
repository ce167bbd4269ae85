// The calculations in process against problems of the numerical literature, whose true values were computed
// with MPFR at 256 bits (given to more digits than a double holds): each answer lies within its error bound
// of the truth, and the bound leaves all ten digits where a double can give them.
#include "numeric.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace calcplot {
namespace {

using std::numbers::pi;
const double nan = std::nan("");

// The bounds and 127 points evenly between them, as the graph's columns lie between two bounds.
std::vector<double> Samples(double left, double right)
{
    std::vector<double> samples;
    for (int k = 0; k <= 128; ++k) {
        samples.push_back(k == 128 ? right : left + (right - left) * k / 128);
    }
    return samples;
}

template <class T> std::string Why(const Found<T>& found)
{
    return std::holds_alternative<std::string>(found) ? std::get<std::string>(found) : "";
}

// The truth within the error bound, and the bound within `digits` (relative; absolute at a truth of 0).
void ExpectWithin(const Estimate& found, double truth, double digits)
{
    EXPECT_LE(std::fabs(found.value - truth), found.error) << "the error bound is smaller than the error";
    EXPECT_LE(found.error, digits * std::fmax(std::fabs(truth), truth == 0 ? 1 : 0))
        << "value " << found.value << " error " << found.error;
}

struct Case {
    const char* name;
    RealFunction f;
    double left, right;
    double truth; // NaN: refused, for the reason `refused`
    const char* refused = "";
    double digits = 1e-10; // the largest error bound, relative to the truth
};

TEST(Numeric, ZeroWithinItsBoundAndTenDigitsWhereTheyExist)
{
    const Case cases[] = {
        // Alefeld, Potra and Shi's and other classic test equations.
        {"x^(1/5) - 5^(1/5)", [](double x) { return std::pow(x, 0.2) - std::pow(5.0, 0.2); }, 1, 100, 5},
        {"(20x-1)/(19x)", [](double x) { return (20 * x - 1) / (19 * x); }, 0.01, 1, 0.05},
        {"x^12-1", [](double x) { return std::pow(x, 12) - 1; }, 0, 5, 1},
        {"sin(x)-x/2", [](double x) { return std::sin(x) - x / 2; }, pi / 2, pi,
         1.895494267033980947144035738094},
        {"Wallis: x^3-2x-5", [](double x) { return x * x * x - 2 * x - 5; }, 2, 3,
         2.094551481542326591482386540579},
        {"x e^x - 1 (omega)", [](double x) { return x * std::exp(x) - 1; }, 0, 1,
         0.5671432904097838729999686622104},
        {"cos(x)-x", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151606416553120876739},
        // Small zeros keep their digits: the rounding is relative to the zero, not to the bounds.
        {"x^2+1e4x-0.6", [](double x) { return x * x + 1e4 * x - 0.6; }, 0, 1,
         5.999999964000000209955391259504e-5},
        {"tan(x)-1.2e-12", [](double x) { return std::tan(x) - 1.2e-12; }, 0, 1,
         1.199999999999999935474298231791e-12},
        // Values that step by their rounding (of e^x, near 1) 16000 and 1e12 doubles apart: crossings, the
        // second known to the steps' width.
        {"e^x-1-6e-5", [](double x) { return std::exp(x) - 1 - 6e-5; }, 0, 1,
         5.99982000719967616754724726097e-5},
        {"e^x-1-1.2e-12", [](double x) { return std::exp(x) - 1 - 1.2e-12; }, 0, 1,
         1.19999999999927993547429938387e-12, "", 1e-3},
        {"a zero at 0", [](double x) { return x * x * x + x; }, -1, 2, 0, "", 1e-12},
        {"x e^(-1/x^2): 0 for |x| < 0.037", [](double x) { return x == 0 ? 0 : x * std::exp(-1 / (x * x)); },
         -1, 4, 0, "", 0.04},
        {"sin at a sample", [](double x) { return std::sin(x); }, -1, 1, 0, "", 1e-12},
        // Infinite slopes at the crossing.
        {"cbrt(x-0.3)", [](double x) { return std::cbrt(x - 0.3); }, -1, 1, 0.3},
        {"(x-0.3)^(1/9)",
         [](double x) { return std::copysign(std::pow(std::fabs(x - 0.3), 1.0 / 9), x - 0.3); }, -1, 1, 0.3},
        // A triple zero written out: the values' rounding hides where it lies within 1e-5.
        {"x^3-3x^2+3x-1", [](double x) { return x * x * x - 3 * x * x + 3 * x - 1; }, 0, 3, 1, "", 1e-3},
        {"at the left bound", [](double x) { return x - 1; }, 1, 2, 1},
        {"at the right bound", [](double x) { return x - 2; }, 1, 2, 2},
        // The pole at 0 changes sign first; the search passes over it to the zero at 1.
        {"1/x-1", [](double x) { return 1 / x - 1; }, -1, 2, 1},
        {"beside a domain's end", [](double x) { return std::sqrt(x) - 0.5; }, -1, 1, 0.25},
        // Touching 0 between samples, and two zeros closer than the samples.
        {"x^2", [](double x) { return x * x; }, -1, 1.5, 0, "", 1e-12},
        {"(x-1)^2 (the values' rounding hides 1e-8 around it)", [](double x) { return (x - 1) * (x - 1); }, 0,
         3, 1, "", 1e-7},
        {"1 - cos(x-0.7)", [](double x) { return 1 - std::cos(x - 0.7); }, 0, 3, 0.7, "", 1e-7},
        {"close zeros", [](double x) { return (x - 0.99999999999) * (x - 1.00000000002); }, 0.5,
         1.00000000004, 0.99999999999},
        {"no zero", [](double x) { return x * x + 1; }, -1, 1, nan, "No sign change"},
        {"tan", [](double x) { return std::tan(x); }, 1, 2, nan, "No zero, the function jumps"},
        {"a step", [](double x) { return std::floor(x) - 0.5; }, 0, 2, nan, "No zero, the function jumps"},
        {"a steep jump", [](double x) { return std::floor(x) - 0.5 + 1e3 * (x - 1); }, 0.9995, 1.0006, nan,
         "No zero, the function jumps"},
        {"a pole", [](double x) { return 1 / (x - 0.3); }, 0, 1, nan, "No zero, the function jumps"},
        {"undefined", [](double x) { return std::sqrt(x); }, -2, -1, nan, "Undefined in bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = FindZero(c.f, Samples(c.left, c.right));
        EXPECT_EQ(Why(found), c.refused);
        if (const auto* zero = std::get_if<Zero>(&found)) {
            ExpectWithin(zero->x, c.truth, c.digits);
        }
    }
}

TEST(Numeric, ZeroSaysWhetherItTouches)
{
    const auto touches = [](const RealFunction& f, double left, double right) {
        const auto found = FindZero(f, Samples(left, right));
        return std::holds_alternative<Zero>(found) && std::get<Zero>(found).touching;
    };
    EXPECT_TRUE(touches([](double x) { return x * x; }, -1, 1));    // 0 is a sample
    EXPECT_TRUE(touches([](double x) { return -x * x; }, -1, 1.5)); // between samples
    EXPECT_FALSE(touches([](double x) { return x * x - 2; }, 0, 2));
    EXPECT_FALSE(touches([](double x) { return x * x * x; }, -1, 1));
}

TEST(Numeric, MinimumWithinItsBound)
{
    const Case cases[] = {
        // Test problems of one-variable global minimisation (Hansen, Jaumard and Lu's set: 2, 5, 6, 13, 15,
        // 18, 20) and Brent's.
        {"sin(x)+sin(10x/3)", [](double x) { return std::sin(x) + std::sin(10 * x / 3); }, 2.7, 7.5,
         5.145735290256127957633124585354},
        {"-(1.4-3x)sin(18x)", [](double x) { return -(1.4 - 3 * x) * std::sin(18 * x); }, 0, 1.2,
         0.9660858038268509926271474616132},
        {"-(x+sin(x))e^(-x^2)", [](double x) { return -(x + std::sin(x)) * std::exp(-x * x); }, -10, 10,
         0.6795786600198815397288381602301},
        {"-x^(2/3)-(1-x^2)^(1/3)", [](double x) { return -std::cbrt(x * x) - std::cbrt(1 - x * x); }, 0.001,
         0.99, 0.7071067811865475244008443621048},
        {"(x^2-5x+6)/(x^2+1)", [](double x) { return (x * x - 5 * x + 6) / (x * x + 1); }, -5, 5,
         2.414213562373095048801688724210},
        {"(x-2)^2 then 2ln(x-2)+1",
         [](double x) { return x <= 3 ? (x - 2) * (x - 2) : 2 * std::log(x - 2) + 1; }, 0, 6, 2},
        {"-(x-sin(x))e^(-x^2)", [](double x) { return -(x - std::sin(x)) * std::exp(-x * x); }, -10, 10,
         1.195136641756660681479715287244},
        {"x^4+2x^2+x+3", [](double x) { return x * x * x * x + 2 * x * x + x + 3; }, -2, 2,
         -0.2367329038645630994539611940760},
        {"e^x+0.01/x", [](double x) { return std::exp(x) + 0.01 / x; }, 0.0001, 1,
         0.09534461720025875040000076993341},
        // A flat minimum whose values stop telling points apart 1e-8 from it; at 0.
        {"(x-1)^2+0.5", [](double x) { return (x - 1) * (x - 1) + 0.5; }, -2, 3, 1},
        {"x^2", [](double x) { return x * x; }, -1, 2, 0, "", 1e-12},
        // Kinks, jumps, bounds, a domain's end.
        {"a kink", [](double x) { return std::fabs(x - 1.3) + 0.5; }, -2, 3, 1.3},
        {"a jump down", [](double x) { return x - std::floor(x); }, 0.3, 1.7, 1},
        {"floor(3x)-x: just before a jump", [](double x) { return std::floor(3 * x) - x; }, -2.3, 2.14, -2},
        {"the left bound", [](double x) { return x * x; }, 1, 3, 1},
        {"the right bound", [](double x) { return -x * x; }, -1, 2, 2},
        {"a domain's end", [](double x) { return std::sqrt(x); }, -1, 4, 0, "", 1e-12},
        {"undefined", [](double x) { return std::log(x); }, -2, -1, nan, "Undefined in bounds"},
        {"infinite everywhere", [](double) { return 1 / 0.0; }, -3, 3, nan, "Undefined in bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = FindMinimum(c.f, Samples(c.left, c.right));
        EXPECT_EQ(Why(found), c.refused);
        if (const auto* x = std::get_if<Estimate>(&found)) {
            ExpectWithin(*x, c.truth, c.digits);
        }
    }
}

TEST(Numeric, IntegralWithinItsBound)
{
    const Case cases[] = {
        {"x^2", [](double x) { return x * x; }, 0, 3, 9},
        {"e^x", [](double x) { return std::exp(x); }, 0, 1, 1.718281828459045235360287471353},
        {"steps", [](double x) { return std::floor(x); }, 0, 2.5, 2},
        // Bailey, Jeyabalan and Li's quadrature tests 1 to 10: smooth, then singular at an end.
        {"t log(1+t)", [](double t) { return t * std::log1p(t); }, 0, 1, 0.25},
        {"t^2 atan(t)", [](double t) { return t * t * std::atan(t); }, 0, 1,
         0.2106572512258069881080923021830},
        {"e^t cos(t)", [](double t) { return std::exp(t) * std::cos(t); }, 0, pi / 2,
         1.905238690482675827736517833352},
        {"atan(sqrt(2+t^2))/((1+t^2)sqrt(2+t^2))",
         [](double t) { return std::atan(std::sqrt(2 + t * t)) / ((1 + t * t) * std::sqrt(2 + t * t)); }, 0,
         1, 0.5140418958900707613976297395769},
        {"sqrt(t) log(t)", [](double t) { return std::sqrt(t) * std::log(t); }, 0, 1, -4.0 / 9},
        {"sqrt(1-t^2)", [](double t) { return std::sqrt(1 - t * t); }, 0, 1,
         0.7853981633974483096156608458199},
        {"sqrt(t)/sqrt(1-t^2)", [](double t) { return std::sqrt(t) / std::sqrt(1 - t * t); }, 0, 1,
         1.198140234735592207439922492280, "", 1e-7},
        {"log(t)^2", [](double t) { return std::log(t) * std::log(t); }, 0, 1, 2},
        {"log(cos(t))", [](double t) { return std::log(std::cos(t)); }, 0, pi / 2,
         -1.088793045151801065250344449119, "", 1e-7},
        {"sqrt(tan(t))", [](double t) { return std::sqrt(std::tan(t)); }, 0, pi / 2,
         2.221441469079183123507940495030, "", 1e-6},
        // Gander and Gautschi's adaptive quadrature tests: peaks, oscillations, kinks (true values by mpmath
        // at 34 digits).
        {"23/25 cosh(x)-cos(x)", [](double x) { return 23.0 / 25 * std::cosh(x) - std::cos(x); }, -1, 1,
         0.4794282266888016673585779618353075},
        {"1/(x^4+x^2+0.9)", [](double x) { return 1 / (x * x * x * x + x * x + 0.9); }, -1, 1,
         1.582232963729672933117468949026169},
        {"x/(e^x-1)", [](double x) { return x / (std::exp(x) - 1); }, 0, 1,
         0.7775046341122482764175865454257105},
        {"2/(2+sin(10 pi x))", [](double x) { return 2 / (2 + std::sin(10 * pi * x)); }, 0, 1,
         1.154700538379251529018297561003915},
        {"sin(100 pi x)/(pi x)", [](double x) { return std::sin(100 * pi * x) / (pi * x); }, 0.1, 1,
         0.009098637539166842915557830641126027},
        {"50/(pi(2500x^2+1))", [](double x) { return 50 / (pi * (2500 * x * x + 1)); }, 0, 10,
         0.4993633810764567446362485183117617},
        {"1/(1+(230x-30)^2)", [](double x) { return 1 / (1 + (230 * x - 30) * (230 * x - 30)); }, 0, 1,
         0.01349248564946777269188547624864779},
        {"4pi^2 x sin(20 pi x)cos(2 pi x)",
         [](double x) { return 4 * pi * pi * x * std::sin(20 * pi * x) * std::cos(2 * pi * x); }, 0, 1,
         -0.6346651825433925734267966430867683},
        {"cos(cos(x)+3sin(x)+2cos(2x)+3sin(2x)+3cos(3x))",
         [](double x) {
             return std::cos(std::cos(x) + 3 * std::sin(x) + 2 * std::cos(2 * x) + 3 * std::sin(2 * x) +
                             3 * std::cos(3 * x));
         },
         0, pi, 0.8386763426944296145425546995858562},
        {"a kink and a corner", [](double x) { return x < 1 ? x + 1 : (x <= 3 ? 3 - x : 2); }, 0, 5, 7.5},
        {"sin(1000x)", [](double x) { return std::sin(1000 * x); }, 0, 1,
         0.000437620923709297008921750773394604, "", 1e-4},
        // Singularities at an end a double cannot come closer to than its rounding, and inside.
        {"x^(-0.9)", [](double x) { return std::pow(x, -0.9); }, 0, 1, 10},
        {"1/sqrt(x)", [](double x) { return 1 / std::sqrt(x); }, 0, 1, 2},
        {"1/sqrt(1-x)", [](double x) { return 1 / std::sqrt(1 - x); }, 0, 1, 2, "", 1e-7},
        {"|x-1/3|^(-1/2)", [](double x) { return 1 / std::sqrt(std::fabs(x - 1.0 / 3)); }, 0, 1,
         2.787693700234703594483153610808, "", 1e-7},
        // Zero integrals: the error bound holds the noise.
        {"sin over a whole turn", [](double x) { return std::sin(x); }, -pi, pi, 0, "", 1e-13},
        {"x^3", [](double x) { return x * x * x; }, -1, 1, 0, "", 1e-14},
        {"undefined", [](double x) { return std::sqrt(x); }, -1, 1, nan, "Undefined in bounds"},
        {"a pole on a node", [](double x) { return 1 / x; }, -1, 1, nan, "Does not converge"},
        {"a pole between", [](double x) { return 1 / (x * x); }, -1, 2, nan, "Does not converge"},
        {"a pole at an end", [](double x) { return 1 / x; }, 0, 1, nan, "Does not converge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Integrate(c.f, c.left, c.right);
        EXPECT_EQ(Why(found), c.refused);
        if (const auto* estimate = std::get_if<Estimate>(&found)) {
            ExpectWithin(*estimate, c.truth, c.digits);
        }
    }
}

TEST(Numeric, SlopeWhereTheOneSidedSlopesAgree)
{
    const struct {
        const char* name;
        RealFunction f;
        double x, h;
        double truth; // NaN: refused, for the reason `refused`
        const char* refused = "";
    } cases[] = {
        {"x^3", [](double x) { return x * x * x; }, 2, 0.1, 12},
        {"sin", [](double x) { return std::sin(x); }, 0, 1, 1},
        {"e^x", [](double x) { return std::exp(x); }, 1, 0.05, 2.718281828459045235360287471353},
        {"ln", [](double x) { return std::log(x); }, 1, 0.5, 1},
        {"cos at its top", [](double x) { return std::cos(x); }, 0, 0.1, 0},
        // Steep or beside a kink or a domain's end: the step shrinks until the sides agree.
        {"atan(1000x)", [](double x) { return std::atan(1000 * x); }, 0.001, 0.1, 500},
        {"|x| beside its kink", [](double x) { return std::fabs(x); }, 0.001, 0.1, 1},
        {"sqrt beside its end", [](double x) { return std::sqrt(x); }, 0.0001, 0.1, 50},
        {"tan near its pole", [](double x) { return std::tan(x); }, 1.5, 0.1,
         1 / (std::cos(1.5) * std::cos(1.5))},
        {"|x| at its kink", [](double x) { return std::fabs(x); }, 0, 0.1, nan, "No slope here"},
        {"|x-1/3| at its kink", [](double x) { return std::fabs(x - 1.0 / 3); }, 1.0 / 3, 0.1, nan,
         "No slope here"},
        {"a step", [](double x) { return std::floor(x); }, 1, 0.1, nan, "No slope here"},
        {"an infinite slope", [](double x) { return std::cbrt(x); }, 0, 0.1, nan, "No slope here"},
        {"at a domain's end", [](double x) { return std::sqrt(x); }, 0, 0.1, nan, "Undefined here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Slope(c.f, c.x, c.h);
        EXPECT_EQ(Why(found), c.refused);
        if (const auto* estimate = std::get_if<Estimate>(&found)) {
            ExpectWithin(*estimate, c.truth, 1e-10);
        }
    }
}

TEST(Numeric, EachMethodKeepsToItsBoundOnEvaluations)
{
    // Functions that make the methods work hardest: jumps at every sign change, poles, noise, holes, dips.
    const RealFunction hard[] = {
        [](double x) { return std::sin(40 * x) < 0 ? -1.0 : 1.0; },
        [](double x) { return std::tan(50 * x); },
        [](double x) { return std::floor(100 * x) - 0.5; },
        [](double x) { return std::sin(1e9 * x); },
        [](double x) { return std::fmod(x * 1e3, 1.0) < 0.5 ? std::nan("") : 1 / (x - 0.3); },
        [](double x) { return (x - 0.7) * (x - 0.7) * (x - 0.7) * (x - 0.7); },
        [](double x) { return std::sin(97 * x) + 1 + 1e-3; },
        [](double x) { return std::fabs(std::sin(97 * x)) + 1e-12; },
        [](double x) { return 1 / std::sqrt(std::fabs(std::sin(31 * x))); },
    };
    for (std::size_t i = 0; i < std::size(hard); ++i) {
        SCOPED_TRACE(i);
        int count = 0;
        const RealFunction counted = [&](double x) {
            ++count;
            return hard[i](x);
        };
        const auto evaluations = [&](auto method) {
            count = 0;
            method();
            return count;
        };
        const std::vector<double> samples = Samples(0.1, 1.4);
        EXPECT_LE(evaluations([&] { FindZero(counted, samples); }), 5681);
        EXPECT_LE(evaluations([&] { FindMinimum(counted, samples); }), 899);
        EXPECT_LE(evaluations([&] { Integrate(counted, 0.1, 1.4); }), 7792);
        EXPECT_LE(evaluations([&] { Slope(counted, 0.5, 0.01); }), 625);
    }
}

} // namespace
} // namespace calcplot
