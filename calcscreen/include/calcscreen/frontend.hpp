// For code that shows the display surface itself (a window, a recorder): change counters, a hook called
// after drawing, and what screenshots record. Drawing programs need none of this.
#pragma once

// WidenComponent: a palette component (0..63) as the display shows it in 8 bits, the colours of screenshots,
// recordings and every front end.
#include <calcscreen/image/colour.hpp>

#include <cstdint>

namespace calcscreen {

// Grow by one whenever screen bytes, or palette entries, may have changed.
std::uint64_t ScreenGeneration();
std::uint64_t PaletteGeneration();

// False from program start until the first SetVideoMode: the display is still in text mode then, and
// nothing drawn into screen memory is seen.
bool GraphicsMode();

// Called after every public operation that changes screen bytes or the palette (nullptr: none). It runs on
// the drawing thread, in the middle of a program's work, so it must return quickly.
using DrawnHook = void (*)();
void SetDrawnHook(DrawnHook hook);

// The pixel aspect SaveScreenshot records in the PNG (pHYs), as width : height of one pixel; a 0 in either
// (0 : 0 is the default) records none.
void SetScreenshotPixelAspect(std::uint32_t width, std::uint32_t height);

} // namespace calcscreen
