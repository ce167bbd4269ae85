// The library's state and private operations, shared by its source files.
#pragma once

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace calcscreen {

// Screen memory, kept by the display surface (surface.cpp).
extern std::array<std::uint8_t, ScreenSize> Screen;
inline std::uint8_t& ScreenByte(int x, int y)
{
    return Screen[static_cast<std::size_t>(y * ScreenWidth + x)];
}
// Tell the surface that screen bytes may have changed.
void NoteScreenChange();

// Pane geometry: left and top screen pixel of each 128 x 64 pane.
inline constexpr int PaneWidth = 128;
inline constexpr int PaneHeight = 64;
inline constexpr int GraphPaneLeft = 2, GraphPaneTop = 2;
inline constexpr int TextPaneLeft = 132, TextPaneTop = 2;
inline constexpr int LowerPaneTop = 69;
inline constexpr int LowerLeftPaneLeft = 2, LowerRightPaneLeft = 132;
inline constexpr std::uint8_t AxisColour = 2;

extern ViewWindowRecord ViewWindowState;
extern std::uint16_t PlotColumnState, PlotRowState, PrevPlotColumnState, PrevPlotRowState;
extern std::uint16_t TextCursorXState, TextCursorYState;

inline constexpr std::size_t TextFontSize = 2048, MatrixFontSize = 208, GraphTextFontSize = 2048;
extern std::array<std::uint8_t, TextFontSize> TextFont;
extern std::array<std::uint8_t, MatrixFontSize> MatrixFont;
extern std::array<std::uint8_t, GraphTextFontSize> GraphTextFont;

void SetPanePalette();
bool MapToPixel(double x, double y, std::uint16_t& column, std::uint16_t& row);
void DrawAxes();
void DrawGrid();
void LoadFonts(const std::filesystem::path& fontDirectory);
// Loads the fonts as LoadFonts does but returns the message of the first that fails instead of ending the
// program; empty when all three loaded.
std::string LoadFontsMessage(const std::filesystem::path& fontDirectory);

// Tick and grid walks longer than this many steps are drawn directly instead of stepped (tests lower it
// to compare both ways). Drawing directly relies on each step moving far less than a dot, so the limit
// must stay far above the 128 dots of a walk.
extern std::uint64_t TickWalkLimit;

} // namespace calcscreen
