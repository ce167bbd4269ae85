// A program that starts the library as a program does: with the fonts beside it, or from a directory given
// as its argument. It reports the start-up state and a digest of each font buffer.
#include "state.hpp"

#include <cstdio>

namespace {

// Before start-up: the settings and the text cursor have their initial values already, even while this
// program's own static objects are initialised (which may come before the library's).
struct Settings {
    int pen, axes, grid, picture, cursorX, cursorY;
};
const Settings Initial = {calcscreen::PenColour,      calcscreen::AxesOn ? 1 : 0,
                          calcscreen::GridOn ? 1 : 0, calcscreen::BackgroundPicture,
                          calcscreen::TextCursorX,    calcscreen::TextCursorY};

std::uint32_t Digest(std::span<const std::uint8_t> bytes)
{
    std::uint32_t hash = 2166136261U;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 16777619U;
    }
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace calcscreen;
    if (argc > 1) {
        InitCalcScreen(argv[1]);
    } else {
        InitCalcScreen();
    }
    std::printf("before pen %d axes %d grid %d picture %d cursor %d %d\n", Initial.pen, Initial.axes,
                Initial.grid, Initial.picture, Initial.cursorX, Initial.cursorY);
    const LibraryState::Fonts& fonts = State.fonts;
    std::printf("fonts %08x %08x %08x\n", Digest(fonts.text), Digest(fonts.matrix), Digest(fonts.graphText));
    return 0;
}
