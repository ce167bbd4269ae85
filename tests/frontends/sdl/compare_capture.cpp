// Compares a window capture (PPM) with a snapshot (indexed PNG) shown at a whole-number scale and centred:
// compare_capture CAPTURE.ppm SNAPSHOT.png SCALE [aspect]. Exit 0 when every dot matches, 1 otherwise.
// With "aspect" each dot is 1.2 times as high as wide: the picture is SCALE * 6/5 window rows per dot row, a
// window row showing the dot row its centre falls in (never on a border, as 200 rows go into 240 * SCALE),
// and the snapshot must record that aspect in its pHYs chunk.
#include "png_read.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const bool aspect = argc == 5 && std::string(argv[4]) == "aspect";
    if (argc != 4 && !aspect) {
        std::fprintf(stderr, "usage: compare_capture CAPTURE.ppm SNAPSHOT.png SCALE [aspect]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (magic != "P6" || width <= 0 || height <= 0 || maximum != 255) {
        std::fprintf(stderr, "compare_capture: %s is no binary PPM\n", argv[1]);
        return 2;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    const auto snapshot = calcscreen::test::ReadIndexedPng(argv[2]);
    const int scale = std::atoi(argv[3]);
    if (aspect && !(snapshot.hasPhys && snapshot.physX * 5 == snapshot.physY * 6)) {
        std::fprintf(stderr, "%s does not record pixels 1.2 times as high as wide (pHYs)\n", argv[2]);
        return 1;
    }
    const int rows = aspect ? snapshot.height * scale * 6 / 5 : snapshot.height * scale;
    const int left = (width - snapshot.width * scale) / 2;
    const int top = (height - rows) / 2;
    long wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = (x - left) / scale, sy = (2 * (y - top) + 1) * snapshot.height / (2 * rows);
            const bool inside = x >= left && y >= top && sx < snapshot.width && y - top < rows;
            const calcscreen::test::Rgb expected =
                inside ? snapshot.palette[snapshot.at(sx, sy)] : calcscreen::test::Rgb{0, 0, 0};
            const unsigned char* got = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x)) *
                                            3];
            if (got[0] != expected.red || got[1] != expected.green || got[2] != expected.blue) {
                if (wrong++ == 0) {
                    std::fprintf(stderr, "window pixel (%d, %d) is %d,%d,%d, the snapshot shows %d,%d,%d\n",
                                 x, y, got[0], got[1], got[2], expected.red, expected.green, expected.blue);
                }
            }
        }
    }
    if (wrong != 0) {
        std::fprintf(stderr, "%ld window pixels differ from %s\n", wrong, argv[2]);
        return 1;
    }
    return 0;
}
