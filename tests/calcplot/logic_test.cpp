// calcplot's logic without a console: numbers as shown, expressions and their faults, and what keys do to
// the window and the text screen.
#include "colours.hpp"
#include "draw.hpp"
#include "expression.hpp"
#include "key_script.hpp"
#include "model_keys.hpp"
#include "number_format.hpp"
#include "startup.hpp"
#include "text_screen.hpp"

#include <calcscreen/display.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <sstream>
#include <string>

namespace calcplot {

// GoogleTest finds this through the namespace of Window, so it has to stand in calcplot itself;
// inside the unnamed namespace the lookup would pass it by, and failures would print raw bytes.
void PrintTo(const Window& w, std::ostream* out)
{
    *out << w.xmin << ".." << w.xmax << " step " << w.xscl << ", " << w.ymin << ".." << w.ymax << " step "
         << w.yscl;
}

namespace {

using namespace calcplot::test;

TEST(FormatNumber, ShowsNumbersAsACalculatorDoes)
{
    // Ten significant digits are the default, with trailing zeros dropped: 123456789012 rounds to
    // 1.234567890E11 and shows as 1.23456789E11. The form is chosen after rounding, which the two
    // cases at the edges of the plain range check. Negative zero loses its sign.
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-2, "-2"},
        {100, "100"},
        {1.0 / 3, "0.3333333333"},
        {2.0 / 3, "0.6666666667"},
        {123456789012.0, "1.23456789E11"},
        {9999999999.0, "9999999999"},
        {9999999999.6, "1E10"}, // rounds up into exponent form
        {1e10, "1E10"},
        {1e-9, "0.000000001"},
        {1.5e-12, "1.5E-12"},
        {9.99999999996e-10, "0.000000001"}, // rounds up into the plain range
        {-2.5e300, "-2.5E300"},
        {3.14159265358979, "3.141592654"},
        {1234567.891234, "1234567.891"},
        {std::numeric_limits<double>::infinity(), "undefined"},
        {std::numeric_limits<double>::quiet_NaN(), "undefined"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.shown) << c.value;
    }
}

TEST(FormatNumber, RoundsAnExactHalfAwayFromZero)
{
    // 2.5, 0.125 and 9.5 are exact in binary, so they are true halves; rounding halves to even
    // would give 2 and 0.12 for the first and third. 12345678905 is a half at the tenth digit,
    // where rounding to even would end in 890 instead of 891. 99999999995 carries through all its
    // digits into the next power of ten.
    const struct {
        double value;
        int digits;
        const char* shown;
    } cases[] = {
        {2.5, 1, "3"},
        {-2.5, 1, "-3"},
        {0.125, 2, "0.13"},
        {9.5, 1, "10"},
        {0.35, 1, "0.3"}, // 0.35 is a little below its decimal value as a double
        {99999999995.0, 10, "1E11"},
        {12345678905.0, 10, "1.234567891E10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.digits), c.shown) << c.value;
    }
}

TEST(FormatNumber, FitsAWidthWithFewerDigits)
{
    // The 0 before the point is given up first, which leaves room for five digits in six places.
    // The sign and the exponent count too: "-1.2345679E-100" is exactly 15 characters.
    EXPECT_EQ(FitNumber(1.0 / 3, 6), ".33333");
    EXPECT_EQ(FitNumber(-1.23456789e-100, 15), "-1.2345679E-100");
    EXPECT_EQ(FitNumber(-1.23456789e-100, 7), "-1E-100");
    EXPECT_EQ(FitNumber(-0.25, 4), "-.25");
    EXPECT_EQ(FitNumber(-0.25, 3), "-.3");
    EXPECT_EQ(FitNumber(-12345.6, 6), "-12346");
    // An empty string means that no form fits: "-12345" takes six places, and dropping digits left
    // of the point would show another number.
    EXPECT_EQ(FitNumber(-12345, 5), ""); // plain below 1E10, and too wide so
    EXPECT_EQ(FitNumber(2e15, 4), "2E15");
}

TEST(FormatNumber, FixedPlacesAndExponentForm)
{
    // The places column serves both formats with different meanings: decimals for the fixed form,
    // significant digits for the exponent form. With 3, -0.0168139 is -0.017 in one and -1.68E-2
    // in the other.
    const struct {
        double value;
        int places;
        const char* fixed;
        const char* exponent;
    } cases[] = {
        {0.125, 2, "0.13", "1.3E-1"}, // an exact half away from zero
        {-0.0168139, 3, "-0.017", "-1.68E-2"},
        {9.996, 2, "10.00", "1E1"},
        {-0.0004, 3, "0.000", "-4E-4"}, // rounds to 0: no sign
        {0.0005, 3, "0.001", "5E-4"},
        {2.5, 0, "3", "3E0"},
        {0, 2, "0.00", "0"},
        {1e25, 0, "10000000000000000905969664", "1E25"},
        {-1e-100, 1, "0.0", "-1E-100"},
    };
    for (const auto& c : cases) {
        // The fixed form has no upper limit on its length, so 1e25 comes out as the exact value of
        // its double.
        EXPECT_EQ(FormatFixed(c.value, c.places), c.fixed) << c.value;
        // At least one significant digit is needed, so 0 places become 1 here and 2.5 gives 3E0.
        EXPECT_EQ(FormatExponent(c.value, std::max(c.places, 1)), c.exponent) << c.value;
    }
}

// An empty result means that the text compiled, so the tests can compare good and bad input with
// the same call.
std::string Fault(const std::string& text)
{
    const auto compiled = CompileFunction(text);
    const auto* error = std::get_if<ExpressionError>(&compiled);
    return error ? Describe(*error) : "";
}

TEST(Expression, FaultsNameThePositionAndWhatIsWrong)
{
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"(x+1))", "error at 6: unexpected \")\""},
        {"sin(x", "error at 6: missing \")\""},
        {"2*", "error at 3: unexpected end"},
        {"x+*2", "error at 3: unexpected \"*\""},
        {"()", "error at 2: unexpected \")\""},
        {"sin()", "error at 5: missing argument of \"sin\""},
        {"sin x", "error at 1: \"sin\" needs its argument in (...)"},
        {"x y", "error at 3: unknown name \"y\""},
        {"foo(x)", "error at 1: unknown function \"foo\""},
        {"max(x,1)", "error at 1: unknown function \"max\""}, // before the comma it never reaches
        {"rint(x)", "error at 1: unknown function \"rint\""},
        {"log2(x)", "error at 1: unknown function \"log2\""},
        {"Sin(X)", "error at 1: unknown function \"Sin\" (write sin)"},
        {"1e400", "error at 1: number too large: 1e400"},
        {".", "error at 1: unexpected \".\""},
        {"1.2.3", "error at 4: unexpected \".3\""},
        {"2 3", "error at 3: unexpected \"3\""}, // two numbers in a row are no product
        {"pi 2", "error at 4: unexpected \"2\""},
        {"x^(1/3", "error at 7: missing \")\""},
        {"x=5", "error at 2: unexpected \"=\""}, // no assignment, comparison or argument lists
        {"x<1", "error at 2: unexpected \"<\""},
        {"x\x01", "error at 2: unexpected character 1"},
        {"  ", "empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fault(c.text), c.fault) << c.text;
    }
}

TEST(Expression, LengthAndNestingAreBounded)
{
    // The limit is inclusive: 120 digits compile and 121 do not.
    EXPECT_EQ(Fault(std::string(MaxExpressionLength, '1')), "");
    EXPECT_EQ(Fault(std::string(MaxExpressionLength + 1, '1')), "too long: at most 120 characters");
    // These 65 characters, and the 67 with one more pair, stay well under the length limit, so
    // only the nesting can be refused. The fault is placed at the bracket that goes too deep, the
    // thirty-third.
    const std::string nested = std::string(32, '(') + "x" + std::string(32, ')');
    EXPECT_EQ(Fault(nested), "");
    EXPECT_EQ(Fault("(" + nested + ")"), "error at 33: nested too deeply: at most 32 levels");
}

TEST(Expression, EvaluatesTheUsualFunctionsAndMarksUndefinedPoints)
{
    const struct {
        const char* text;
        double x;
        double value; // NaN: undefined
    } cases[] = {
        {"x^2/4-1", 3, 1.25},
        {"-x^2", 3, -9},
        {"--x", 3, 3}, // as 1--x is 1+x
        {"2^-1", 0, 0.5},
        {"2^3^2", 0, 512},
        {"2x", 3, 6}, // implicit products, binding like *
        {"3sin(x)", std::numbers::pi / 2, 3},
        {"(x+1)(x-1)", 3, 8},
        {"2pi", 0, 2 * std::numbers::pi},
        {"x(x-1)", 3, 6},
        {"sin(x)cos(x)", 0, 0},
        {"(x)2", 3, 6},
        {"2x^2", 3, 18},
        {"-2x", 3, -6},
        {"1/2x", 4, 2},
        {"2e", 0, 2 * std::numbers::e},
        {"1.5E-3x", 2, 0.003},
        {"floor(x)", -2.5, -3},
        {"log(1000)", 0, 3}, // base 10
        {"ln(e)", 0, 1},
        {"sin(pi/2)+cos(0)+tan(0)", 0, 2},
        {"abs(x)*sign(x)", -4, -4},
        {"sqrt(x)", -1, std::nan("")},
        {"ln(x)", 0, -std::numeric_limits<double>::infinity()},
        {"1/x", 0, std::numeric_limits<double>::infinity()},
        {"10^10^10", 0, std::numeric_limits<double>::infinity()},
        {"asin(x)", 2, std::nan("")},
        // Products across spaces and after names, as people type them.
        {"x sin(x)", std::numbers::pi / 2, std::numbers::pi / 2},
        {"pi x", 2, 2 * std::numbers::pi},
        {"x e^(-x)", 1, 1 / std::numbers::e},
        {"2 pi", 0, 2 * std::numbers::pi},
        {"x x^2", 3, 27},
        // An exponent typed as a fraction of whole numbers with an odd denominator: the real root.
        {"x^(1/3)", -8, -2},
        {"x^(2/3)", -8, 4},
        {"x^(-1/3)", -8, -0.5},
        {"x ^ ( 5 / 3 )", -8, -32},
        {"x^(1/3)", 27, 3},
        {"-x^(1/3)", -8, 2},
        {"x^(1/2)", -4, std::nan("")},   // an even root stays undefined
        {"x^(1.0/3)", -8, std::nan("")}, // and so does a power not typed as a fraction of whole numbers
        {"x^(1/3+0)", -8, std::nan("")},
    };
    for (const auto& c : cases) {
        const auto compiled = CompileFunction(c.text);
        ASSERT_TRUE(std::holds_alternative<Function>(compiled)) << c.text;
        const double value = std::get<Function>(compiled)(c.x);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(value)) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// A function just outside the window: drawn on the edge row within half a dot of it, above and below alike,
// and not at all beyond.
TEST(Curve, PointsMoreThanHalfADotOutsideTheWindowAreOffTheGraph)
{
    const struct {
        const char* function;
        int row; // 0: off the graph
    } cases[] = {{"-10.4", 0}, {"-10.2", 0}, {"-10.1", 1}, {"10.1", 63}, {"10.2", 0}, {"10.4", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        PlotModel model = Model({c.function}, {-10, 10, 1, -10, 10, 1}); // a dot is 20/62
        model.axes = false;
        DrawModel(model);
        const auto screen = calcscreen::ScreenMemory();
        for (int row = 1; row <= 63; ++row) {
            int lit = 0;
            for (int column = 1; column <= 127; ++column) {
                lit += (screen[static_cast<std::size_t>((66 - row) * calcscreen::ScreenWidth + column + 2)] &
                        CurvePens[0]) == CurvePens[0];
            }
            EXPECT_EQ(lit, row == c.row ? 127 : 0) << "row " << row;
        }
    }
}

// Numbers below the normal doubles: the same function, and the same value, on every build.
TEST(Expression, NumbersBelowTheNormalOnesAreReadOnEveryBuild)
{
    const auto compiled = CompileFunction("1e-308*x");
    ASSERT_TRUE(std::holds_alternative<Function>(compiled)) << Describe(std::get<ExpressionError>(compiled));
    EXPECT_EQ(std::get<Function>(compiled)(1), 1e-308);
    EXPECT_EQ(std::get<Function>(compiled)(-2), -2e-308);
    const auto smallest = EvaluateNumber("5e-324");
    ASSERT_TRUE(std::holds_alternative<double>(smallest));
    EXPECT_EQ(std::get<double>(smallest), std::numeric_limits<double>::denorm_min());
    const auto window = ParseWindow("-1,1,1e-308,-1,1,1");
    ASSERT_TRUE(std::holds_alternative<Window>(window));
    EXPECT_EQ(std::get<Window>(window).xscl, 1e-308);
}

TEST(Expression, NumbersForTheWindowTakeNoX)
{
    // Window values are full expressions without a variable.
    EXPECT_DOUBLE_EQ(std::get<double>(EvaluateNumber("-2*pi")), -2 * 3.14159265358979323846);
    EXPECT_EQ(Describe(std::get<ExpressionError>(EvaluateNumber("exp(x)"))),
              "error at 5: x is not allowed here");
    // 1/0 is well formed and fails only by its value, so the message has no position.
    EXPECT_EQ(Describe(std::get<ExpressionError>(EvaluateNumber("1/0"))), "not a finite number");
}

TEST(StartUp, WindowOptionAndFunctions)
{
    // The fields of the option are expressions as well, so a bound can be written with pi.
    const auto window = ParseWindow("-10,10,1,-2*pi,2*pi,0");
    ASSERT_TRUE(std::holds_alternative<Window>(window));
    EXPECT_EQ(std::get<Window>(window).ymin, -2 * 3.14159265358979323846);
    EXPECT_EQ(std::get<std::string>(ParseWindow("1,2,3")),
              "--window needs six values XMIN,XMAX,XSCL,YMIN,YMAX,YSCL, or nine with TMIN,TMAX,TSTEP, not 3");
    // Faults in the values repeat the option as it was typed, so the user can see which argument
    // is meant.
    EXPECT_EQ(std::get<std::string>(ParseWindow("5,1,0,0,1,0")), "--window 5,1,0,0,1,0: Needs Xmin < Xmax");
    EXPECT_EQ(std::get<std::string>(ParseWindow("0,1,-1,0,1,0")), "--window 0,1,-1,0,1,0: Needs Xscl >= 0");
    // The position counts within the one function, so the message has to name Y2 as well.
    EXPECT_EQ(std::get<std::string>(StartModel({"x", "(x+1))"}, Window{}, false, true)),
              "Y2: error at 6: unexpected \")\"");
    EXPECT_EQ(std::get<std::string>(StartModel({"1", "2", "3", "4", "5"}, Window{}, false, true)),
              "at most 4 functions, Y1 to Y4; 5 were given");
    // With nothing to draw, the program begins in the editor and not on an empty graph.
    EXPECT_EQ(std::get<PlotModel>(StartModel({}, Window{}, false, true)).screen, Screen::FunctionEditor);
}

TEST(Keys, ZoomIsAboutTheCursorAndPreviousGoesBack)
{
    const Window start{-31.5, 31.5, 1, -15.5, 15.5, 1};
    PlotModel model = Model({"x/2"}, start);
    Type(model, "+");
    const Window in{-15.75, 15.75, 1, -7.75, 7.75, 1}; // about the centre
    EXPECT_EQ(model.window, in);
    Type(model, Times(Right, 11)); // trace from column 64 to 74
    Type(model, "-");
    // About the cursor: x = 10 * 0.25, y = x / 2.
    const Window out{2.5 - 31.5, 2.5 + 31.5, 1, 1.25 - 15.5, 1.25 + 15.5, 1};
    EXPECT_EQ(model.window, out);
    EXPECT_EQ(model.traceColumn, 64);
    Type(model, "Z9"); // previous, and back again
    EXPECT_EQ(model.window, in);
    Type(model, "Z9");
    EXPECT_EQ(model.window, out);
}

TEST(Keys, ZoomAndScrollStopAtTheEdgeOfTheDoubles)
{
    // The width of this window, twice the largest double, is already beyond a double. A refused
    // zoom must leave the bounds as they were, not at infinity.
    const double big = std::numeric_limits<double>::max();
    PlotModel model = Model({"x"}, Window{-big, big, 0, -1, 1, 0});
    Type(model, "-");
    EXPECT_EQ(model.message, "Cannot zoom out further");
    EXPECT_EQ(model.window.xmax, big);
    Type(model, Times(Right, 64)); // the first starts the trace at 64, 63 more reach 127
    EXPECT_EQ(model.traceColumn, 127);
    // The next key that works clears the message, so the one expected below comes from the scroll
    // and not from the zoom.
    EXPECT_TRUE(model.message.empty());
    Type(model, Right);
    EXPECT_EQ(model.message, "Cannot scroll further");
    EXPECT_EQ(model.traceColumn, 127);

    // A dot starts at about 4e-16, while doubles just above 1 are 2.2e-16 apart. One zoom gives
    // 2e-16 and a second 1e-16, which no longer changes 1 when added. Ten tries are more than
    // enough to reach the refusal.
    model = Model({"x"}, Window{1, 1 + 126 * 4e-16, 0, -1, 1, 0});
    for (int i = 0; i < 10; ++i) {
        Type(model, "+");
    }
    EXPECT_EQ(model.message, "Cannot zoom in further");
    // The refusal comes before the damage: the window that remains is still one the program would
    // accept.
    EXPECT_FALSE(WindowProblem(model.window));
}

TEST(Keys, TraceScrollsByWholeDotsAtThePaneEdge)
{
    // One dot is 1 here, so column c shows x = c - 1.
    PlotModel model = Model({"x"}, Window{0, 126, 0, -1, 1, 0});
    Type(model, Times(Left, 64)); // start at 64, then down to column 1
    EXPECT_EQ(model.traceColumn, 1);
    Type(model, Left);
    // The scroll is 32 dots and not one, so the trace has room to go on before the next scroll: in
    // -32..94 the point x = -1 lies at column 32.
    EXPECT_EQ(model.window, (Window{-32, 94, 0, -1, 1, 0}));
    EXPECT_EQ(model.traceColumn, 32); // x = -1, one column on

    // In a window of tenths the trace goes on along the tenths, and so does the window.
    model = Model({"sin(x)"}, Window{-6.3, 6.3, 1, -2, 2, 1});
    Type(model, Times(Right, 64));
    EXPECT_EQ(TextScreen(model)[5], "X=6.3");
    // The step to 6.4 crosses the edge and moves the window by 32 * 0.1 = 3.2; the step to 6.5
    // stays inside the new one.
    for (const char* x : {"X=6.4", "X=6.5"}) {
        Type(model, Right);
        EXPECT_EQ(TextScreen(model)[5], x);
    }
    EXPECT_EQ(model.window, (Window{-3.1, 9.5, 1, -2, 2, 1}));
    // From 6.5 at column 97, thirty steps reach the edge at 9.5 and the last one scrolls again.
    Type(model, Times(Right, 31));
    EXPECT_EQ(TextScreen(model)[5], "X=9.6");
    EXPECT_EQ(model.window, (Window{0.1, 12.7, 1, -2, 2, 1}));
    // 9.6 - 12.8 = -3.2. The way back scrolls twice, at 0 and at -3.2, and has to end on the start
    // window with no rounding left over from the four moves.
    Type(model, Times(Left, 128));
    EXPECT_EQ(TextScreen(model)[5], "X=-3.2");
    EXPECT_EQ(model.window, (Window{-6.3, 6.3, 1, -2, 2, 1}));
}

TEST(Keys, UpTracesTheNextFunctionAndDownThePreviousSkippingEmptyOnes)
{
    // model.current counts from 0, so 2 stands for Y3. From Y3, Up goes to Y4 and then round to
    // Y1, and Down from Y1 goes round the other way to Y4.
    PlotModel model = Model({"x", "", "2*x", "3*x"}, Window{});
    Type(model, Right);
    ASSERT_TRUE(model.tracing);
    Type(model, Up);
    EXPECT_EQ(model.current, 2); // Y2 is empty
    Type(model, Times(Up, 2));
    EXPECT_EQ(model.current, 0); // past Y4 back to Y1
    Type(model, Down);
    EXPECT_EQ(model.current, 3);
}

TEST(TextScreen, ARefusedFunctionShowsWhereOnItsLineAndWhatBelow)
{
    const struct {
        const char* typed;
        TextLines shown; // lines 4 to 6
        std::size_t cursor;
    } cases[] = {
        {"2*sin(x)+ln(x)*(x))", {"", "", "", "", "=2*sin(x)+ln(x)*(x)) ", "unexpected \")\"", ""}, 18},
        {"2*sin(x)+ln(x)*floor x",
         {"", "", "", "", "sin(x)+ln(x)*floor x ", "\"floor\" needs its", "argument in (...)"},
         15},
        {"Sin(x)", {"", "", "", "", "Y1=Sin(x) ", "unknown function", "\"Sin\" (write sin)"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PlotModel model = Model({"", "x"}, Window{});
        Type(model, std::string("Y\r") + c.typed + "\r");
        EXPECT_TRUE(model.typing);
        EXPECT_EQ(model.entry.text, c.typed);
        EXPECT_EQ(model.entry.cursor, c.cursor);
        const TextLines lines = TextScreen(model);
        for (std::size_t line = 4; line < 7; ++line) {
            EXPECT_EQ(lines[line], c.shown[line]);
        }
        EXPECT_FALSE(Functions(model)[0].has_value());
    }
    // The typed line itself goes on to the line's end, and over the next two lines.
    PlotModel model = Model({"", "x"}, Window{});
    Type(model, "Y\r" + std::string(25, '1'));
    EXPECT_EQ(TextScreen(model)[4], "Y1=" + std::string(18, '1'));
    EXPECT_EQ(TextScreen(model)[5], std::string(7, '1') + " ");
    ASSERT_TRUE(TypingCursor(model).has_value());
    EXPECT_EQ(TypingCursor(model)->line, 5U);
    EXPECT_EQ(TypingCursor(model)->column, 7U);
}

// Enter edits a function's text, the cursor at its end; the keys move and remove; Esc leaves the function
// as it was. The window editor's values and a calculation's typed numbers are edited the same way.
TEST(Keys, TheEditorEditsALineInPlace)
{
    PlotModel model = Model({"sin(x)"}, Window{});
    Type(model, "Y\r");
    EXPECT_EQ(model.entry.text, "sin(x)");
    EXPECT_EQ(model.entry.cursor, 6U);
    Type(model, Left + Left + "2" + Home + "3" + End + "+1" + Left + Left + Delete + "-");
    EXPECT_EQ(model.entry.text, "3sin(2x)-1");
    Type(model, Home + Delete + Right + Right + Right + "\b" + "\x1b");
    EXPECT_FALSE(model.typing);
    EXPECT_EQ(Functions(model)[0]->text(), "sin(x)"); // Esc: unchanged
    Type(model, "\r" + End + "+1\r");
    EXPECT_EQ(Functions(model)[0]->text(), "sin(x)+1");

    // The cursor stays within the line, and a line at its bound takes no more.
    LineEdit line = EditOf("ab");
    bool full = false;
    for (const Key key : {Key{75, true}, Key{75, true}, Key{75, true}, Key{8, false}}) {
        EXPECT_TRUE(EditKey(line, key, 3, full));
    }
    EXPECT_EQ(line.cursor, 0U);
    EXPECT_TRUE(EditKey(line, Key{'c', false}, 3, full) && EditKey(line, Key{'d', false}, 3, full));
    EXPECT_TRUE(full);
    EXPECT_EQ(line.text, "cab");
    EXPECT_FALSE(EditKey(line, Key{13, false}, 3, full));

    // The window editor: Xmax edited from its value; a refused value stays with its message.
    model = Model({"x"}, Window{});
    Type(model, "W" + Down + "\r");
    EXPECT_EQ(model.entry.text, "6.3");
    Type(model, "\b\b\b3)\r");
    EXPECT_TRUE(model.typing);
    EXPECT_EQ(model.entry.cursor, 1U);
    EXPECT_EQ(TextScreen(model)[5], "unexpected \")\"");
    EXPECT_EQ(TextScreen(model)[6], "Xmax=3) ");
    Type(model, Delete + "\r");
    EXPECT_FALSE(model.typing);
    EXPECT_EQ(model.window.xmax, 3);
    Type(model, Up + "\r" + Home + "1\r"); // Xmin 1-6.3
    EXPECT_EQ(model.window.xmin, 1 - 6.3);

    // A typed bound: refused, it stays typed with the cursor at the fault.
    model = Model({"x"}, Window{});
    Type(model, "C2" + std::string("1+") + "\r");
    EXPECT_TRUE(model.typing);
    EXPECT_EQ(model.entry.text, "1+");
    Type(model, "1\r");
    EXPECT_FALSE(model.typing);
    EXPECT_EQ(model.calculating.asking, Asking::RightBound);
    EXPECT_EQ(model.calculating.left, 2);
}

TEST(Keys, OnlyPrintableCharactersAreTyped)
{
    PlotModel model = Model({"x"}, Window{});
    Type(model, "Y\r");
    for (const int code : {0x01, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF}) {
        HandleKey(model, Key{static_cast<std::uint8_t>(code), false});
    }
    EXPECT_EQ(model.entry.text, "x ~");
}

TEST(StartUp, AWindowTooSmallOnEitherAxisIsRefused)
{
    const double unit = std::ldexp(1.0, -52); // between 1 and the next double
    // Neighbouring dots must be different doubles at both ends. The width has 126 dots, so 63
    // units make a dot of 0.5 and 64 make 0.508, which rounds up to the next double. The height
    // has 62 dots, so there the limit falls between 31 and 32 units. In the fourth case a dot is
    // 47.5 / 126 = 0.377 units: enough below 1, where doubles are half a unit apart, but not above
    // it.
    const struct {
        Window window;
        bool refused;
    } cases[] = {
        {{1, 1 + 1e-15, 0, 0, 1, 0}, true},
        {{1, 1 + 63 * unit, 0, 0, 1, 0}, true}, // a dot of half a unit: 1 + dot rounds back to 1
        {{1, 1 + 64 * unit, 0, 0, 1, 0}, false},
        {{1 - unit / 2, 1 + 47 * unit, 0, 0, 1, 0}, true}, // apart at Xmin, but not at Xmax, where doubles
                                                           // are twice as far apart
        {{0, 1, 0, 1, 1 + 1e-15, 0}, true},
        {{0, 1, 0, 1, 1 + 31 * unit, 0}, true},
        {{0, 1, 0, 1, 1 + 32 * unit, 0}, false},
    };
    for (const auto& c : cases) {
        const auto problem = WindowProblem(c.window);
        EXPECT_EQ(problem.has_value(), c.refused) << testing::PrintToString(c.window);
        if (c.refused) {
            EXPECT_EQ(problem.value_or(""), "Window too small");
        }
    }
}

TEST(Keys, TypingIsBoundedAndEscCancels)
{
    PlotModel model = Model({"x"}, Window{});
    Type(model, "Y\r");
    EXPECT_TRUE(model.typing);
    Type(model, std::string(MaxExpressionLength, '1'));
    Type(model, "2");
    EXPECT_EQ(model.message, "At most 120 characters");
    EXPECT_EQ(model.entry.text.size(), MaxExpressionLength);
    Type(model, "\x1b");
    EXPECT_FALSE(model.typing);
    EXPECT_EQ(Functions(model)[0]->text(), "x");
    EXPECT_FALSE(HandleKey(model, Key{'T', false}));
    EXPECT_TRUE(HandleKey(model, Key{'q', false}));
}

TEST(Trace, EvaluatesAtTheXItShows)
{
    const struct {
        const char* name;
        std::vector<std::string> functions;
        Window window;
        std::string keys;
        const char* x;
        const char* y;
    } cases[] = {
        // Column 64 of -6.3..6.3 is 0 within rounding: evaluated at 0, not at -3.5E-16.
        {"zero", {"sin(x)", "x"}, {-6.3, 6.3, 1, -2, 2, 1}, Right + Up, "X=0", "Y=0"},
        {"a tenth", {"sin(x)"}, {-6.3, 6.3, 1, -2, 2, 1}, Right + Right, "X=0.1", "Y=0.09983341665"},
        // Far out, a small x is a value of its own, not 0.
        {"zoomed out", {"sin(x)"}, {1, 127, 0, 1, 63, 0}, Right + Times("-", 33), "X=64", "Y=0.9200260382"},
        {"near zero but no rounding",
         {"x"},
         {-4.5814285718867145e-08, 458.14285714285717, 0, -1, 1, 0},
         Right + Times(Left, 63),
         "X=-0.000000045814",
         "Y=-0.000000045814"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlotModel model = Model(c.functions, c.window);
        Type(model, c.keys);
        const TextLines lines = TextScreen(model);
        EXPECT_EQ(lines[5], c.x);
        EXPECT_EQ(lines[6], c.y);
    }
}

TEST(Trace, ShowsTheSameNumberForXAndForTheFunctionX)
{
    // Y1 = x: whatever x the trace shows, it evaluated there, so the two lines agree in every column.
    const Window windows[] = {{-6.3, 6.3, 1, -2, 2, 1},
                              {-10, 10, 1, -1, 1, 0},
                              {0.1, 0.7, 0, -1, 1, 0},
                              {-3e-5, 1e-5, 0, -1, 1, 0},
                              {-1e12, 3e12, 0, -1, 1, 0}};
    // The windows differ in how their dots round: tenths, 20/126, tiny and very large ones.
    for (const Window& window : windows) {
        PlotModel model = Model({"x"}, window);
        Type(model, Right + Times(Left, 63));
        for (int column = 1; column <= 127; ++column) {
            const TextLines lines = TextScreen(model);
            // substr(2) drops the "X=" and "Y=", so the numbers are compared as text, with the
            // digits the user would see.
            ASSERT_EQ(lines[5].substr(2), lines[6].substr(2))
                << window.xmin << ".." << window.xmax << ", column " << column;
            Type(model, Right);
        }
    }
}

TEST(Trace, ShowsAsManyDigitsAsTellTheColumnsApart)
{
    // A dot is 0.0126 / 126 = 0.0001 at 1E10. With the usual ten digits the columns would all read
    // 1E10; telling them apart takes fifteen.
    PlotModel model = Model({"x"}, Window{1e10, 1e10 + 0.0126, 0, -1, 1, 0});
    Type(model, Right + Times(Left, 63));
    std::vector<std::string> shown;
    for (int column = 1; column <= 127; ++column) {
        shown.push_back(TextScreen(model)[5]);
        Type(model, Right);
    }
    // A set drops duplicates, so 127 members mean that no two columns showed the same text.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 127U);
    EXPECT_EQ(shown[0], "X=1E10");
    EXPECT_EQ(shown[1], "X=1.00000000000001E10");
}

// Splits at runs of blanks, so a test can compare the cells of a table row whatever the widths of
// its columns.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(TextScreen, TableEvaluatesAtTheXItShows)
{
    // Xmin + 3 * 0.1 is 0 within rounding: the row shows 0 and its values there, not 3E-17.
    PlotModel model = Model({"x", "sin(x)"}, Window{-0.3, 0.3, 0.1, -1, 1, 1});
    Type(model, "T");
    const TextLines lines = TextScreen(model);
    EXPECT_EQ(Words(lines[4]), (std::vector<std::string>{"0.0", "0.0", "0.000"}));
    // The size is asserted first because the cells are then read by index; a missing one would be
    // read out of range.
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const auto words = Words(lines[row]);
        ASSERT_EQ(words.size(), 3U) << lines[row];
        EXPECT_EQ(words[0], words[1]) << "Y1 = x shows the x it was evaluated at";
    }
}

TEST(TextScreen, TableShowsXAndTwoFunctionsUnderHeadingsLeftAndRightBringTheOthers)
{
    // Three columns of seven characters fill the line of 21. Rows begin at Xmin and step by Xscl,
    // here -6.3, -5.3 and so on.
    PlotModel model = Model({"sin(x)", "cos(x)", "tan(x)", "x^2"}, Window{-6.3, 6.3, 1, -2, 2, 1});
    Type(model, "T");
    // Each column in one format: here a fixed number of places, as many as fit.
    EXPECT_EQ(TextScreen(model),
              (TextLines{"      X     Y1     Y2", "   -6.3 -0.017  1.000", "   -5.3  0.832  0.554",
                         "   -4.3  0.916 -0.401", "   -3.3  0.158 -0.987", "   -2.3 -0.746 -0.666",
                         "   -1.3 -0.964  0.267"}));
    Type(model, Right);
    EXPECT_EQ(TextScreen(model)[0], "      X     Y2     Y3");
    EXPECT_EQ(TextScreen(model)[3], "   -4.3 -0.401 -2.286");
    // Y3 and Y4 are the last pair, so the second Right has no effect, and the single Left below
    // comes back to Y2 and Y3.
    Type(model, Right + Right); // no further than the last two
    EXPECT_EQ(TextScreen(model)[0], "      X     Y3     Y4");
    EXPECT_EQ(TextScreen(model)[1], "   -6.3 -0.017  39.69");
    Type(model, Left + Down); // Down scrolls a row
    EXPECT_EQ(TextScreen(model)[0], "      X     Y2     Y3");
    EXPECT_EQ(TextScreen(model)[1], "   -5.3  0.554  1.501");
}

TEST(TextScreen, TableWritesWhatDoesNotFitInExponentForm)
{
    // Y1 runs from 1E-12 to 1E8, which no fixed number of places shows in its width, so the whole
    // column changes form, even the 1 at x = 0. Y2 keeps its fixed places, and its undefined roots
    // show as dashes.
    PlotModel model = Model({"10^(4*x)", "sqrt(x)"}, Window{-3, 3, 1, -2, 2, 1});
    Type(model, "T");
    EXPECT_EQ(TextScreen(model),
              (TextLines{"      X     Y1     Y2", "     -3  1E-12     --", "     -2   1E-8     --",
                         "     -1   1E-4     --", "      0    1E0 0.0000", "      1    1E4 1.0000",
                         "      2    1E8 1.4142"}));
}

TEST(TextScreen, TableStepsOneDotWhenXsclIsZero)
{
    // A step of 0 would repeat one row for ever, so the dot, 12.6 / 126 = 0.1, takes its place.
    // With a single function the line is shared by two wider columns, 11 and 10 characters.
    PlotModel model = Model({"10*x"}, Window{0, 12.6, 0, -1, 1, 0});
    Type(model, "T");
    const TextLines lines = TextScreen(model);
    EXPECT_EQ(lines[0], "          X        Y1");
    EXPECT_EQ(lines[1], "        0.0         0");
    EXPECT_EQ(lines[2], "        0.1         1");
    EXPECT_EQ(lines[6], "        0.5         5");
}

// At the lowest doubles a step up would overflow: the table stays, showing no overflowed X.
TEST(TextScreen, TableScrolledUpAtTheLowestDoublesShowsNoOverflowedX)
{
    PlotModel model = Model({"x"}, Window{-1.7976931348623157e308, 0, 1e300, -1, 1, 1});
    Type(model, "T");
    const TextLines first = TextScreen(model);
    Type(model, Up);
    EXPECT_EQ(model.tableRow, 0);
    EXPECT_EQ(TextScreen(model), first);
    for (std::size_t row = 1; row < TextLineCount; ++row) {
        const std::string x = first[row].substr(0, 11);
        EXPECT_TRUE(x.find("--") == std::string::npos && x.find("inf") == std::string::npos) << first[row];
    }
}

} // namespace
} // namespace calcplot
