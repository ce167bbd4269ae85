// The zoom menu: its presets, a box from two corners of the free cursor, zoom about the free cursor, and the
// previous window.
#include "colours.hpp"
#include "draw.hpp"
#include "key_script.hpp"
#include "model_keys.hpp"
#include "text_screen.hpp"

#include <calcscreen/display.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace calcplot::test {
namespace {

using std::numbers::pi;

TEST(Zoom, PresetsGiveTheirWindows)
{
    // An empty window is the standard one, 0.1 to a dot. Trig has 126 dots of pi/24, so 63 * pi /
    // 24 to each side. Integer takes one unit to a dot about the rounded middle: (10, 0.25)
    // becomes (10, 0), giving 10 - 63 = -53 and 10 + 63 = 73. Square widens Y from 2/62 to 0.1 a
    // dot. Fit takes the lowest and highest value, -1 from x/2 and 4 from x^2; a flat 3 gets one
    // unit on either side.
    const struct {
        const char* name;
        std::vector<std::string> functions;
        Window from;
        // Ten dots are one unit in the standard window. The box thus has corners (-1, -0.5) and
        // (1, 0.5), and zooming in with the cursor at x = 1 gives 1 - 3.15 = -2.15 and 1 + 3.15 =
        // 4.15.
        std::string keys;
        Window expected;
    } cases[] = {
        {"standard", {"x"}, {-10, 30, 5, 0, 1, 0.5}, "Z4", {-6.3, 6.3, 1, -3.1, 3.1, 1}},
        {"standard by the menu's lines",
         {"x"},
         {-10, 30, 5, 0, 1, 0.5},
         "Z" + Times(Down, 3) + "\r",
         {-6.3, 6.3, 1, -3.1, 3.1, 1}},
        {"trigonometric", {"sin(x)"}, {}, "Z5", {-63 * pi / 24, 63 * pi / 24, pi / 2, -3.1, 3.1, 1}},
        {"integer, about the middle", {"x"}, {-10, 30, 1, -5, 5.5, 1}, "Z6", {-53, 73, 10, -31, 31, 10}},
        {"square, the larger dot both ways",
         {"x"},
         {-6.3, 6.3, 1, -1, 1, 1},
         "Z7",
         {-6.3, 6.3, 1, -3.1, 3.1, 1}},
        {"fit, over the columns", {"x^2", "", "x/2"}, {-2, 2, 1, -1, 1, 1}, "Z8", {-2, 2, 1, -1, 4, 1}},
        {"fit, a flat function", {"3"}, {-2, 2, 1, -1, 1, 1}, "Z8", {-2, 2, 1, 2, 4, 1}},
        // The free cursor from the middle: ten dots left and five down, then twenty right and ten up.
        {"box",
         {"x"},
         {},
         "Z1" + Times(Left, 10) + Times(Down, 5) + "\r" + Times(Right, 20) + Times(Up, 10) + "\r",
         {-1, 1, 1, -0.5, 0.5, 1}},
        {"in about the free cursor",
         {"x"},
         {},
         "Z2" + Times(Right, 10) + "\r",
         {-2.15, 4.15, 1, -1.55, 1.55, 1}},
        {"out about the free cursor", {"x"}, {}, "Z3" + Times(Up, 10) + "\r", {-12.6, 12.6, 1, -5.2, 7.2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlotModel model = Model(c.functions, c.from);
        Type(model, c.keys);
        EXPECT_EQ(model.message, "");
        EXPECT_EQ(model.zooming.asking, ZoomAsking::Nothing);
        EXPECT_EQ(model.window, c.expected);
        // The test must stop here if there is no previous window, because the next line reads it.
        ASSERT_TRUE(model.previousWindow.has_value());
        EXPECT_EQ(*model.previousWindow, c.from);
    }
    // The trigonometric window's dot is pi/24, to rounding.
    EXPECT_NEAR(DotWidth({-63 * pi / 24, 63 * pi / 24, pi / 2, -3.1, 3.1, 1}), pi / 24, 1e-16);
}

TEST(Zoom, TheMenuScrollsAndEachRefusalSaysWhy)
{
    PlotModel model = Model({"x"}, {});
    Type(model, "Z");
    // Seven of the nine entries fit on the screen.
    EXPECT_EQ(TextScreen(model),
              (TextLines{">1 box", " 2 in", " 3 out", " 4 standard", " 5 trig", " 6 integer", " 7 square"}));
    // Up from the first entry wraps round to the last, and the list scrolls just far enough to
    // show it.
    Type(model, Up);
    EXPECT_EQ(TextScreen(model), (TextLines{" 3 out", " 4 standard", " 5 trig", " 6 integer", " 7 square",
                                            " 8 fit", ">9 previous"}));
    Type(model, "\r");
    EXPECT_EQ(model.message, "No previous window");
    // The first Enter sets a corner and the second, on the same dot, would give a box without
    // width or height. The question stays open, so the cursor can still be moved.
    Type(model, "Z1\r\r"); // both corners on one dot
    EXPECT_EQ(model.message, "The corners must differ in X and Y");
    EXPECT_EQ(model.zooming.asking, ZoomAsking::SecondCorner);
    Type(model, "\x1b");
    EXPECT_EQ(model.zooming.asking, ZoomAsking::Nothing);
    // Neither the refusals nor Escape may have touched the window.
    EXPECT_EQ(model.window, Window{});
    // This root has no real value at any x, so there is no lowest or highest value to fit.
    model = Model({"sqrt(-1-x^2)"}, {});
    Type(model, "Z8");
    EXPECT_EQ(model.message, "Nothing to fit");
    // The free cursor's question and where it stands.
    model = Model({"x"}, {});
    // The free cursor starts in the middle, at (0, 0), and a step is one dot of 0.1.
    Type(model, "Z2" + Times(Right, 3) + Up);
    const TextLines lines = TextScreen(model);
    EXPECT_EQ(lines[4], "Zoom in about?");
    EXPECT_EQ(lines[5], "X=0.3");
    EXPECT_EQ(lines[6], "Y=0.1");
}

// The free cursor is a cross on the graph; while the second corner is chosen, the box's edges show too.
TEST(Zoom, TheFreeCursorAndTheBoxAreDrawn)
{
    PlotModel model = Model({"x"}, {});
    // Without the axes, their layer cannot add its bit to a curve's dot and make it pass for the
    // cursor's.
    model.axes = false;
    const auto cursorDots = [&] {
        DrawModel(model);
        std::set<std::pair<int, int>> dots;
        const auto screen = calcscreen::ScreenMemory();
        for (int row = 1; row <= 63; ++row) {
            for (int column = 1; column <= 127; ++column) {
                if ((screen[static_cast<std::size_t>((66 - row) * calcscreen::ScreenWidth + column + 2)] &
                     CursorPen) == CursorPen) {
                    dots.insert({column, row});
                }
            }
        }
        return dots;
    };
    // From the middle dot (64, 32), one step left gives (63, 32). The arms reach two dots each
    // way.
    Type(model, "Z1" + Left);
    std::set<std::pair<int, int>> cross;
    for (int d = -2; d <= 2; ++d) {
        cross.insert({63 + d, 32});
        cross.insert({63, 32 + d});
    }
    EXPECT_EQ(cursorDots(), cross);
    // Enter fixes the first corner at (63, 32); the cursor goes on to (66, 34). The cross is now
    // there alone, and the first corner shows just as a corner of the box.
    Type(model, "\r" + Times(Right, 3) + Up + Up);
    std::set<std::pair<int, int>> box;
    for (int d = -2; d <= 2; ++d) {
        box.insert({66 + d, 34});
        box.insert({66, 34 + d});
    }
    // The edges run through both corner dots. Where they overlap the cross, the set keeps a dot
    // once, as the screen does.
    for (int c = 63; c <= 66; ++c) {
        box.insert({c, 32});
        box.insert({c, 34});
    }
    for (int r = 32; r <= 34; ++r) {
        box.insert({63, r});
        box.insert({66, r});
    }
    EXPECT_EQ(cursorDots(), box);
}

} // namespace
} // namespace calcplot::test
