// The display surface: palette layers, OrPixel, the lower panes, the mode switch and the full screen set-up.
#include "support.hpp"

namespace calcscreen::test {
namespace {

using Surface = Library;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb Entry(std::uint8_t index)
{
    const PaletteColour c = PaletteEntry(index);
    return {c.red, c.green, c.blue};
}

TEST_F(Surface, PanePaletteShowsTheHighestColourLayer)
{
    // The neighbours just outside the block that InitScreen changes, read first so that there is
    // something to compare with.
    const Rgb default7F = Entry(0x7F), default90 = Entry(0x90);
    InitScreen();
    constexpr Rgb blank{50, 50, 63}, red{63, 0, 0}, green{0, 40, 0}, blue{0, 0, 40};
    for (int value = 0x80; value <= 0x8F; ++value) {
        // The highest set bit decides, so the tests run from 8 down: 0x86 holds colours 4 and 2
        // and shows blue.
        const Rgb expected = value >= 0x88   ? red
                             : value >= 0x84 ? blue
                             : value >= 0x82 ? green
                             : value == 0x81 ? red
                                             : blank;
        EXPECT_EQ(Entry(static_cast<std::uint8_t>(value)), expected) << "entry " << value;
    }
    // The worked cases: colours 1 and 4 show blue, adding colour 8 shows red.
    EXPECT_EQ(Entry(0x85), blue);
    EXPECT_EQ(Entry(0x8D), red);
    // Entries outside 0x80..0x8F keep the default palette: black 0, the frame's grey 7.
    EXPECT_EQ(Entry(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(Entry(7), (Rgb{42, 42, 42}));
    EXPECT_EQ(Entry(0x7F), default7F);
    EXPECT_EQ(Entry(0x90), default90);
}

TEST_F(Surface, ModeSwitchZeroesTheScreenAndReloadsTheDefaultPalette)
{
    const Rgb default80 = Entry(0x80), default8F = Entry(0x8F), default7 = Entry(7);
    InitScreen();
    // InitScreen leaves entry 7 alone, so it is changed by hand to show that the reload reaches
    // beyond 0x80..0x8F.
    SetPaletteEntry(7, 1, 2, 3);
    // If InitScreen had not changed this entry, finding the default again below would prove
    // nothing.
    ASSERT_NE(Entry(0x80), default80);
    SetVideoMode();
    for (const std::uint8_t byte : ScreenMemory()) {
        ASSERT_EQ(byte, 0);
    }
    EXPECT_EQ(Entry(0x80), default80);
    EXPECT_EQ(Entry(0x8F), default8F);
    EXPECT_EQ(Entry(7), default7);
}

TEST_F(Surface, PaletteComponentsKeepTheirLowSixBits)
{
    // Only the value modulo 64 remains: 74 becomes 10 and 255 becomes 63.
    SetPaletteEntry(200, 63, 64 + 10, 255);
    EXPECT_EQ(Entry(200), (Rgb{63, 10, 63}));
}

TEST_F(Surface, OrPixelOrsIntoExactlyOneByte)
{
    struct Case {
        std::uint16_t x, y;
        std::size_t offset;
    };
    // The offset is y * 320 + x, so (5, 1) gives 325 and (319, 199) the last byte, 63999. The mode
    // switch zeroes the dot of the case before.
    for (const Case c : {Case{0, 0, 0}, Case{319, 199, 63999}, Case{5, 1, 325}}) {
        SetVideoMode();
        OrPixel(c.x, c.y, 0x21);
        OrPixel(c.x, c.y, 0x21); // twice is the same as once
        OrPixel(c.x, c.y, 0x02);
        OrPixel(c.x, c.y, 0); // value 0 leaves it
        for (std::size_t i = 0; i < ScreenSize; ++i) {
            ASSERT_EQ(ScreenMemory()[i], i == c.offset ? 0x23 : 0) << "offset " << i;
        }
    }
}

TEST_F(Surface, OrPixelOutsideTheScreenChangesNothing)
{
    InitScreen();
    const auto before = Snapshot();
    // (0, 205) and (65535, 65535) would land inside the 64 000 bytes with a 16-bit offset.
    for (const auto& [x, y] : {std::pair<std::uint16_t, std::uint16_t>{320, 0},
                               {0, 200},
                               {0, 205},
                               {65535, 65535},
                               {400, 3},
                               {64, 204}}) {
        // Without a check on x, (320, 0) would hit the first pixel of row 1 and (400, 3) offset
        // 1360, in row 4. The value 0xFF would show on any byte InitScreen leaves.
        OrPixel(x, y, 0xFF);
    }
    EXPECT_TRUE(Changed(before, Snapshot()).empty());
}

TEST_F(Surface, LowerPanesBlankTheirOwnBytesOnly)
{
    InitScreen();
    struct Case {
        void (*clear)();
        int left;
        int penAfter;
    };
    // Both clears start with pen 2: the left one must end with pen 4, the right one with 2.
    for (const Case c : {Case{ClearLowerLeftPane, 2, 4}, Case{ClearLowerRightPane, 132, 2}}) {
        // Scribble over the whole screen, then blank one pane.
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                // Setting bits 6 and 0 everywhere leaves no byte equal to 0x80, so blanking must
                // change each byte of the pane.
                OrPixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 0x41);
            }
        }
        const auto before = Snapshot();
        PenColour = 2;
        c.clear();
        EXPECT_EQ(PenColour, c.penAfter);
        const DotSet changed = Changed(before, Snapshot());
        // 128 columns by 64 rows, 69 to 132. Together with the bounds check below, this count
        // means the changed pixels are exactly the pane.
        EXPECT_EQ(changed.size(), 8192U);
        for (int x = c.left; x < c.left + 128; ++x) {
            for (int y = 69; y <= 132; ++y) {
                ASSERT_EQ(At(x, y), 0x80);
            }
        }
        for (const auto& [x, y] : changed) {
            ASSERT_TRUE(x >= c.left && x < c.left + 128 && y >= 69 && y <= 132) << x << "," << y;
        }
    }
}

// The expected screen right after InitScreen with a graph pane that the clear leaves blank.
std::vector<std::uint8_t> FramedScreen()
{
    std::vector<std::uint8_t> screen(ScreenSize, 0);
    // Two column ranges crossed with two row ranges give four panes of 128 by 64; columns 130 and
    // 131 and rows 66 to 68 between them belong to the frame.
    const auto inPane = [](int x, int y) {
        const bool xs = (x >= 2 && x <= 129) || (x >= 132 && x <= 259);
        const bool ys = (y >= 2 && y <= 65) || (y >= 69 && y <= 132);
        return xs && ys;
    };
    for (int y = 0; y <= 133; ++y) {
        for (int x = 0; x <= 261; ++x) {
            screen[static_cast<std::size_t>(y * 320 + x)] = inPane(x, y) ? 0x80 : 7;
        }
    }
    return screen;
}

TEST_F(Surface, InitScreenBuildsFrameAndBlankPanes)
{
    // Pen and cursor start at values other than those expected afterwards, so the checks fail if
    // InitScreen leaves them alone.
    PenColour = 8;
    State.text.cursorX = 150;
    State.text.cursorY = 18;
    OrPixel(300, 150, 9); // anything drawn before is gone
    InitScreen();
    // The fixture window starts at 1 on both axes with spacing 0, so no axis or tick falls on a
    // graph dot.
    EXPECT_EQ(Snapshot(), FramedScreen());
    EXPECT_EQ(PenColour, 4);
    EXPECT_EQ(TextCursorX, 132);
    EXPECT_EQ(TextCursorY, 2);
    // The worked pixels.
    EXPECT_EQ(At(0, 0), 7);
    // The last frame pixel; (262, 0) and (0, 134) below are just past the frame's right and bottom
    // edges.
    EXPECT_EQ(At(261, 133), 7);
    EXPECT_EQ(At(130, 66), 7);
    EXPECT_EQ(At(262, 0), 0);
    EXPECT_EQ(At(0, 134), 0);
    EXPECT_EQ(At(132, 69), 0x80);
    EXPECT_EQ(Entry(0x80), (Rgb{50, 50, 63}));
}

TEST_F(Surface, InitScreenDrawsTheGraphOfTheCurrentWindow)
{
    // One unit a dot: x lands on column x + 64 and y on row y + 32, which puts the axes on column
    // 64 and row 32.
    SetViewWindow(-63, 63, 10, -31, 31, 10, 0, 0, 0);
    InitScreen();
    auto expected = FramedScreen();
    const auto graph = [&](int column, int row) -> std::uint8_t& {
        return expected[static_cast<std::size_t>((66 - row) * 320 + column + 2)];
    };
    for (int c = 1; c <= 127; ++c) {
        graph(c, 32) |= 2;
    }
    for (int r = 1; r <= 63; ++r) {
        graph(64, r) |= 2;
    }
    // Ticks at x = -60, -50 up to 60 fall on columns 4, 14 up to 124, one row above the x axis.
    for (int c = 4; c <= 124; c += 10) {
        graph(c, 33) |= 2;
    }
    // Ticks at y = -30 up to 30 fall on rows 2 up to 62, one column right of the y axis.
    for (int r = 2; r <= 62; r += 10) {
        graph(65, r) |= 2;
    }
    EXPECT_EQ(Snapshot(), expected);
}

} // namespace
} // namespace calcscreen::test
