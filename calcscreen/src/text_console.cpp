// The 21 x 7 character console in the text pane: wraps after 21 characters, scrolls on the last line.
#include "state.hpp"

#include <cstring>

namespace calcscreen {

namespace {

constexpr int CellWidth = 6;
constexpr int CellHeight = 8;
constexpr int LineStartX = 132;
constexpr int FirstLineY = 2;
constexpr int LastLineY = 50;
constexpr int WrapX = 253; // a cursor at or past this takes a new line before drawing

} // namespace

std::uint16_t TextCursorXState = LineStartX;
std::uint16_t TextCursorYState = FirstLineY;
const std::uint16_t& TextCursorX = TextCursorXState;
const std::uint16_t& TextCursorY = TextCursorYState;

void ClearTextPane()
{
    for (int y = TextPaneTop; y < TextPaneTop + PaneHeight; ++y) {
        std::memset(&ScreenByte(TextPaneLeft, y), PaneBackground, PaneWidth);
    }
    TextCursorXState = LineStartX;
    TextCursorYState = FirstLineY;
    NoteScreenChange();
}

void ScrollText()
{
    // Top row first, so every source row is read before it is overwritten.
    for (int y = TextPaneTop; y <= 57; ++y) {
        std::memcpy(&ScreenByte(TextPaneLeft, y), &ScreenByte(TextPaneLeft, y + CellHeight), PaneWidth);
    }
    NoteScreenChange();
}

void TextNewLine()
{
    TextCursorXState = LineStartX;
    if (TextCursorYState >= LastLineY) {
        ScrollText();
    } else {
        TextCursorYState = static_cast<std::uint16_t>(TextCursorYState + CellHeight);
    }
}

void PutTextChar(std::uint8_t code)
{
    if (TextCursorXState >= WrapX) {
        TextNewLine();
    }
    const auto pen = static_cast<std::uint8_t>(PaneBackground | PenColour);
    const std::size_t glyph = 8U * code;
    for (int r = 0; r < CellHeight; ++r) {
        const std::uint8_t bits = TextFont[glyph + static_cast<std::size_t>(r)];
        std::uint8_t* dots = &ScreenByte(TextCursorXState, TextCursorYState + r);
        for (int c = 0; c < CellWidth; ++c) {
            dots[c] = ((bits >> (6 - c)) & 1U) != 0 ? pen : PaneBackground;
        }
    }
    TextCursorXState = static_cast<std::uint16_t>(TextCursorXState + CellWidth);
    NoteScreenChange();
}

} // namespace calcscreen
