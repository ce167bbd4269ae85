// Checks a window run's recording against captures of the window: gif_captures RUN.gif SCALE CAPTURE.ppm...
// Each capture (the window at SCALE physical pixels per dot, the picture centred) must be a frame of the
// recording, in the order given, and the last capture the last frame. Prints "DELAY" for each capture's
// frame and "total DELAYS" for the whole recording, in hundredths of a second, then "frames N". Exit 0 when
// all hold.
#include "gif_read.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Capture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool Read(const char* file, Capture& capture)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> capture.width >> capture.height >> maximum;
    in.get();
    if (magic != "P6" || capture.width <= 0 || capture.height <= 0 || maximum != 255) {
        return false;
    }
    capture.rgb.resize(static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height) *
                       3);
    in.read(reinterpret_cast<char*>(capture.rgb.data()), static_cast<std::streamsize>(capture.rgb.size()));
    return static_cast<bool>(in);
}

bool Shows(const Capture& capture, const calcscreen::test::GifFrame& frame, int scale)
{
    const int left = (capture.width - 320 * scale) / 2;
    const int top = (capture.height - 200 * scale) / 2;
    if (left < 0 || top < 0) {
        return false;
    }
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const auto& want = frame.colours[static_cast<std::size_t>(y * 320 + x)];
            const std::size_t at = 3 * (static_cast<std::size_t>(top + y * scale + scale / 2) *
                                            static_cast<std::size_t>(capture.width) +
                                        static_cast<std::size_t>(left + x * scale + scale / 2));
            if (capture.rgb[at] != want.red || capture.rgb[at + 1] != want.green ||
                capture.rgb[at + 2] != want.blue) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: gif_captures RUN.gif SCALE CAPTURE.ppm...\n");
        return 2;
    }
    const int scale = std::atoi(argv[2]);
    calcscreen::test::Gif gif;
    try {
        gif = calcscreen::test::ReadGif(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gif_captures: %s\n", e.what());
        return 1;
    }
    int total = 0;
    for (const auto& frame : gif.frames) {
        if (frame.delay < 2) {
            std::fprintf(stderr, "gif_captures: a frame of %d hundredths, under 2\n", frame.delay);
            return 1;
        }
        total += frame.delay;
    }
    std::size_t next = 0;
    for (int k = 3; k < argc; ++k) {
        Capture capture;
        if (!Read(argv[k], capture)) {
            std::fprintf(stderr, "gif_captures: %s is no binary PPM\n", argv[k]);
            return 2;
        }
        while (next < gif.frames.size() && !Shows(capture, gif.frames[next], scale)) {
            ++next;
        }
        if (next == gif.frames.size()) {
            std::fprintf(stderr,
                         "gif_captures: no frame after the previous capture's shows %s (%zu frames)\n",
                         argv[k], gif.frames.size());
            return 1;
        }
        if (k == argc - 1 && next != gif.frames.size() - 1) {
            std::fprintf(stderr, "gif_captures: %s is frame %zu, not the last of %zu\n", argv[k], next,
                         gif.frames.size());
            return 1;
        }
        std::printf("%d\n", gif.frames[next].delay);
    }
    std::printf("total %d\nframes %zu\n", total, gif.frames.size());
    return 0;
}
