// The calculations: each method against known values, at the bounds and near jumps and poles; and the
// calculate menu's keys, with the answers read from the text screen.
#include "key_script.hpp"
#include "model_keys.hpp"
#include "numeric.hpp"
#include "text_screen.hpp"

#include <calcscreen/keys.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace calcplot {
namespace {

using namespace calcplot::test;
using std::numbers::pi;

// The bounds and 127 points evenly between them, as the graph's columns lie between two bounds.
std::vector<double> Samples(double left, double right)
{
    // The result has 129 points in rising order. Samples(0, 2) steps by 1/64, so its point 64 is
    // exactly 1.
    std::vector<double> samples;
    for (int k = 0; k <= 128; ++k) {
        // The last point is the bound itself, since left + (right - left) may round to a neighbour
        // of right and miss a zero or minimum that lies on the bound.
        samples.push_back(k == 128 ? right : left + (right - left) * k / 128);
    }
    return samples;
}

// A Found holds either a result or the words of a refusal. An empty string here means a result, so
// a single comparison checks both outcomes.
template <class T> std::string Why(const Found<T>& found)
{
    return std::holds_alternative<std::string>(found) ? std::get<std::string>(found) : "";
}

// What a method found where a value is expected; where it is NaN, nothing, and the refusal is checked.
std::optional<Estimate> Expected(const Found<Estimate>& found, double expected, const char* refused)
{
    // Both directions are checked: an answer where a refusal is due fails, and so does a refusal
    // where a value is due.
    EXPECT_EQ(Why(found), std::isnan(expected) ? refused : "");
    // The second condition covers a method that refused unexpectedly. That failure is already
    // recorded, and returning nothing keeps std::get below from throwing and the caller from
    // checking a number that is not there.
    if (std::isnan(expected) || !std::holds_alternative<Estimate>(found)) {
        return std::nullopt;
    }
    return std::get<Estimate>(found);
}

// One case for the methods that answer with an x. NaN in expected switches the case from comparing
// a number to comparing the refusal's words.
struct PointCase {
    const char* name;
    RealFunction f;
    double left, right;
    double expected; // NaN: `refused` says why
    const char* refused = "";
};

void ExpectFound(const PointCase& c, const Found<double>& found, double tolerance)
{
    SCOPED_TRACE(c.name);
    if (std::isnan(c.expected)) {
        EXPECT_EQ(Why(found), c.refused);
        return;
    }
    // ASSERT leaves this function when the method refused, so std::get<double> is reached only
    // with a number. The caller's loop goes on with its next case.
    ASSERT_EQ(Why(found), "");
    EXPECT_NEAR(std::get<double>(found), c.expected, tolerance);
}

TEST(Numeric, ZeroIsACrossingOfZeroNotAJump)
{
    const double nan = std::nan("");
    // The samples matter to some cases. For x^2 on -1..1.5 the root lies at 51.2 steps of 2.5/128,
    // between two samples, so no sample is 0 and no sign changes. For 1/x-1 on -1..2 the pole lies
    // at 42.67 steps, so it too is met only as a change of sign between samples.
    const PointCase cases[] = {
        {"x^2-2", [](double x) { return x * x - 2; }, 0, 2, std::sqrt(2.0)},
        {"cos", [](double x) { return std::cos(x); }, 0, 3, pi / 2},
        {"x^3-x-1", [](double x) { return x * x * x - x - 1; }, 0, 2, 1.324717957244746},
        {"e^x-2", [](double x) { return std::exp(x) - 2; }, -1, 3, std::log(2.0)},
        {"at the left bound", [](double x) { return x - 1; }, 1, 2, 1},
        {"at the right bound", [](double x) { return x - 2; }, 1, 2, 2},
        // The pole at 0 changes sign first; the search passes over it to the zero at 1.
        {"1/x-1", [](double x) { return 1 / x - 1; }, -1, 2, 1},
        {"zero beside a domain's end", [](double x) { return std::sqrt(x) - 0.5; }, -1, 1, 0.25},
        {"a double root", [](double x) { return x * x; }, -1, 1.5, nan, "No sign change"},
        {"tan", [](double x) { return std::tan(x); }, 1, 2, nan, "No zero, the function jumps"},
        {"a step", [](double x) { return std::floor(x) - 0.5; }, 0, 2, nan, "No zero, the function jumps"},
        {"undefined", [](double x) { return std::sqrt(x); }, -2, -1, nan, "Undefined in bounds"},
    };
    // The third argument is the larger magnitude of the two bounds, 2 for the bounds -1 and 2. The
    // tolerance is under two spacings of doubles at 1 and grows with the expected x, but does not
    // shrink below 4e-16 for answers such as 0.25.
    for (const auto& c : cases) {
        ExpectFound(c,
                    FindZero(c.f, Samples(c.left, c.right), std::fmax(std::fabs(c.left), std::fabs(c.right))),
                    4e-16 * std::fmax(1, std::fabs(c.expected)));
    }
}

TEST(Numeric, MinimumAtItsExactPlaceAlsoAtAKinkAJumpABoundOrADomainsEnd)
{
    const double nan = std::nan("");
    // The jump case falls from just under 1 to exactly 0 at x = 1, so its minimum is the first
    // point after the jump. In the bound cases the slope is not 0 at the answer, so a search for a
    // level slope alone would miss them.
    const PointCase cases[] = {
        // A flat minimum: the values stop telling points apart 1e-8 from it, its slope does not.
        {"(x-1)^2+0.5", [](double x) { return (x - 1) * (x - 1) + 0.5; }, -2, 3, 1},
        {"-sin", [](double x) { return -std::sin(x); }, 0, 3, pi / 2},
        {"x^4-x", [](double x) { return x * x * x * x - x; }, -1, 2, std::cbrt(0.25)},
        {"a kink", [](double x) { return std::fabs(x - 1.3) + 0.5; }, -2, 3, 1.3},
        {"a jump down", [](double x) { return x - std::floor(x); }, 0.3, 1.7, 1},
        {"the left bound", [](double x) { return x * x; }, 1, 3, 1},
        {"the right bound", [](double x) { return -x * x; }, -1, 2, 2},
        {"a domain's end", [](double x) { return std::sqrt(x); }, -1, 4, 0},
        {"undefined", [](double x) { return std::log(x); }, -2, -1, nan, "Undefined in bounds"},
    };
    // The case's name picks its tolerance: a '^' in it or a leading '-' gives 1e-12, anything else
    // 1e-15. "-sin" is thus held to 1e-12 and "a kink" to 1e-15, and renaming a case can change
    // how strictly it is checked.
    for (const auto& c : cases) {
        // The smooth minima to the slope's rounding, the others to the rounding of x.
        ExpectFound(
            c, FindMinimum(c.f, Samples(c.left, c.right), std::fmax(std::fabs(c.left), std::fabs(c.right))),
            std::string(c.name).find('^') != std::string::npos || c.name[0] == '-' ? 1e-12 : 1e-15);
    }
}

TEST(Numeric, IntegralWithinItsErrorBound)
{
    // The steps add up to 0 + 1 + 0.5 * 2 = 2 over 0..2.5. The two poles differ in place: 0 is the
    // middle of -1..1, but not of -1..2, where the pole shows only in values that do not settle.
    const struct {
        const char* name;
        RealFunction f;
        double a, b;
        double expected; // NaN: `refused` says why
        const char* refused = "";
    } cases[] = {
        {"x^2", [](double x) { return x * x; }, 0, 3, 9},
        {"sin", [](double x) { return std::sin(x); }, 0, pi, 2},
        {"e^x", [](double x) { return std::exp(x); }, 0, 1, std::exp(1.0) - 1},
        {"sin over a whole turn", [](double x) { return std::sin(x); }, -pi, pi, 0},
        {"steps", [](double x) { return std::floor(x); }, 0, 2.5, 2},
        {"1/sqrt(x), infinite at 0", [](double x) { return 1 / std::sqrt(x); }, 0, 1, 2},
        {"undefined", [](double x) { return std::sqrt(x); }, -1, 1, std::nan(""), "Undefined in bounds"},
        {"a pole on a node", [](double x) { return 1 / x; }, -1, 1, std::nan(""), "Undefined in bounds"},
        {"a pole between", [](double x) { return 1 / (x * x); }, -1, 2, std::nan(""), "Does not converge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (const auto estimate = Expected(Integrate(c.f, c.a, c.b), c.expected, c.refused)) {
            // The true error must lie within the error the method reports, so an estimate that
            // claims too much accuracy fails. The rounding floor is relative: 3.6e-15 for 9, and
            // nothing for the sine over a whole turn, whose expected value is 0.
            EXPECT_LE(std::fabs(estimate->value - c.expected),
                      std::fmax(estimate->error, 4e-16 * std::fabs(c.expected)));
            // Without this limit a method could pass the check above by reporting a huge error.
            EXPECT_LE(estimate->error, 1e-6);
        }
    }
}

TEST(Numeric, SlopeByExtrapolatedCentralDifferences)
{
    // At the kink the two sides cancel: (|h| - |-h|) / 2h = 0. At the step they do not: (1 - 0) /
    // 2h is 5 for h = 0.1 and 50 for h = 0.01, growing without limit. For sqrt at 0.01 a step of
    // 0.1 would reach -0.09, outside the domain; the slope there is 1 / (2 * 0.1) = 5.
    const struct {
        const char* name;
        RealFunction f;
        double x, h;
        double expected; // NaN: `refused` says why
        const char* refused = "";
    } cases[] = {
        {"x^3", [](double x) { return x * x * x; }, 2, 0.1, 12},
        {"sin", [](double x) { return std::sin(x); }, 0, 1, 1},
        {"e^x", [](double x) { return std::exp(x); }, 1, 0.05, std::exp(1.0)},
        {"ln", [](double x) { return std::log(x); }, 1, 0.5, 1},
        {"cos at its top", [](double x) { return std::cos(x); }, 0, 0.1, 0},
        {"a kink, as a calculator gives it", [](double x) { return std::fabs(x); }, 0, 0.1, 0},
        {"beside a domain's end: the step shrinks", [](double x) { return std::sqrt(x); }, 0.01, 0.1, 5},
        {"at a domain's end", [](double x) { return std::sqrt(x); }, 0, 0.1, std::nan(""), "Undefined here"},
        {"a step", [](double x) { return std::floor(x); }, 1, 0.1, std::nan(""), "No slope here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (const auto estimate = Expected(Slope(c.f, c.x, c.h), c.expected, c.refused)) {
            // Tolerances are relative above 1 and absolute below, so 12 allows 1.2e-11 and an
            // expected slope of 0 still allows 1e-12.
            EXPECT_NEAR(estimate->value, c.expected, 1e-12 * std::fmax(1, std::fabs(c.expected)));
            EXPECT_LE(estimate->error, 1e-10 * std::fmax(1, std::fabs(c.expected)));
        }
    }
}

TEST(Numeric, EachMethodKeepsToItsBoundOnEvaluations)
{
    // Functions that make the methods work hardest: jumps at every sign change, poles, noise, holes.
    const RealFunction hard[] = {
        [](double x) { return std::sin(40 * x) < 0 ? -1.0 : 1.0; },
        [](double x) { return std::tan(50 * x); },
        [](double x) { return std::floor(100 * x) - 0.5; },
        [](double x) { return std::sin(1e9 * x); },
        [](double x) { return std::fmod(x * 1e3, 1.0) < 0.5 ? std::nan("") : 1 / (x - 0.3); },
        [](double x) { return (x - 0.7) * (x - 0.7) * (x - 0.7) * (x - 0.7); },
    };
    // The functions are reached through a counting wrapper, so the limits below are on calls of
    // the function and not on time.
    for (std::size_t i = 0; i < std::size(hard); ++i) {
        SCOPED_TRACE(i);
        int count = 0;
        const RealFunction counted = [&](double x) {
            ++count;
            return hard[i](x);
        };
        // The count is reset for each method; otherwise a later method would be charged with the
        // calls of those before it.
        const auto evaluations = [&](auto method) {
            count = 0;
            method();
            return count;
        };
        // Building the samples evaluates nothing; they are places on the x axis, about 0.01 apart,
        // which is coarse beside the jumps of these functions.
        const std::vector<double> samples = Samples(0.1, 1.4);
        // The answers are dropped, since a refusal is as good as a value here. A change that makes
        // a method evaluate more often has to keep within these numbers or raise them knowingly.
        EXPECT_LE(evaluations([&] { FindZero(counted, samples, 1.4); }), 937);
        EXPECT_LE(evaluations([&] { FindMinimum(counted, samples, 1.4); }), 604);
        EXPECT_LE(evaluations([&] { Integrate(counted, 0.1, 1.4); }), 1995);
        EXPECT_LE(evaluations([&] { Slope(counted, 0.5, 0.01); }), 42);
    }
}

// The text screen's lines 4..6 after the keys.
std::vector<std::string> Shown(PlotModel& model, const std::string& keys)
{
    // The keys act on the caller's model and their effect stays, so a second call goes on from
    // where the first one ended.
    Type(model, keys);
    const TextLines lines = TextScreen(model);
    return {lines[4], lines[5], lines[6]};
}

TEST(CalculateMenu, AnswersOnTheTextScreen)
{
    const std::string integral(1, IntegralSign);
    // C opens the menu and the next digit picks the item, so "C20\r2\r" is item 2 with the bounds
    // 0 and 2, not item 20. Intersect takes one more Enter before its bounds. "C12\rC6" puts the
    // cursor at x = 2 with item 1 and then takes the slope there, 3 * 2^2 = 12.
    const struct {
        std::vector<std::string> functions;
        std::string keys;
        std::vector<std::string> shown;
    } cases[] = {
        {{"x^2-2"}, "C20\r2\r", {"Zero Y1", "X=1.414213562", "Y=-4.440892099E-16"}},
        {{"(x-1)^2+0.5"}, "C3-2\r3\r", {"Minimum Y1", "X=1", "Y=0.5"}},
        {{"sin(x)"}, "C40\r3\r", {"Maximum Y1", "X=1.570796327", "Y=1"}},
        {{"sin(x)", "cos(x)"}, "C5\r0\r1.5\r", {"Intersect Y1 Y2", "X=0.7853981634", "Y=0.7071067812"}},
        {{"x^3"}, "C12\rC6", {"dY/dX Y1", "X=2", "dY/dX=12"}},
        {{"x^2"}, "C70\r3\r", {"Integral Y1", integral + "=9", ""}},
        {{"sin(x)"}, "C70\rpi\r", {"Integral Y1", integral + "=2", ""}},
        {{"x^3"}, "C11.5\r", {"Value Y1", "X=1.5", "Y=3.375"}},
        // The menu by Up/Down and Enter; a bound from the trace cursor: column 64 is x = 0, 63 more is 6.3.
        {{"sin(x)"},
         "C" + Down + Down + Down + "\r\r" + Times(Right, 63) + "\r",
         {"Maximum Y1", "X=1.570796327", "Y=1"}},
        // No answer: said in words, and the calculation is over.
        {{"x^2"}, "C2-1\r1\r", {"No sign change", "", ""}},
        {{"tan(x)"}, "C21\r2\r", {"No zero, the function", "jumps", ""}},
        {{"sqrt(x)"}, "C2-3\r-1\r", {"Undefined in bounds", "", ""}},
        {{"x"}, "C21\r-1\r", {"Needs left < right", "", ""}},
        {{"x"}, "C5", {"Needs a second", "function", ""}},
        {{"x"}, "C17\r", {"Outside the window", "", ""}},
        {{"x"}, "C27\r", {"Outside the window", "", ""}}, // the prompt stays
        {{"x"}, "C27\r" + Left, {"Left bound?", "X=-0.1", "Y=-0.1"}},
        {{"floor(x)"}, "C11\rC6", {"No slope here", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case has a fresh model. The window puts x = 0 at column 64 with 0.1 to a column,
        // and a bound such as 7 lies outside it.
        PlotModel model = Model(c.functions, Window{-6.3, 6.3, 1, -4, 4, 1});
        EXPECT_EQ(Shown(model, c.keys), c.shown);
    }
}

TEST(CalculateMenu, TheCursorStandsOnTheAnswerAndTheTraceGoesOnFromIt)
{
    PlotModel model = Model({"x^2-2"}, Window{-6.3, 6.3, 1, -4, 4, 1});
    Type(model, "C20\r2\r");
    EXPECT_TRUE(model.tracing);
    // Without a cursor the 0 is far from 1.414, so the check fails plainly.
    EXPECT_NEAR(model.cursorX.value_or(0), std::sqrt(2.0), 4e-16);
    EXPECT_EQ(model.traceColumn, 78); // 1.4 is column 78
    // The trace keeps the exact answer and not the x of column 78, which would show 1.4.
    EXPECT_EQ(Shown(model, "G"),
              (std::vector<std::string>{"Trace Y1", "X=1.414213562", "Y=-4.440892099E-16"}));
    // The next step returns to the columns: column 79 is x = 1.5, not 1.414 + 0.1, and 1.5^2 - 2
    // is 0.25.
    EXPECT_EQ(Shown(model, Right), (std::vector<std::string>{"Trace Y1", "X=1.5", "Y=0.25"}));
}

TEST(CalculateMenu, EscLeavesTheMenuAndAQuestionWithoutEndingTheProgram)
{
    PlotModel model = Model({"x", "2x"}, Window{-6.3, 6.3, 1, -4, 4, 1});
    // One model serves all the scripts, so anything Esc leaves behind would disturb the next one.
    // They stop at the menu, at the left bound, at the right bound, in the intersection's question
    // and at the value's question. The second function is there because C5 refuses with only one.
    for (const std::string& keys : {std::string("C"), std::string("C2"), std::string("C2") + Left + "\r",
                                    std::string("C5") + Up, std::string("C1")}) {
        SCOPED_TRACE(keys);
        Type(model, keys);
        // This shows that the keys did open a question; without one, Esc would end the program and
        // HandleKey would return true.
        EXPECT_NE(model.calculating.asking, Asking::Nothing);
        EXPECT_FALSE(HandleKey(model, Key{calcscreen::keys::Esc, false}));
        EXPECT_EQ(model.calculating.asking, Asking::Nothing);
        EXPECT_FALSE(model.typing);
    }
    Type(model, "C");
    EXPECT_EQ(TextScreen(model), (TextLines{">1 value", " 2 zero", " 3 minimum", " 4 maximum", " 5 intersect",
                                            " 6 dy/dx", " 7 integral"}));
    // A typed bound dropped with Esc goes back to the cursor.
    Type(model, "212\x1b");
    // The menu was still open, so "212" picked item 2 and typed 12. Three uses of Esc peel off one
    // layer each: the typed text, then the calculation, then the program.
    EXPECT_EQ(TextScreen(model)[4], "Left bound?");
    EXPECT_FALSE(HandleKey(model, Key{calcscreen::keys::Esc, false}));
    EXPECT_TRUE(HandleKey(model, Key{calcscreen::keys::Esc, false}))
        << "after the calculation Esc ends the program again";
}

TEST(CalculateMenu, IntegralInWordsWhereTheFontHasNoSign)
{
    PlotModel model = Model({"x^2"}, Window{-6.3, 6.3, 1, -4, 4, 1});
    // With the flag untouched the model shows the sign, as the cases above expect; the word takes
    // its place in the same line.
    model.integralSign = false;
    EXPECT_EQ(Shown(model, "C70\r3\r"), (std::vector<std::string>{"Integral Y1", "Integral=9", ""}));
}

TEST(CalculateMenu, OnlyInFunctionMode)
{
    PlotModel model = Model({"cos(t),sin(t)"}, Window{}, Mode::Parametric);
    Type(model, "C");
    // The refusal has to leave no question open, or the following keys would go to a calculation
    // that cannot run.
    EXPECT_EQ(model.calculating.asking, Asking::Nothing);
    EXPECT_EQ(model.message, "Calculate works in function mode");
}

} // namespace
} // namespace calcplot
