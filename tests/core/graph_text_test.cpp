// Graph text: glyphs of the small font in the pen's colour layer, clipped at the pane's edges.
#include "support.hpp"

namespace calcscreen::test {
namespace {

using GraphText = Library;

constexpr std::array<std::uint8_t, 6> Box = {0xFF, 0x81, 0x81, 0x81, 0x81, 0xFF};

TEST_F(GraphText, GlyphStartsAtThePaneCorner)
{
    ClearGraph();
    SetGraphGlyph('A', {0x80, 0x40, 0, 0, 0, 0x20}, 3);
    std::uint16_t x = 0;
    const auto before = Snapshot();
    DrawGraphChar(x, 0, 'A');
    EXPECT_EQ(x, 3);
    EXPECT_EQ(Changed(before, Snapshot()), (DotSet{{2, 2}, {3, 3}, {4, 7}}));
    EXPECT_EQ(At(2, 2), 0x84);
}

TEST_F(GraphText, RightEdgeSkipsAGlyphThatDoesNotFit)
{
    ClearGraph();
    SetGraphGlyph(1, Box, 8);
    SetGraphGlyph(2, Box, 1);
    std::uint16_t x = 119; // 119 + 8 = 127: fits, last column on pane column 126
    DrawGraphChar(x, 10, 1);
    EXPECT_EQ(x, 127);
    EXPECT_EQ(At(128, 12), 0x84);
    EXPECT_EQ(At(129, 12), 0x80);
    const auto before = Snapshot();
    DrawGraphChar(x, 10, 2); // 127 + 1 = 128: skipped
    EXPECT_EQ(x, 127);
    x = 120;
    DrawGraphChar(x, 10, 1);
    EXPECT_EQ(x, 120);
    x = 65535;
    DrawGraphChar(x, 10, 2);
    EXPECT_EQ(x, 65535);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GraphText, RowsBelowThePaneAreCutOff)
{
    SetGraphGlyph(1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, 2);
    struct Case {
        std::uint16_t y;
        int rowsDrawn;
    };
    for (const Case c : {Case{58, 6}, Case{60, 4}, Case{63, 1}, Case{64, 0}, Case{65535, 0}}) {
        ClearGraph();
        const auto before = Snapshot();
        std::uint16_t x = 5;
        DrawGraphChar(x, c.y, 1);
        EXPECT_EQ(x, 7) << c.y; // the column advances even when no row is drawn
        DotSet expected;
        for (int r = 0; r < c.rowsDrawn; ++r) {
            expected.insert({7, c.y + r + 2});
        }
        EXPECT_EQ(Changed(before, Snapshot()), expected) << c.y;
    }
}

TEST_F(GraphText, WidthZeroDrawsNothingAndStays)
{
    ClearGraph();
    SetGraphGlyph(9, Box, 0);
    const auto before = Snapshot();
    std::uint16_t x = 40;
    DrawGraphChar(x, 20, 9);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GraphText, ChangesOnlyThePenLayerInsideTheBox)
{
    // Column 0 lit, column 1 dark, over dots of 130, 132 and 0.
    SetGraphGlyph(5, {0x80, 0x80, 0x80, 0, 0, 0}, 2);
    struct Case {
        std::uint8_t before;
        std::uint8_t litAfter, darkAfter;
    };
    for (const Case c : {Case{130, 134, 130}, Case{132, 132, 128}, Case{0, 4, 0}, Case{0x8F, 0x8F, 0x8B}}) {
        for (int x = 20; x <= 23; ++x) {
            for (int y = 30; y <= 37; ++y) {
                ScreenByte(x, y) = c.before;
            }
        }
        std::uint16_t column = 18; // screen x 20
        DrawGraphChar(column, 28, 5);
        EXPECT_EQ(At(20, 30), c.litAfter) << int{c.before};
        EXPECT_EQ(At(21, 30), c.darkAfter) << int{c.before};
        EXPECT_EQ(At(21, 35), c.darkAfter) << int{c.before}; // dark rows of the box too
        EXPECT_EQ(At(22, 30), c.before);                     // outside the box's width
        EXPECT_EQ(At(20, 36), c.before);                     // below its six rows
    }
}

TEST_F(GraphText, ColumnsFromTheNinthOnAreDark)
{
    ClearGraph();
    for (int x = 10; x <= 22; ++x) {
        ScreenByte(x, 12) = 0x85;
    }
    SetGraphGlyph(3, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 11);
    std::uint16_t column = 8; // screen x 10
    DrawGraphChar(column, 10, 3);
    EXPECT_EQ(column, 19);
    for (int x = 10; x <= 17; ++x) {
        EXPECT_EQ(At(x, 12), 0x85) << x;
    }
    for (int x = 18; x <= 20; ++x) {
        EXPECT_EQ(At(x, 12), 0x81) << x;
        EXPECT_EQ(At(x, 13), 0x80) << x;
    }
    EXPECT_EQ(At(21, 12), 0x85);
}

TEST_F(GraphText, ByteSixIsNotRead)
{
    SetGraphGlyph(7, {0xA5, 0x5A, 0xC3, 0x3C, 0x81, 0x7E}, 8, 0x00);
    ClearGraph();
    std::uint16_t x = 3;
    DrawGraphChar(x, 3, 7);
    const auto first = Snapshot();
    SetGraphGlyph(7, {0xA5, 0x5A, 0xC3, 0x3C, 0x81, 0x7E}, 8, 0xFF);
    ClearGraph();
    x = 3;
    DrawGraphChar(x, 3, 7);
    EXPECT_EQ(Snapshot(), first);
}

TEST_F(GraphText, TextOverACurveErasesOnlyThePenLayer)
{
    ClearGraph();
    SetGraphGlyph(4, {0, 0, 0, 0, 0, 0}, 5);
    HorizontalAt(60); // pen 4 line on graph row 60, pane row 4
    PenColour = 1;
    HorizontalAt(59); // colour 1 line on pane row 5
    PenColour = 4;
    std::uint16_t x = 10;
    DrawGraphChar(x, 2, 4);
    for (int c = 10; c <= 14; ++c) {
        EXPECT_EQ(At(c + 2, 6), 0x80) << c; // the pen's curve is erased in the box
        EXPECT_EQ(At(c + 2, 7), 0x81) << c; // the other layer stays
    }
    EXPECT_EQ(At(17, 6), 0x84);
}

} // namespace
} // namespace calcscreen::test
