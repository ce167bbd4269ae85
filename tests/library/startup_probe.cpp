// A program that starts the library as a program does: with the fonts beside it, or from a directory given
// as its argument. It reports the start-up state and a digest of each font buffer.
#include "state.hpp"

#include <cstdio>

namespace {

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
    // Before start-up: the settings and the text cursor have their initial values already.
    const int pen = PenColour, axes = AxesOn ? 1 : 0, grid = GridOn ? 1 : 0, picture = BackgroundPicture;
    const int cursorX = TextCursorX, cursorY = TextCursorY;
    if (argc > 1) {
        InitCalcScreen(argv[1]);
    } else {
        InitCalcScreen();
    }
    std::printf("before pen %d axes %d grid %d picture %d cursor %d %d\n", pen, axes, grid, picture, cursorX,
                cursorY);
    std::printf("fonts %08x %08x %08x\n", Digest(TextFont), Digest(MatrixFont), Digest(GraphTextFont));
    return 0;
}
