// Straight lines sampled along their Euclidean length, each sample rounded to the nearest pixel.
#include "state.hpp"

#include <cmath>

namespace calcscreen {

namespace {

// OR into one pixel; off-screen samples (only from off-screen endpoints) change nothing.
void OrScreenPixel(long x, long y, std::uint8_t colour)
{
    if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
        ScreenByte(static_cast<int>(x), static_cast<int>(y)) |= colour;
    }
}

} // namespace

void DrawLine(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t colour)
{
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    const auto length =
        static_cast<double>(std::sqrt(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy));
    if (length == 0.0) {
        OrScreenPixel(x1, y1, colour);
        NoteScreenChange();
        return;
    }
    // Rounded to nearest with ties to even (the default rounding mode).
    const long count = std::lrint(length);
    for (long i = 0; i <= count; ++i) {
        const long double step = i;
        const long px = std::lrint(static_cast<long double>(x2) + (step * dx) / length);
        const long py = std::lrint(static_cast<long double>(y2) + (step * dy) / length);
        OrScreenPixel(px, py, colour);
    }
    NoteScreenChange();
}

} // namespace calcscreen
