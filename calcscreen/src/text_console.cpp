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

void ClearTextPane()
{
    for (int y = TextPaneTop; y < TextPaneTop + PaneHeight; ++y) {
        std::memset(&ScreenByte(TextPaneLeft, y), PaneBackground, PaneWidth);
    }
    State.text.cursorX = LineStartX;
    State.text.cursorY = FirstLineY;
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
    LibraryState::Text& text = State.text;
    text.cursorX = LineStartX;
    if (text.cursorY >= LastLineY) {
        ScrollText();
    } else {
        text.cursorY = static_cast<std::uint16_t>(text.cursorY + CellHeight);
    }
}

void PutTextChar(std::uint8_t code)
{
    LibraryState::Text& text = State.text;
    if (text.cursorX >= WrapX) {
        TextNewLine();
    }
    const auto pen = static_cast<std::uint8_t>(PaneBackground | State.settings.penColour);
    const std::size_t glyph = 8U * code;
    const int x = text.cursorX, y = text.cursorY;
    for (int r = 0; r < CellHeight; ++r) {
        const std::uint8_t bits = State.fonts.text[glyph + static_cast<std::size_t>(r)];
        std::uint8_t* dots = &ScreenByte(x, y + r);
        for (int c = 0; c < CellWidth; ++c) {
            dots[c] = ((bits >> (6 - c)) & 1U) != 0 ? pen : PaneBackground;
        }
    }
    text.cursorX = static_cast<std::uint16_t>(text.cursorX + CellWidth);
    NoteScreenChange();
}

} // namespace calcscreen
