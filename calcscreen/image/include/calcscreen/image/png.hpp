// The one PNG encoder: a picture, indexed with its palette or in RGB, each pixel scale x scale, with the
// pixel aspect it is meant to be shown at, into a byte buffer or a file through the file layer.
#pragma once

#include <calcscreen/image/colour.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace calcscreen {

// width x height pixels, rows top first. With a palette (1..256 colours) a pixel is one byte, an index into
// it, and the file is 8-bit indexed with that palette; with none a pixel is three bytes, red, green and blue,
// and the file is 8-bit RGB.
struct PngPicture {
    std::uint32_t width = 0, height = 0;
    std::span<const std::uint8_t> pixels;
    std::span<const Rgb8> palette;
};

struct PngOptions {
    std::uint32_t scale = 1; // each pixel becomes a scale x scale square
    // The shape of one pixel as width : height, recorded in the pHYs chunk; a 0 in either records none.
    std::uint32_t aspectWidth = 0, aspectHeight = 0;
    bool srgb = false; // records that the colours are sRGB (the sRGB chunk, perceptual intent)
};

// Replaces bytes with the PNG of picture. Empty when done; otherwise the problem, as text that completes
// "cannot write FILE: " ("out of memory", or what is wrong with the picture). Never throws.
std::string EncodePng(const PngPicture& picture, const PngOptions& options, std::vector<std::uint8_t>& bytes);

// Encodes the picture, then writes it to file by the file layer's rule (nothing half-written, an older file
// kept on a failure). Empty when written; otherwise the problem, as EncodePng gives it or the file layer.
std::string SavePng(const std::filesystem::path& file, const PngPicture& picture, const PngOptions& options);

} // namespace calcscreen
