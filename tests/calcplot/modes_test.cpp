// Parametric and polar mode without a console: pairs and functions of t, the parameter's values over the
// window, M and each mode's own functions, and what the window editor, the trace and the table show.
#include "expression.hpp"
#include "key_script.hpp"
#include "model_keys.hpp"
#include "parameter.hpp"
#include "text_screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace calcplot {
namespace {

using namespace calcplot::test;
using std::numbers::pi;

// Both CompilePair and CompileFunction return this variant, so one helper serves the two. A text
// that compiles gives the empty string; otherwise the result is the full description, position
// included.
std::string Fault(const std::variant<Function, ExpressionError>& compiled)
{
    const auto* error = std::get_if<ExpressionError>(&compiled);
    return error ? Describe(*error) : "";
}

TEST(Modes, PairsAndFunctionsOfT)
{
    // The pair flag picks the compiler: true reads two expressions of t split by a top-level
    // comma, false reads a single one, in which a comma is a fault. An empty fault means the text
    // must compile.
    const struct {
        const char* text;
        bool pair;
        const char* fault;
    } cases[] = {
        {"cos(t),sin(t)", true, ""},
        {"2t, t(t-1)", true, ""},
        {"cos(t)", true, "error at 7: missing \",\" and Y(t)"},
        {"cos(t),", true, "error at 8: unexpected end"},
        {",t", true, "error at 1: unexpected \",\""},
        {"cos(t),sin(t),1", true, "error at 14: unexpected \",\""},
        {"sin(t,1),t", true, "error at 6: unexpected \",\""}, // a comma only at the top
        {"cos(x),sin(x)", true, "error at 5: unknown name \"x\" (the variable is t)"},
        {"1+cos(t)", false, ""},
        {"t,1", false, "error at 2: unexpected \",\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fault(c.pair ? CompilePair(c.text) : CompileFunction(c.text, Variable::T)), c.fault)
            << c.text;
    }
    // Without Variable::T the variable is x, so t is an unknown name even though the same text
    // compiles in the other modes.
    EXPECT_EQ(Fault(CompileFunction("t")), "error at 1: unknown name \"t\"");
    const auto pair = std::get<Function>(CompilePair("2t, t(t-1)"));
    // At t = 3 the halves are 2*3 = 6 and 3*(3-1) = 6.
    EXPECT_EQ(pair.Both(3), (std::pair<double, double>{6, 6}));
    EXPECT_EQ(pair(3), 6);
    const auto polar = std::get<Function>(CompileFunction("sqrt(t)", Variable::T));
    EXPECT_EQ(PointAt(polar, Mode::Polar, 0).x, 0);
    // r = sqrt(-1) is NaN, and it must carry through to the point so that the curve can break
    // there.
    EXPECT_TRUE(std::isnan(PointAt(polar, Mode::Polar, -1).y));
    const CurvePoint quarter = PointAt(polar, Mode::Polar, pi / 2);
    // As a double, cos(pi/2) is about 6E-17 and not 0, so x is compared within a tolerance while y
    // = r * sin(pi/2) is r itself.
    EXPECT_NEAR(quarter.x, 0, 1e-16);
    EXPECT_DOUBLE_EQ(quarter.y, std::sqrt(pi / 2));
}

TEST(Modes, TheParameterRunsToTmaxAndAMillionthOfAStepBeyond)
{
    // The value expected is the index of the last step, counted from 0 at Tmin, so a curve has one
    // point more. Steps of 0.3 over 0..1 give 3, since a fourth would reach 1.2. A step of 1 +
    // 2e-6 passes Tmax by about two millionths of itself, beyond the allowance, which leaves Tmin
    // alone.
    const struct {
        double tmin, tmax, tstep;
        int last;
    } cases[] = {
        {0, 2 * pi, pi / 24, 48},
        {0, 6.283185307, 0.2617993878, 24}, // typed values: 24 steps pass Tmax by 2e-10, the circle closes
        {0, 1, 0.3, 3},
        {0, 1, 0.1, 10},
        {-1, 1, 1.0 / 3, 6},
        {0, 1, 1 + 2e-6, 0},
        {0, 1e4, 1, 10000},
    };
    for (const auto& c : cases) {
        Window window;
        window.tmin = c.tmin;
        window.tmax = c.tmax;
        window.tstep = c.tstep;
        EXPECT_EQ(LastParameterStep(window), c.last) << c.tmax << " by " << c.tstep;
    }
    Window window;
    window.tmin = 0.1;
    window.tstep = 0.1;
    // Doubling 0.1 is exact, so the addition is the one place that rounds; the comparison is exact
    // to hold the formula to that.
    EXPECT_EQ(ParameterValue(window, 2), 0.30000000000000004) << "0.1 + 2 * 0.1, rounded once";
}

TEST(Modes, TheWindowTakesTheParametersRange)
{
    const auto window = ParseWindow("-2,2,1,-2,2,1,0,pi,pi/12");
    ASSERT_TRUE(std::holds_alternative<Window>(window));
    EXPECT_EQ(std::get<Window>(window).tmax, pi);
    EXPECT_EQ(std::get<Window>(window).tstep, pi / 12);
    // Six values leave the parameter's range at its defaults, here a Tstep of pi/24.
    EXPECT_EQ(std::get<Window>(ParseWindow("-2,2,1,-2,2,1")).tstep, pi / 24);
    // A null problem marks the case refused for its count of values, whose message does not repeat
    // the text. The step of 1e-5 over 0..1 would need 100000 steps, ten times the bound.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"-2,2,1,-2,2,1,1,0,1", "Needs Tmin < Tmax"},
        {"-2,2,1,-2,2,1,0,1,0", "Needs Tstep > 0"},
        {"-2,2,1,-2,2,1,0,1,1e-5", "Tstep too small: at most 10000 steps"},
        {"-2,2,1,-2,2,1,0,1", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseWindow(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        if (c.problem) {
            EXPECT_EQ(std::get<std::string>(parsed), std::string("--window ") + c.text + ": " + c.problem);
        } else {
            EXPECT_EQ(std::get<std::string>(parsed),
                      "--window needs six values XMIN,XMAX,XSCL,YMIN,YMAX,YSCL, or nine with "
                      "TMIN,TMAX,TSTEP, not 8");
        }
    }
}

TEST(Modes, EachModeKeepsItsOwnFunctions)
{
    PlotModel model = Model({"sin(x)"}, Window{});
    Type(model, "M");
    EXPECT_EQ(model.mode, Mode::Parametric);
    EXPECT_EQ(model.message, "Parametric mode");
    Type(model, "Y\rcos(x),t\r");
    EXPECT_EQ(model.message, "unknown name \"x\" (the variable is t)");
    // The cursor counts from 0 and error positions from 1: the x at position 5 is cursor 4. The
    // refused text stays typed, so the next keys can delete the x and put t in its place.
    EXPECT_EQ(model.entry.cursor, 4U);
    Type(model, Delete + "t\rY");
    EXPECT_EQ(TextScreen(model)[0], "XY1=cos(t),t");
    Type(model, "MY\r1+cos(t)\rY");
    ASSERT_TRUE(Functions(model)[0].has_value());
    EXPECT_EQ(TextScreen(model)[0], "r1=1+cos(t)");
    Type(model, "M");
    EXPECT_EQ(model.mode, Mode::Function);
    EXPECT_EQ(TextScreen(model)[0], "Y1=sin(x)");
    // M goes from function to parametric to polar and round again, so two presses from function
    // mode reach polar, where r1 is still as typed.
    Type(model, "MM");
    EXPECT_EQ(TextScreen(model)[0], "r1=1+cos(t)");
    EXPECT_EQ(
        std::get<std::string>(StartModel({"1", "2", "3", "4", "5"}, Window{}, false, true, Mode::Polar)),
        "at most 4 functions, r1 to r4; 5 were given");
}

TEST(Modes, TheWindowEditorShowsTheParameterFirstAndScrolls)
{
    PlotModel model = Model({"cos(t),sin(t)"}, Window{-2, 2, 1, -1.5, 1.5, 0.5}, Mode::Parametric);
    Type(model, "W");
    EXPECT_EQ(TextScreen(model), (TextLines{">Tmin=0", " Tmax=6.283185307", " Tstep=0.1308996939", " Xmin=-2",
                                            " Xmax=2", " Xscl=1", ""}));
    // Eight steps down from Tmin reach Yscl, the ninth value. Six values show at a time, so the
    // first three have scrolled off.
    Type(model, Times(Down, 8));
    EXPECT_EQ(TextScreen(model),
              (TextLines{" Xmin=-2", " Xmax=2", " Xscl=1", " Ymin=-1.5", " Ymax=1.5", ">Yscl=0.5", ""}));
    // Twenty backspaces are more than the value's text needs; those left over at the start of the
    // line change nothing.
    Type(model, Down + Down + "\r" + Times("\b", 20) + "pi\r"); // back round to Tmin, then Tmax
    EXPECT_EQ(model.window.tmax, pi);
    Type(model, Down + "\r" + Times("\b", 20) + "0\r");
    EXPECT_EQ(model.message, "Needs Tstep > 0");
    // The refused 0 never reached the window, so Esc drops the typed text and Tstep is still its
    // default.
    Type(model, "\x1b");
    EXPECT_EQ(model.window.tstep, pi / 24);
}

TEST(Modes, TraceStepsAlongTAndShowsTXYAndR)
{
    PlotModel model = Model({"cos(t),sin(t)", "t,t^2"}, Window{-2, 2, 1, -1.5, 1.5, 0.5}, Mode::Parametric);
    Type(model, Right); // the trace starts at Tmin
    EXPECT_EQ(TextScreen(model), (TextLines{"XY1=cos(t),sin(t)", "T=0", "X=1", "Y=0", "", "", ""}));
    // The first Right only started the trace, so these six steps give t = 6 * pi/24 = pi/4.
    Type(model, Times(Right, 6));
    EXPECT_EQ(TextScreen(model), (TextLines{"XY1=cos(t),sin(t)", "T=0.7853981634", "X=0.7071067812",
                                            "Y=0.7071067812", "", "", ""}));
    // Changing the curve keeps t: Y is now (pi/4)^2 = 0.61685.
    Type(model, Up);
    EXPECT_EQ(TextScreen(model)[0], "XY2=t,t^2");
    EXPECT_EQ(TextScreen(model)[3], "Y=0.6168502751");
    // Sixty steps on from step 6 would be 66, but the trace stops at 48, where 48 * pi/24 is Tmax.
    Type(model, Times(Right, 60)); // no further than Tmax
    EXPECT_EQ(TextScreen(model)[1], "T=6.283185307");
    EXPECT_EQ(model.traceStep, 48);

    model = Model({"2sin(t)"}, Window{-2, 2, 1, -2, 2, 1}, Mode::Polar);
    // The exact r would be sqrt(2), shown as 1.414213562. Evaluating at the rounded t, slightly
    // below 3 pi / 4 where the sine is falling, makes r just large enough to show 1.414213563.
    Type(model, Right + Times(Right, 18)); // t = 3 pi / 4, evaluated at it as shown
    EXPECT_EQ(TextScreen(model),
              (TextLines{"r1=2sin(t)", "T=2.35619449", "X=-1", "Y=1", "R=1.414213563", "", ""}));
}

TEST(Modes, TableListsTWithXAndY)
{
    Window window{-2, 2, 1, -2, 2, 1};
    // Rows go up from Tmin by Tstep, so six rows cover t = 0 to 2.5.
    window.tstep = 0.5;
    PlotModel model = Model({"t,t^2", "2t,-t"}, window, Mode::Parametric);
    Type(model, "T");
    EXPECT_EQ(TextScreen(model),
              (TextLines{"      T     X1     Y1", "    0.0    0.0   0.00", "    0.5    0.5   0.25",
                         "    1.0    1.0   1.00", "    1.5    1.5   2.25", "    2.0    2.0   4.00",
                         "    2.5    2.5   6.25"}));
    Type(model, Right);
    EXPECT_EQ(TextScreen(model)[0], "      T     X2     Y2");
    EXPECT_EQ(TextScreen(model)[3], "    1.0      2   -1.0");
}

} // namespace
} // namespace calcplot
