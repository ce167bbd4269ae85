// Pixels, the lower panes, the colour-layer palette and the whole screen set-up.
#include "state.hpp"

namespace calcscreen {

namespace {

void BlankPane(int left, int top)
{
    // Column by column, as the display was always filled.
    for (int x = left; x < left + PaneWidth; ++x) {
        for (int y = top; y < top + PaneHeight; ++y) {
            ScreenByte(x, y) = PaneBackground;
        }
    }
}

struct FrameLine {
    std::uint16_t x1, y1, x2, y2;
};

// The frame around and between the four panes, as (x1, y1, x2, y2); every line in colour 7.
constexpr std::array<FrameLine, 12> FrameLines = {{
    {0, 0, 261, 0},
    {0, 1, 261, 1},
    {0, 66, 261, 66},
    {0, 67, 261, 67},
    {0, 68, 261, 68},
    {0, 133, 261, 133},
    {0, 0, 0, 133},
    {1, 0, 1, 133},
    {261, 0, 261, 133},
    {260, 0, 260, 133},
    {130, 0, 130, 133},
    {131, 0, 131, 133},
}};
constexpr std::uint8_t FrameColour = 7;

} // namespace

void OrPixel(std::uint16_t x, std::uint16_t y, std::uint8_t value)
{
    // Off-screen writes change nothing.
    if (x >= ScreenWidth || y >= ScreenHeight) {
        return;
    }
    ScreenByte(x, y) |= value;
    NoteScreenChange();
}

void ClearLowerLeftPane()
{
    BlankPane(LowerLeftPaneLeft, LowerPaneTop);
    State.settings.penColour = 4;
    NoteScreenChange();
}

void ClearLowerRightPane()
{
    BlankPane(LowerRightPaneLeft, LowerPaneTop);
    NoteScreenChange();
}

void SetPanePalette()
{
    // Each dot value shows the colour of its highest colour bit.
    SetPaletteEntry(0x80, 50, 50, 63);
    SetPaletteEntry(0x81, 63, 0, 0);
    for (std::uint8_t entry = 0x82; entry <= 0x83; ++entry) {
        SetPaletteEntry(entry, 0, 40, 0);
    }
    for (std::uint8_t entry = 0x84; entry <= 0x87; ++entry) {
        SetPaletteEntry(entry, 0, 0, 40);
    }
    for (std::uint8_t entry = 0x88; entry <= 0x8F; ++entry) {
        SetPaletteEntry(entry, 63, 0, 0);
    }
}

void InitScreen()
{
    SetVideoMode();
    SetPanePalette();
    ClearTextPane();
    ClearGraph();
    ClearLowerLeftPane();
    ClearLowerRightPane();
    for (const FrameLine& line : FrameLines) {
        DrawLine(line.x1, line.y1, line.x2, line.y2, FrameColour);
    }
}

} // namespace calcscreen
