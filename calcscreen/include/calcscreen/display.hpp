// The display surface that stands in for the VGA: 64 000 bytes of screen memory and a 256-entry palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace calcscreen {

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr std::size_t ScreenSize = 64000;
struct PaletteColour {
    std::uint8_t red, green, blue;
};                                                        // 0..63 each
std::span<const std::uint8_t, ScreenSize> ScreenMemory(); // byte y * 320 + x, as shown
PaletteColour PaletteEntry(std::uint8_t index);           // as the display shows it now
// 320 x 200, 8-bit indexed PNG; its palette holds the 256 current entries, each component v * 255 / 63
// rounded to nearest; throws std::runtime_error naming the file when it cannot be written; never leaves a
// partial file behind (write beside it, then rename).
void SaveScreenshot(const std::filesystem::path& file);

} // namespace calcscreen
