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

// The text screen's lines 4..6 after the keys.
std::vector<std::string> Shown(PlotModel& model, const std::string& keys)
{
    // The keys act on the caller's model, so successive calls continue one session, and an empty
    // string reads the screen without pressing anything.
    Type(model, keys);
    const TextLines lines = TextScreen(model);
    return {lines[4], lines[5], lines[6]};
}

// In a script C opens the menu, a digit picks the item, and each typed value ends with Enter.
// "C20\r2\r" is thus item 2 with bounds 0 and 2, which for x^2-2 gives 1.414213562. Item 6 asks
// nothing and takes the slope at the cursor, so "C1.001\rC6" first puts the cursor on 0.001 with
// item 1; for atan(1000x) the slope there is 1000 / (1 + 1) = 500.
TEST(CalculateMenu, AnswersOnTheTextScreen)
{
    const std::string integral(1, IntegralSign);
    const struct {
        std::vector<std::string> functions;
        std::string keys;
        std::vector<std::string> shown;
    } cases[] = {
        {{"x^2-2"}, "C20\r2\r", {"Zero Y1", "X=1.414213562", "Y=0"}},
        // Its values are 0 within 1e-8 of 1, where rounding takes x^2 - 2x for -1.
        {{"x^2-2x+1"}, "C20\r3\r", {"Touching zero Y1", "X=1", "Error<0.000000009"}},
        {{"(x-1)^2"}, "C20\r3\r", {"Touching zero Y1", "X=1", "Y=0"}},
        {{"sign(x-1)abs(x-1)^(1/3)"}, "C20\r3\r", {"Zero Y1", "X=1", "Y=0"}},
        {{"x^2+1E4x-0.6"}, "C20\r1\r", {"Zero Y1", "X=0.00005999999964", "Y=0"}},
        {{"x", "x^3"}, "C5\r-0.5\r0.5\r", {"Intersect Y1 Y2", "X=0", "Y=0"}},
        {{"x^2", "-x^2"}, "C5\r-0.5\r0.5\r", {"Touching Y1 Y2", "X=0", "Y=0"}},
        {{"1/sqrt(1-x)"}, "C70\r1\r", {"Integral Y1", integral + "=2", "Error<0.000000026"}},
        {{"sin(x)"}, "C7-pi\rpi\r", {"Integral Y1", integral + "=0", "Error<4.4E-14"}},
        {{"abs(x)"}, "C6", {"No slope here", "", ""}},
        {{"abs(x)"}, "C1.001\rC6", {"dY/dX Y1", "X=0.001", "dY/dX=1"}},
        {{"atan(1000x)"}, "C1.001\rC6", {"dY/dX Y1", "X=0.001", "dY/dX=500"}},
        {{"sqrt(x)"}, "C1.0001\rC6", {"dY/dX Y1", "X=0.0001", "dY/dX=50"}},
        {{"x^(-0.9)"}, "C70\r1\r", {"Integral Y1", integral + "=10", ""}},
        {{"abs(x-1/3)^(-0.5)"}, "C70\r1\r", {"Integral Y1", integral + "=2.787694", "Error<0.000000036"}},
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
        {{"x^2+1"}, "C2-1\r1\r", {"No sign change", "", ""}},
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
        // A new model for each row, so no cursor or open question carries over. The window makes a
        // column 0.1 wide, with x = 0 at column 64.
        PlotModel model = Model(c.functions, Window{-6.3, 6.3, 1, -4, 4, 1});
        EXPECT_EQ(Shown(model, c.keys), c.shown);
    }
}

// The steps share one model and their order matters: the answer sets the cursor, G shows it in the
// trace, and Right then moves on from there.
TEST(CalculateMenu, TheCursorStandsOnTheAnswerAndTheTraceGoesOnFromIt)
{
    PlotModel model = Model({"x^2-2"}, Window{-6.3, 6.3, 1, -4, 4, 1});
    Type(model, "C20\r2\r");
    EXPECT_TRUE(model.tracing);
    // The tolerance is just under two steps between neighbouring doubles near 1.414, each about
    // 2.2E-16. An empty cursor becomes 0 and fails the check.
    EXPECT_NEAR(model.cursorX.value_or(0), std::sqrt(2.0), 4e-16);
    EXPECT_EQ(model.traceColumn, 78); // 1.4 is column 78
    // The trace evaluates the function at the stored x, not at the column's 1.4. The double found
    // for the root does not square to exactly 2, so a tiny Y remains where the answer itself
    // showed 0.
    EXPECT_EQ(Shown(model, "G"),
              (std::vector<std::string>{"Trace Y1", "X=1.414213562", "Y=4.440892099E-16"}));
    // A step goes back to the grid: column 79 is x = 1.5, and 2.25 - 2 = 0.25.
    EXPECT_EQ(Shown(model, Right), (std::vector<std::string>{"Trace Y1", "X=1.5", "Y=0.25"}));
}

TEST(CalculateMenu, EscLeavesTheMenuAndAQuestionWithoutEndingTheProgram)
{
    PlotModel model = Model({"x", "2x"}, Window{-6.3, 6.3, 1, -4, 4, 1});
    // The scripts stop at different stages: the open menu, the left bound, the right bound after
    // Enter took the cursor for the left one, the choice of the second function, and the value's
    // x. They run on one model, so each also depends on the Esc before it having ended the
    // calculation.
    for (const std::string& keys : {std::string("C"), std::string("C2"), std::string("C2") + Left + "\r",
                                    std::string("C5") + Up, std::string("C1")}) {
        SCOPED_TRACE(keys);
        Type(model, keys);
        // Makes sure a question is open first; without this the check after Esc would pass even if
        // the script had started nothing.
        EXPECT_NE(model.calculating.asking, Asking::Nothing);
        // HandleKey returns true when the program should end, so false means that Esc was used up
        // by the calculation.
        EXPECT_FALSE(HandleKey(model, Key{calcscreen::keys::Esc, false}));
        EXPECT_EQ(model.calculating.asking, Asking::Nothing);
        EXPECT_FALSE(model.typing);
    }
    Type(model, "C");
    EXPECT_EQ(TextScreen(model), (TextLines{">1 value", " 2 zero", " 3 minimum", " 4 maximum", " 5 intersect",
                                            " 6 dy/dx", " 7 integral"}));
    // A typed bound dropped with Esc goes back to the cursor.
    Type(model, "212\x1b");
    // The menu was still open, so the 2 picked the zero, 12 was typed as the bound, and Esc
    // dropped the typing but kept the question. It takes a second Esc to end the calculation and a
    // third to end the program.
    EXPECT_EQ(TextScreen(model)[4], "Left bound?");
    EXPECT_FALSE(HandleKey(model, Key{calcscreen::keys::Esc, false}));
    EXPECT_TRUE(HandleKey(model, Key{calcscreen::keys::Esc, false}))
        << "after the calculation Esc ends the program again";
}

TEST(CalculateMenu, IntegralInWordsWhereTheFontHasNoSign)
{
    PlotModel model = Model({"x^2"}, Window{-6.3, 6.3, 1, -4, 4, 1});
    // Set before the keys are typed, so that the answer's label is the word instead of the sign;
    // the value is still 27 / 3 = 9.
    model.integralSign = false;
    EXPECT_EQ(Shown(model, "C70\r3\r"), (std::vector<std::string>{"Integral Y1", "Integral=9", ""}));
}

TEST(CalculateMenu, OnlyInFunctionMode)
{
    PlotModel model = Model({"cos(t),sin(t)"}, Window{}, Mode::Parametric);
    Type(model, "C");
    // The key is refused with a message, and no question is left open to catch later keys.
    EXPECT_EQ(model.calculating.asking, Asking::Nothing);
    EXPECT_EQ(model.message, "Calculate works in function mode");
}

// Answers where the graph's columns mislead: the zeros, minima and undefined values they fall between or on.
TEST(CalculateMenu, AnswersWhereTheColumnsMislead)
{
    const Window standard{-6.3, 6.3, 1, -4, 4, 1};
    // In the row with two zeros, the last column and the one before it both lie outside the pair,
    // where the function is positive, so the columns show no sign change; both zeros print as 1 at
    // ten digits. For floor(3x)-x the values just left of -2 approach -7 + 2 = -5, while at -2
    // itself the value is -6 + 2 = -4, so the minimum shown is a limit the function does not
    // reach. In the last row Up changes the second function from Y2 to Y3 before Enter accepts it.
    const struct {
        std::vector<std::string> functions;
        Window window;
        std::string keys;
        std::vector<std::string> shown;
    } cases[] = {
        {{"1/0"}, standard, "C3-3\r3\r", {"Undefined in bounds", "", ""}},
        {{"1/0"}, standard, "C4-3\r3\r", {"Undefined in bounds", "", ""}},
        // Two zeros between the last column and the right bound.
        {{"(x-0.99999999999)(x-1.00000000002)"},
         Window{0, 1.00000000004, 1, -4, 4, 1},
         "C20.5\r1.00000000004\r",
         {"Zero Y1", "X=1", "Y=0"}},
        {{"(x-0.03)^2"}, Window{0, 1, 1, -4, 4, 1}, "C30\r1\r", {"Minimum Y1", "X=0.03", "Y=0"}},
        // The best column beside the right bound.
        {{"(x-2.92)^2"}, Window{0, 3, 1, -4, 4, 1}, "C30\r3\r", {"Minimum Y1", "X=2.92", "Y=0"}},
        {{"(x-2.92)^2"}, standard, "C30\r3\r", {"Minimum Y1", "X=2.92", "Y=0"}},
        // The lowest values just before a jump up at -2.
        {{"floor(3x)-x"}, standard, "C3-2.3\r2.14\r", {"Minimum Y1", "X=-2", "Y=-5"}},
        {{"x", "1", "2"}, standard, "C5" + Up + "\r-3\r3\r", {"Intersect Y1 Y3", "X=2", "Y=2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The window comes from the row, since the column spacing decides what the columns miss: 0
        // to 1 puts them 1/126 apart, and 0.03 falls between two of them.
        PlotModel model = Model(c.functions, c.window);
        EXPECT_EQ(Shown(model, c.keys), c.shown);
    }
}

TEST(CalculateMenu, UpAtABoundsQuestionMovesAndTypesNothing)
{
    // The first script stops at the left bound's question, the second at the right bound's, after
    // 1 was typed for the left.
    for (const std::string& keys : {std::string("C2"), std::string("C21\r")}) {
        SCOPED_TRACE(keys);
        PlotModel model = Model({"x"}, Window{-6.3, 6.3, 1, -4, 4, 1});
        Type(model, keys + Right);
        // Read after the step to the right, so the comparison below covers a cursor that has
        // already moved.
        const std::vector<std::string> before = Shown(model, "");
        Type(model, Up + Down);
        EXPECT_FALSE(model.typing);
        // Column 65 is one step from the middle in both cases: the typed left bound of 1 has not
        // moved the cursor to its own column, 74.
        EXPECT_EQ(model.traceColumn, 65);
        EXPECT_EQ(Shown(model, ""), before);
    }
}

} // namespace
} // namespace calcplot
