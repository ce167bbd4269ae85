// Clearing the graph: blank, background picture, axes with scale ticks, grid, lines at world values.
#include "support.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace calcscreen::test {
namespace {

using Graph = Library;

// A full line covers columns 1 to 127. Pane column 0 belongs to the pane but lines never reach it,
// so it is left out here.
DotSet RowLine(int row)
{
    DotSet dots;
    for (int c = 1; c <= 127; ++c) {
        dots.insert({c, row});
    }
    return dots;
}

// Rows 1 to 63 only: graph row 64 is pane row 0, the top row, which lines leave alone.
DotSet ColumnLine(int column)
{
    DotSet dots;
    for (int r = 1; r <= 63; ++r) {
        dots.insert({column, r});
    }
    return dots;
}

// Both bounds are inclusive, and equal bounds pin one column or row: Every(4, 124, 10, 33, 33, 1)
// is the 13 dots 4, 14, ... 124 on row 33.
DotSet Every(int firstColumn, int lastColumn, int columnStep, int firstRow, int lastRow, int rowStep)
{
    DotSet dots;
    for (int c = firstColumn; c <= lastColumn; c += columnStep) {
        for (int r = firstRow; r <= lastRow; r += rowStep) {
            dots.insert({c, r});
        }
    }
    return dots;
}

// Dots shared by several parts, such as a grid dot lying on an axis, count once, just as OR-ing
// the same colour twice changes nothing.
DotSet Union(std::initializer_list<DotSet> parts)
{
    DotSet all;
    for (const DotSet& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// The graph pane holds 0x80 everywhere but colour 2 on the given graph dots.
void ExpectGraphPane(const DotSet& colour2)
{
    // Walks all 128 x 64 screen pixels of the pane, including column 0 and row 64. Screen y grows
    // downwards and graph rows upwards, so pixel (3, 65) is graph dot (1, 1).
    for (int y = 2; y <= 65; ++y) {
        for (int x = 2; x <= 129; ++x) {
            const bool on = colour2.count({x - 2, 66 - y}) != 0;
            ASSERT_EQ(At(x, y), on ? 0x82 : 0x80) << "graph dot " << x - 2 << "," << 66 - y;
        }
    }
}

// The six window values stand in the order SetViewWindow takes them, since the cases are filled in
// by position.
struct ClearCase {
    const char* name;
    double xmin, xmax, xscl, ymin, ymax, yscl;
    bool axes, grid;
    DotSet colour2;
};

TEST_F(Graph, AxesTicksAndGrid)
{
    // With x from -63 to 63 one unit is one dot, so ticks every 10 units run from x = -60 on
    // column 4 to x = 60 on column 124.
    const auto xTicksOn = [](int row) { return Every(4, 124, 10, row, row, 1); };
    // The first dot is number 1 and the window spans 126 steps across and 62 up. In the sine
    // window y = 0 is 31 steps above -1, hence row 32, and x = 0 is column 1. The start-up window
    // begins at 1, so both zero lines fall outside it and the pane stays blank.
    const ClearCase cases[] = {
        {"start-up window", 1, 127, 0, 1, 63, 0, true, false, {}},
        {"sine window", 0, 2 * std::numbers::pi, 0, -1, 1, 0, true, false,
         Union({RowLine(32), ColumnLine(1)})},
        {"one unit a dot", -63, 63, 10, -31, 31, 10, true, false,
         Union({RowLine(32), ColumnLine(64), xTicksOn(33), Every(65, 65, 1, 2, 62, 10)})},
        {"one unit a dot with grid", -63, 63, 10, -31, 31, 10, true, true,
         Union({RowLine(32), ColumnLine(64), xTicksOn(33), Every(65, 65, 1, 2, 62, 10),
                Every(4, 124, 10, 2, 62, 10)})},
        {"x axis on the top row", -63, 63, 10, -62, 0, 0, true, false,
         Union({RowLine(63), ColumnLine(64), xTicksOn(62)})},
        {"y axis on the last column", -126, 0, 0, -31, 31, 10, true, false,
         Union({RowLine(32), ColumnLine(127), Every(126, 126, 1, 2, 62, 10)})},
        {"x axis below the window", -63, 63, 10, 5, 10, 0, true, false, Union({ColumnLine(64), xTicksOn(1)})},
        {"x axis above the window", -63, 63, 10, -10, -5, 0, true, false,
         Union({ColumnLine(64), xTicksOn(63)})},
        {"y axis left of the window", 5, 10, 0, -31, 31, 1, true, false, Union({RowLine(32), ColumnLine(1)})},
        {"ticks two rows above the axis", -63, 63, 10, -2.5, 59.5, 0, true, false,
         Union({RowLine(3), ColumnLine(64), xTicksOn(5)})},
        {"axis just outside, ticks on row 2", -63, 63, 10, 0.75, 62.75, 1, true, false,
         Union({ColumnLine(64), xTicksOn(2), ColumnLine(65)})},
        {"x ticks only, no grid without y spacing", -63, 63, 10, -31, 31, 0, true, true,
         Union({RowLine(32), ColumnLine(64), xTicksOn(33)})},
        {"grid without axes", -63, 63, 10, -31, 31, 10, false, true, Every(4, 124, 10, 2, 62, 10)},
        // Axes 0.4375 of a dot past a column and a row: plot mapping and line mapping still agree.
        {"axes 0.4375 of a dot past", -63.4375, 62.5625, 10, -31.4375, 30.5625, 10, true, true,
         Union({RowLine(32), ColumnLine(64), xTicksOn(33), Every(65, 65, 1, 2, 62, 10),
                Every(4, 124, 10, 2, 62, 10)})},
        // 0.5625 past: both mappings go to the next one.
        {"axes 0.5625 of a dot past", -63.5625, 62.4375, 10, -31.5625, 30.4375, 10, true, true,
         Union({RowLine(33), ColumnLine(65), Every(5, 125, 10, 34, 34, 1), Every(66, 66, 1, 3, 63, 10),
                Every(5, 125, 10, 3, 63, 10)})},
        {"axes off, grid off", -63, 63, 10, -31, 31, 10, false, false, {}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches must be set before SetViewWindow, which redraws the graph with them.
        AxesOn = c.axes;
        GridOn = c.grid;
        // Any value but 4 will do: the check after the redraw must see the pen change to 4, not
        // find it there already.
        PenColour = 1;
        SetViewWindow(c.xmin, c.xmax, c.xscl, c.ymin, c.ymax, c.yscl, 0, 0, 0);
        ExpectGraphPane(c.colour2);
        EXPECT_EQ(PenColour, 4);
    }
}

TEST_F(Graph, ClearTouchesOnlyTheGraphPane)
{
    InitScreen();
    // The diagonal crosses the pane and goes on far beyond it, so there are lit pixels both to be
    // blanked and to be kept.
    DrawLine(0, 0, 319, 199, 0x40);
    const auto before = Snapshot();
    SetViewWindow(-63, 63, 10, -31, 31, 10, 0, 0, 0);
    for (const auto& [x, y] : Changed(before, Snapshot())) {
        ASSERT_TRUE(x >= 2 && x <= 129 && y >= 2 && y <= 65) << x << "," << y;
    }
    EXPECT_EQ(At(2, 2), 0x80); // blanked, not OR-ed: the line's bit is gone
}

TEST_F(Graph, HorizontalAndVerticalUseTheLineMapping)
{
    // One unit a dot from 0, so a whole value v lies on index v + 1.
    SetViewWindow(0, 126, 0, 0, 62, 0, 0, 0, 0);
    struct Case {
        double value;
        int index; // 0: nothing drawn
    };
    // Halves go to the even step: 1.5 and 2.5 both become step 2, index 3, while 3.5 becomes step
    // 4, index 5. That keeps -0.5 and 62.5 on the edge rows, while -0.6 and 62.6 round to steps -1
    // and 63 and are dropped. The huge values must not wrap into a valid row.
    const Case rows[] = {{1.5, 3},  {2.5, 3},  {3.5, 5}, {-0.5, 1},  {62.5, 63},
                         {-0.6, 0}, {62.6, 0}, {1e7, 0}, {-1e300, 0}};
    for (const Case& c : rows) {
        SetVideoMode();
        ClearGraph();
        // Colour 8 tells the line from the axes, which this window puts on row 1 and column 1 in
        // colour 2.
        PenColour = 8;
        HorizontalAt(c.value);
        EXPECT_EQ(PenColour, 8);
        EXPECT_EQ(GraphDotsWith(8), c.index == 0 ? DotSet{} : RowLine(c.index)) << "y " << c.value;
        EXPECT_EQ(At(2, 66 - (c.index == 0 ? 1 : c.index)), 0x80); // pane column 0 untouched
    }
    const Case columns[] = {{1.5, 3}, {2.5, 3}, {125.5, 127}, {-0.5, 1}, {126.5, 127}, {-0.6, 0}, {126.6, 0}};
    for (const Case& c : columns) {
        ClearGraph();
        PenColour = 1;
        VerticalAt(c.value);
        EXPECT_EQ(GraphDotsWith(1), c.index == 0 ? DotSet{} : ColumnLine(c.index)) << "x " << c.value;
        EXPECT_EQ(At(c.index == 0 ? 3 : c.index + 2, 2), 0x80); // pane row 0 untouched
    }
}

TEST_F(Graph, BackgroundPictureIsOredUnderAxes)
{
    // Pictures holds only the address, so the picture needs a lifetime beyond this test's body.
    static Picture picture{};
    for (std::size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<std::uint8_t>(i % 7 == 0 ? 1 : i % 11 == 0 ? 8 : 0);
    }
    picture[0] = 1;              // pane dot (0, 0), screen (2, 2)
    picture[128 * 63 + 127] = 8; // pane dot (127, 63)
    Pictures[4] = &picture;
    // Picture numbers start at 1, so 5 selects Pictures[4].
    BackgroundPicture = 5;
    SetViewWindow(0, 2 * std::numbers::pi, 0, -1, 1, 0, 0, 0, 0);
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 128; ++j) {
            // Here i counts pane rows from the top, so graph row 32 is i = 64 - 32. The axes skip
            // pane column 0 and pane row 0.
            const bool axis = (j >= 1 && i == 64 - 32) || (j == 1 && i >= 1);
            const auto expected = static_cast<std::uint8_t>(
                0x80 | picture[static_cast<std::size_t>(128 * i + j)] | (axis ? 2 : 0));
            ASSERT_EQ(At(j + 2, i + 2), expected) << j << "," << i;
        }
    }
    // OverlayPicture by itself ORs on top of what is there.
    OverlayPicture(picture);
    // The dot already held 0x81 from the redraw. OR-ing 1 again leaves it so, where adding would
    // give 0x82.
    EXPECT_EQ(At(2, 2), 0x81);
}

TEST_F(Graph, EachPictureNumberLaysItsOwnPicture)
{
    static std::array<Picture, 6> pictures;
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        pictures[n].fill(0);
        pictures[n][n] = 1; // pane dot (n, 0): which picture was laid
        // This dot is common to all six pictures and shows that more than the top row is laid.
        pictures[n][128 * 10 + 20] = 8;
        Pictures[n] = &pictures[n];
    }
    AxesOn = false;
    for (std::uint8_t number = 1; number <= 6; ++number) {
        BackgroundPicture = number;
        // Each redraw must also wipe the picture before it, or the earlier marker dots would still
        // read 0x81.
        SetViewWindow(1, 127, 0, 1, 63, 0, 0, 0, 0);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(At(j + 2, 2), j == number - 1 ? 0x81 : 0x80)
                << "picture " << int{number} << ", dot " << j;
        }
        EXPECT_EQ(At(20 + 2, 10 + 2), 0x88) << "picture " << int{number};
    }
}

TEST_F(Graph, MissingOrOutOfRangePictureLaysNothing)
{
    static Picture picture;
    picture.fill(8);
    // Number 3 meets the null entry, 7 and 255 lie past the sixth, and 0 comes before the first.
    // The other entries are filled with 8, so picking a neighbour by mistake would show as 0x88.
    Pictures = {&picture, &picture, nullptr, &picture, &picture, &picture};
    for (const std::uint8_t number : {std::uint8_t{3}, std::uint8_t{7}, std::uint8_t{255}, std::uint8_t{0}}) {
        BackgroundPicture = number;
        SetViewWindow(1, 127, 0, 1, 63, 0, 0, 0, 0);
        ExpectGraphPane({});
    }
    Pictures = {};
    BackgroundPicture = 1;
    ClearGraph();
    ExpectGraphPane({});
}

TEST_F(Graph, OrGraphDotTakesPaneCoordinates)
{
    ClearGraph();
    PenColour = 8;
    OrGraphDot(0, 0);
    OrGraphDot(127, 63);
    // Pane rows count down from the top: graph row 5 is pane row 59, screen y 61.
    OrGraphDot(10, 64 - 5); // graph dot (10, 5)
    EXPECT_EQ(At(2, 2), 0x88);
    EXPECT_EQ(At(129, 65), 0x88);
    EXPECT_EQ(GraphDot(10, 5), 0x88);
    EXPECT_EQ(PenColour, 8);
    const auto before = Snapshot();
    // One step outside each edge, then far values. Dot (200, 100) would still be on the screen at
    // (202, 102), so a check against the screen's bounds alone would let it through, and 32767
    // plus the pane's offset of 2 no longer fits 16 bits.
    for (const auto& [c, r] : {Dot{-1, 0}, Dot{0, -1}, Dot{128, 0}, Dot{0, 64}, Dot{32767, 32767},
                               Dot{-32768, 5}, Dot{200, 100}}) {
        OrGraphDot(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r));
    }
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
}

} // namespace
} // namespace calcscreen::test
