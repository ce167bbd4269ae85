// The library's state, all of it in one object whose members start with their values at program start, and
// the private operations shared by its source files.
#pragma once

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace calcscreen {

// Pane geometry: left and top screen pixel of each 128 x 64 pane.
inline constexpr int PaneWidth = 128;
inline constexpr int PaneHeight = 64;
inline constexpr int GraphPaneLeft = 2, GraphPaneTop = 2;
inline constexpr int TextPaneLeft = 132, TextPaneTop = 2;
inline constexpr int LowerPaneTop = 69;
inline constexpr int LowerLeftPaneLeft = 2, LowerRightPaneLeft = 132;
inline constexpr std::uint8_t AxisColour = 2;

inline constexpr std::size_t TextFontSize = 2048, MatrixFontSize = 208, GraphTextFontSize = 2048;

// The palette a mode switch loads (the VGA's default), generated from vga-default-palette.txt.
inline constexpr std::array<PaletteColour, 256> DefaultPalette = {{
#include "default_palette.inc"
}};

struct LibraryState {
    // The display surface (surface.cpp) and what screenshots record (screenshot.cpp).
    struct Surface {
        std::array<std::uint8_t, ScreenSize> screen{};
        std::array<PaletteColour, 256> palette = DefaultPalette;
        std::uint64_t screenGeneration = 0;
        std::uint64_t paletteGeneration = 0;
        bool graphicsMode = false; // text mode until the first SetVideoMode
        DrawnHook drawn = nullptr;
        std::uint32_t screenshotAspectWidth = 0, screenshotAspectHeight = 0; // 0: no pixel aspect recorded
    };
    // The current and previous plotted graph dots; 0 where there is none.
    struct PlotPosition {
        std::uint16_t column = 0, row = 0, prevColumn = 0, prevRow = 0;
    };
    // The view window is all zero until InitCalcScreen or SetViewWindow sets it.
    struct Graph {
        ViewWindowRecord window{};
        PlotPosition plot;
    };
    // The text console's cursor, the screen pixel of the next character's top left corner.
    struct Text {
        std::uint16_t cursorX = TextPaneLeft, cursorY = TextPaneTop;
    };
    // What programs assign through the settings of calcscreen.hpp.
    struct Settings {
        std::uint8_t penColour = 4;
        bool axesOn = true;
        bool gridOn = false;
        std::uint8_t backgroundPicture = 0; // none
        std::array<const Picture*, 6> pictures{};
    };
    // All zero until InitCalcScreen loads them.
    struct Fonts {
        std::array<std::uint8_t, TextFontSize> text{};
        std::array<std::uint8_t, MatrixFontSize> matrix{};
        std::array<std::uint8_t, GraphTextFontSize> graphText{};
    };

    Surface surface;
    Graph graph;
    Text text;
    Settings settings;
    Fonts fonts;
};

// The one instance (state.cpp), constant-initialised: it holds its start values before any code runs.
extern LibraryState State;

inline std::uint8_t& ScreenByte(int x, int y)
{
    return State.surface.screen[static_cast<std::size_t>(y * ScreenWidth + x)];
}
// Tell the surface that screen bytes may have changed.
void NoteScreenChange();

void SetPanePalette();
bool MapToPixel(double x, double y, std::uint16_t& column, std::uint16_t& row);
// The axes with their ticks (when axes), and grid dots (when grid), in the axis colour; tick walks of at
// most literalLimit steps are stepped one at a time (tick_walk.hpp).
void DrawTicksAndGrid(bool axes, bool grid, std::uint64_t literalLimit);
void LoadFonts(const std::filesystem::path& fontDirectory);
// Loads the fonts as LoadFonts does but returns the message of the first that fails instead of ending the
// program; empty when all three loaded.
std::string LoadFontsMessage(const std::filesystem::path& fontDirectory);

} // namespace calcscreen
