// The JavaScript ends of the program's calls to the page, and the functions the page calls back.
#include "page_link.hpp"

#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>

#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <exception>

namespace {

EM_JS(void, calcscreen_page_open, (const std::uint8_t* screen, int aspect, unsigned scale),
      { Module.calcscreen.open(screen, aspect != 0, scale); });
EM_JS(void, calcscreen_page_drawn, (), { Module.calcscreen.drawn(); });
EM_JS(void, calcscreen_page_reading, (), { Module.calcscreen.reading(); });
// Asyncify suspends the program here and resumes it when the promise settles.
EM_ASYNC_JS(int, calcscreen_page_next_key, (), { return await Module.calcscreen.nextKey(); });

std::array<std::uint8_t, 256 * 3> PaletteBytes;

} // namespace

namespace calcscreen {

void PageOpen(const std::uint8_t* screen, bool aspect, unsigned scale)
{
    calcscreen_page_open(screen, aspect ? 1 : 0, scale);
}
void PageDrawn() { calcscreen_page_drawn(); }
void PageReading() { calcscreen_page_reading(); }
int PageNextKey() { return calcscreen_page_next_key(); }

} // namespace calcscreen

// Called by the page while the program waits or between its frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint32_t calcscreen_web_palette_generation()
{
    return static_cast<std::uint32_t>(calcscreen::PaletteGeneration());
}

EMSCRIPTEN_KEEPALIVE int calcscreen_web_graphics_mode() { return calcscreen::GraphicsMode() ? 1 : 0; }

// The current palette as 256 red, green, blue triples of 0..63.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* calcscreen_web_palette()
{
    for (int i = 0; i < 256; ++i) {
        const calcscreen::PaletteColour colour = calcscreen::PaletteEntry(static_cast<std::uint8_t>(i));
        PaletteBytes[static_cast<std::size_t>(i) * 3] = colour.red;
        PaletteBytes[static_cast<std::size_t>(i) * 3 + 1] = colour.green;
        PaletteBytes[static_cast<std::size_t>(i) * 3 + 2] = colour.blue;
    }
    return PaletteBytes.data();
}

// SaveScreenshot into the in-memory file system as "/screenshot.png", for the page to offer as a download;
// 0 when written. (A plain export: a call through ccall would wait for the suspended main to return.)
EMSCRIPTEN_KEEPALIVE int calcscreen_web_screenshot()
{
    try {
        calcscreen::SaveScreenshot("/screenshot.png");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what()); // shown on the page
        return 1;
    }
}

} // extern "C"
