// Reading an animated GIF back through giflib, each frame composed as a viewer composes it.
#pragma once

#include "png_read.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace calcscreen::test {

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0; // the rectangle the frame stores
    bool localTable = false;                      // it has a colour table of its own
    std::array<Rgb, 256> table{};                 // the colour table it is drawn with
    int transparent = -1;                         // its transparent index, -1 for none
    int delay = 0;                                // hundredths of a second
    std::vector<std::uint8_t> indices;            // the whole picture after this frame, as indices
    std::vector<Rgb> colours;                     // and as colours
};

struct Gif {
    int width = 0, height = 0;
    std::vector<GifFrame> frames;
};

// Throws std::runtime_error when giflib cannot read the file, or a frame lies outside the picture or has
// no colour table.
Gif ReadGif(const std::filesystem::path& file);

} // namespace calcscreen::test
