// Straight lines sampled along their Euclidean length, each sample rounded to the nearest pixel.
#include "line_walk.hpp"
#include "state.hpp"

namespace calcscreen {

void DrawLine(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t colour)
{
    if (x1 == x2 && y1 == y2) {
        // Zero length: one pixel, and nothing at all off the screen.
        if (OnScreen(x1, y1)) {
            ScreenByte(x1, y1) |= colour;
        }
    } else if (OnScreen(x1, y1) && OnScreen(x2, y2)) {
        std::uint8_t* const screen = State.surface.screen.data();
        WalkLineOnScreen(x1, y1, x2, y2,
                         [screen, colour](long x, long y) { screen[y * ScreenWidth + x] |= colour; });
    } else {
        // Off-screen samples (only from off-screen endpoints) change nothing.
        WalkLineExact(x1, y1, x2, y2, [colour](long x, long y) {
            if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
                ScreenByte(static_cast<int>(x), static_cast<int>(y)) |= colour;
            }
        });
    }
    NoteScreenChange();
}

} // namespace calcscreen
