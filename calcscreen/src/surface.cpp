// The display surface: screen memory, the palette and the mode switch, standing in for the VGA.
#include "state.hpp"

#include <calcscreen/frontend.hpp>

namespace calcscreen {

// Screen memory, palette and mode live in the shared State, with one counter for screen changes
// and one for palette changes. A drawing routine writes its dots first and then calls
// NoteScreenChange, which raises the screen counter and runs the drawn hook if one is set. Readers
// compare the counters with earlier values to learn what changed.
void NoteScreenChange()
{
    LibraryState::Surface& surface = State.surface;
    ++surface.screenGeneration;
    if (surface.drawn != nullptr) {
        surface.drawn();
    }
}

std::span<const std::uint8_t, ScreenSize> ScreenMemory() { return State.surface.screen; }

PaletteColour PaletteEntry(std::uint8_t index) { return State.surface.palette[index]; }

void SetVideoMode()
{
    LibraryState::Surface& surface = State.surface;
    surface.screen.fill(0);
    surface.palette = DefaultPalette;
    surface.graphicsMode = true;
    // Raised before NoteScreenChange, whose hook would otherwise see the new palette under the old
    // count.
    ++surface.paletteGeneration;
    NoteScreenChange();
}

void SetPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // The DAC keeps the low six bits of each component.
    constexpr std::uint8_t Mask = 0x3F;
    LibraryState::Surface& surface = State.surface;
    // Higher bits are dropped, not clamped: 63 stays 63, but 64 becomes 0.
    surface.palette[index] = {static_cast<std::uint8_t>(red & Mask), static_cast<std::uint8_t>(green & Mask),
                              static_cast<std::uint8_t>(blue & Mask)};
    ++surface.paletteGeneration;
    if (surface.drawn != nullptr) {
        surface.drawn();
    }
}

std::uint64_t ScreenGeneration() { return State.surface.screenGeneration; }
std::uint64_t PaletteGeneration() { return State.surface.paletteGeneration; }
bool GraphicsMode() { return State.surface.graphicsMode; }
void SetDrawnHook(DrawnHook hook) { State.surface.drawn = hook; }

} // namespace calcscreen
