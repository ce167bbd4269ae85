// The text console: cells, wrapping after 21 characters, scrolling on the seventh line.
#include "support.hpp"

namespace calcscreen::test {
namespace {

using Console = Library;

// The code shown in the cell whose top-left dot is (x, y): -1 for a blank cell, -2 for anything that is
// not a fixture glyph in one colour.
int CellCode(int x, int y)
{
    const std::uint8_t lit = At(x, y);
    bool blank = true;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c) {
            blank = blank && At(x + c, y + r) == 0x80;
        }
    }
    if (blank) {
        return -1;
    }
    int code = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c) {
            const std::uint8_t dot = At(x + c, y + r);
            if (dot != 0x80 && dot != lit) {
                return -2;
            }
            const bool on = dot == lit;
            if (r == 0 && !on) {
                return -2;
            }
            if (r == 1 && on) {
                code |= 1 << (5 - c);
            }
            if (r == 2 && on) {
                code |= 1 << (11 - c);
            }
            if (r >= 3 && on) {
                return -2;
            }
        }
    }
    return code;
}

TEST_F(Console, CellsAreWrittenWholeWithBackgroundAndPen)
{
    InitScreen();
    PenColour = 2;
    DrawLine(133, 3, 140, 3, 0x84); // colour 4 across the first cell and beyond
    PutTextChar(0x2A);
    EXPECT_EQ(TextCursorX, 138);
    EXPECT_EQ(CellCode(132, 2), 0x2A);
    EXPECT_EQ(At(132, 2), 0x82);
    EXPECT_EQ(At(133, 3), 0x80); // the line is gone inside the cell
    EXPECT_EQ(At(138, 3), 0x84); // and stays outside it
    EXPECT_EQ(At(138, 2), 0x80); // bits 7 and 0 of the row bytes reach neither neighbour
    EXPECT_EQ(At(131, 2), 0x07);
    PutTextChar(' '); // a glyph with no bit blanks its cell
    EXPECT_EQ(CellCode(138, 2), -1);
    PenColour = 0;
    PutTextChar(0x3F);
    EXPECT_EQ(CellCode(144, 2), -1);
}

TEST_F(Console, WrapsAfterTwentyOneCharacters)
{
    ClearTextPane();
    for (int i = 0; i < 21; ++i) {
        PutTextChar(static_cast<std::uint8_t>(64 + i));
    }
    EXPECT_EQ(TextCursorX, 258);
    EXPECT_EQ(TextCursorY, 2);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(CellCode(132 + 6 * i, 2), 64 + i);
    }
    for (int y = 2; y <= 65; ++y) {
        EXPECT_EQ(At(258, y), 0x80);
        EXPECT_EQ(At(259, y), 0x80);
    }
    PutTextChar(100);
    EXPECT_EQ(CellCode(132, 10), 100);
    EXPECT_EQ(TextCursorX, 138);
    EXPECT_EQ(TextCursorY, 10);
}

TEST_F(Console, TheHundredAndFortyEighthCharacterScrolls)
{
    ClearTextPane();
    const auto code = [](int i) { return 64 + i; };
    for (int i = 0; i < 147; ++i) {
        PutTextChar(static_cast<std::uint8_t>(code(i)));
    }
    EXPECT_EQ(TextCursorX, 258);
    EXPECT_EQ(TextCursorY, 50);
    for (int i = 0; i < 147; ++i) {
        ASSERT_EQ(CellCode(132 + 6 * (i % 21), 2 + 8 * (i / 21)), code(i)) << i;
    }
    PutTextChar(static_cast<std::uint8_t>(code(147)));
    EXPECT_EQ(TextCursorX, 138);
    EXPECT_EQ(TextCursorY, 50);
    for (int line = 0; line < 6; ++line) {
        for (int cell = 0; cell < 21; ++cell) {
            ASSERT_EQ(CellCode(132 + 6 * cell, 2 + 8 * line), code(21 * (line + 1) + cell))
                << line << "," << cell;
        }
    }
    EXPECT_EQ(CellCode(132, 50), code(147));
    for (int cell = 1; cell < 21; ++cell) {
        EXPECT_EQ(CellCode(132 + 6 * cell, 50), -1);
    }
}

TEST_F(Console, NewLines)
{
    ClearTextPane();
    PutTextChar(70);
    TextNewLine();
    TextNewLine();
    EXPECT_EQ(TextCursorX, 132);
    EXPECT_EQ(TextCursorY, 18);
    PutTextChar(71);
    EXPECT_EQ(CellCode(132, 2), 70);
    EXPECT_EQ(CellCode(132, 10), -1);
    EXPECT_EQ(CellCode(132, 18), 71);
    for (int i = 0; i < 4; ++i) {
        TextNewLine();
    }
    EXPECT_EQ(TextCursorY, 50);
    PutTextChar(72);
    TextNewLine(); // on the last line: scrolls, the cursor stays
    EXPECT_EQ(TextCursorX, 132);
    EXPECT_EQ(TextCursorY, 50);
    EXPECT_EQ(CellCode(132, 42), 72);
    EXPECT_EQ(CellCode(132, 10), 71);
    EXPECT_EQ(CellCode(132, 50), -1);
}

TEST_F(Console, ScrollCopiesBytesAndKeepsTheEighthLine)
{
    InitScreen();
    // Something drawn by another operation into the eighth line, rows 58..65.
    DrawLine(140, 60, 250, 60, 0x81);
    OrPixel(259, 65, 0x08);
    PutTextChar(90);
    ScrollText();
    EXPECT_EQ(TextCursorX, 138); // the cursor does not move
    EXPECT_EQ(TextCursorY, 2);
    EXPECT_EQ(CellCode(132, 2), -1); // the first line is lost
    for (int x = 140; x <= 250; ++x) {
        EXPECT_EQ(At(x, 52), 0x81); // brought up into the seventh line
        EXPECT_EQ(At(x, 60), 0x81); // and still in the eighth
    }
    EXPECT_EQ(At(259, 57), 0x88);
    EXPECT_EQ(At(259, 65), 0x88);
    // Rows 2..57 are rows 10..65 of before: a second scroll moves the copy once more.
    ScrollText();
    EXPECT_EQ(At(140, 44), 0x81);
    EXPECT_EQ(At(140, 52), 0x81);
    EXPECT_EQ(At(131, 52), 0x07); // the frame stays
}

TEST_F(Console, ClearTextPaneBlanksOnlyThePaneAndKeepsThePen)
{
    InitScreen();
    PenColour = 8;
    for (int i = 0; i < 30; ++i) {
        PutTextChar(static_cast<std::uint8_t>(65 + i));
    }
    const auto before = Snapshot();
    ClearTextPane();
    EXPECT_EQ(PenColour, 8);
    EXPECT_EQ(TextCursorX, 132);
    EXPECT_EQ(TextCursorY, 2);
    for (const auto& [x, y] : Changed(before, Snapshot())) {
        ASSERT_TRUE(x >= 132 && x <= 259 && y >= 2 && y <= 65);
    }
    for (int y = 2; y <= 65; ++y) {
        for (int x = 132; x <= 259; ++x) {
            ASSERT_EQ(At(x, y), 0x80);
        }
    }
}

} // namespace
} // namespace calcscreen::test
