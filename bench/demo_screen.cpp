// The screens the benchmarks work on: the library started, and the demos' drawing.
#include "demo_screen.hpp"
#include "test_access.hpp"

#include <calcscreen/calcscreen.hpp>

#include <cstdint>

namespace calcscreen::bench {

void StartLibrary()
{
    ResetLibraryState();
    InitCalcScreen();
}

void DrawDemoScreen()
{
    InitScreen();
    DrawGlyphSheet();
    DrawCurve();
    for (unsigned code = 0; code <= 255; ++code) {
        PutTextChar(static_cast<std::uint8_t>(code));
    }
}

} // namespace calcscreen::bench
