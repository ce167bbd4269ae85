// The display surface: screen memory, the palette and the mode switch, standing in for the VGA.
#include "state.hpp"

#include <calcscreen/frontend.hpp>

#include <algorithm>

namespace calcscreen {

namespace {

// The palette a mode switch loads (the VGA's default), generated from vga-default-palette.txt.
constexpr std::array<PaletteColour, 256> DefaultPalette = {{
#include "default_palette.inc"
}};

std::array<PaletteColour, 256> Palette = DefaultPalette;
std::uint64_t ScreenGenerationCount = 0;
std::uint64_t PaletteGenerationCount = 0;
bool InGraphicsMode = false;
DrawnHook Drawn = nullptr;

} // namespace

std::array<std::uint8_t, ScreenSize> Screen{};

void NoteScreenChange()
{
    ++ScreenGenerationCount;
    if (Drawn != nullptr) {
        Drawn();
    }
}

std::span<const std::uint8_t, ScreenSize> ScreenMemory() { return Screen; }

PaletteColour PaletteEntry(std::uint8_t index) { return Palette[index]; }

void SetVideoMode()
{
    Screen.fill(0);
    Palette = DefaultPalette;
    InGraphicsMode = true;
    ++PaletteGenerationCount;
    NoteScreenChange();
}

void SetPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // The DAC keeps the low six bits of each component.
    constexpr std::uint8_t Mask = 0x3F;
    Palette[index] = {static_cast<std::uint8_t>(red & Mask), static_cast<std::uint8_t>(green & Mask),
                      static_cast<std::uint8_t>(blue & Mask)};
    ++PaletteGenerationCount;
    if (Drawn != nullptr) {
        Drawn();
    }
}

std::uint64_t ScreenGeneration() { return ScreenGenerationCount; }
std::uint64_t PaletteGeneration() { return PaletteGenerationCount; }
bool GraphicsMode() { return InGraphicsMode; }
void SetDrawnHook(DrawnHook hook) { Drawn = hook; }

} // namespace calcscreen
