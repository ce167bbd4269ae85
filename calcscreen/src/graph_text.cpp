// Characters of the small proportional font drawn anywhere in the graph pane, in the pen's colour layer.
#include "state.hpp"

namespace calcscreen {

void DrawGraphChar(std::uint16_t& x, std::uint16_t y, std::uint8_t code)
{
    const std::size_t glyph = 8U * code;
    const std::array<std::uint8_t, GraphTextFontSize>& font = State.fonts.graphText;
    const int width = font[glyph + 7];
    if (x + width > 127) {
        return; // does not fit: skipped whole, the column stays
    }
    const std::uint8_t pen = State.settings.penColour;
    for (int r = 0; r < 6 && y + r <= 63; ++r) {
        const std::uint8_t bits = font[glyph + static_cast<std::size_t>(r)];
        for (int k = 0; k < width; ++k) {
            // Columns from the ninth on have no bit in the row byte and stay dark.
            const bool lit = k < 8 && ((bits >> (7 - k)) & 1U) != 0;
            std::uint8_t& dot = ScreenByte(x + k + GraphPaneLeft, y + r + GraphPaneTop);
            dot = static_cast<std::uint8_t>((dot & ~pen) | (lit ? pen : 0));
        }
    }
    x = static_cast<std::uint16_t>(x + width);
    NoteScreenChange();
}

} // namespace calcscreen
