// Checks the picture of the README's first program, built against the installed package: the words "sin x"
// in the text screen, dot for dot in the installed text font, and every plotted point of the curve lit.
// Usage: check_first_program SINE.png TEXTFONT.fnt
#include "files.hpp"
#include "png_read.hpp"

#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <string>

namespace {

using calcscreen::test::IndexedPicture;

// Both checks report through this one counter, and main turns it into the exit code, so a run
// shows its wrong dots together instead of stopping at the first.
int Failures = 0;

void Fail(const std::string& what)
{
    // The counter goes up even when nothing is printed, so a picture that is wrong in thousands of
    // dots gives ten lines and still fails.
    if (++Failures <= 10) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

// Graph dot index of a world value: trunc((v - m) / d + 0.5) + 1, worked in extended precision.
int PlotIndex(double v, double m, double d)
{
    // Adding 0.5 before cutting rounds to the nearest dot, and the 1 makes the indices start at 1.
    // For the sine, v = 0 with m = -1 and d = 2/62 gives trunc(31.5) + 1 = 32, the middle row.
    return static_cast<int>(std::trunc((static_cast<long double>(v) - m) / d + 0.5L)) + 1;
}

void CheckText(const IndexedPicture& picture, const std::string& font)
{
    const std::string words = "sin x";
    bool anyLit = false;
    for (int y = 2; y < 66; ++y) {
        for (int x = 132; x < 260; ++x) {
            const std::size_t cell = static_cast<std::size_t>(x - 132) / 6;
            std::uint8_t expected = 0x80; // the blank text screen
            if (y < 10 && cell < words.size()) {
                const auto code = static_cast<unsigned char>(words[cell]);
                const auto bits =
                    static_cast<unsigned char>(font[8 * code + static_cast<std::size_t>(y - 2)]);
                // Bit 6 is the leftmost dot of a cell and bit 1 the rightmost; bits 7 and 0 are
                // not looked at. At x = 132 the shift is 6, at x = 137 it is 1.
                const bool lit = ((bits >> (6 - (x - 132) % 6)) & 1) != 0;
                anyLit = anyLit || lit;
                expected = lit ? 0x84 : 0x80;
            }
            if (picture.at(x, y) != expected) {
                Fail("text screen pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                     std::to_string(picture.at(x, y)) + ", not " + std::to_string(expected));
            }
        }
    }
    // With a font of empty glyphs the expected pane is all 0x80, and a picture without any text
    // would match it. This keeps such a match from passing.
    if (!anyLit) {
        Fail("the installed text font shows nothing for \"sin x\"");
    }
}

void CheckCurve(const IndexedPicture& picture)
{
    using std::numbers::pi;
    const double xdot = static_cast<double>(static_cast<long double>(2 * pi) / 126);
    const double ydot = static_cast<double>(2.0L / 62);
    int points = 0;
    for (double x = 0; x <= 2 * pi; x += 0.1) { // the program's own loop
        const int column = PlotIndex(x, 0, xdot);
        const int row = PlotIndex(std::sin(x), -1, ydot);
        ++points;
        // Graph rows count upwards and pixels downwards: dot (1, 32) is pixel (3, 34). Only bit 4
        // is tested, so dots of other layers in the same place do no harm.
        if ((picture.at(column + 2, 66 - row) & 4) == 0) {
            Fail("the point at x = " + std::to_string(x) + " (graph dot " + std::to_string(column) + ", " +
                 std::to_string(row) + ") is not drawn");
        }
    }
    // The steps of 0.1 run from 0 to 6.2, which is 63 values, as 6.3 lies beyond 2 pi.
    if (points != 63) {
        Fail("the curve has " + std::to_string(points) + " points, not 63");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_first_program SINE.png TEXTFONT.fnt\n");
        return 2;
    }
    try {
        const IndexedPicture picture = calcscreen::test::ReadIndexedPng(argv[1]);
        const std::string font = calcscreen::test::Contents(argv[2]);
        // The 2048 bytes are 256 glyphs of 8 rows. CheckText indexes the font without a bound of
        // its own, so the size has to be settled first.
        if (picture.width != 320 || picture.height != 200 || font.size() < 2048) {
            std::fprintf(stderr, "FAIL: the picture is %d x %d, the font %zu bytes\n", picture.width,
                         picture.height, font.size());
            return 1;
        }
        // The dot checks compare colour indices only and would accept a picture in which both
        // indices look the same.
        if (picture.palette[0x84] == picture.palette[0x80]) {
            Fail("the pen colour looks like the pane's background: no layer palette");
        }
        CheckText(picture, font);
        CheckCurve(picture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
    if (Failures == 0) {
        std::printf("the first program's picture is right\n");
    }
    return Failures == 0 ? 0 : 1;
}
