// Reading PNG pictures back through libpng for checks.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace calcscreen::test {

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Any PNG as its header states it, its palette if it has one, and its rows as stored.
struct Png {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<Rgb> palette;
    bool hasPhys = false;
    std::uint32_t physX = 0, physY = 0; // pixels per unit along x and y
    std::vector<std::uint8_t> pixels;   // row by row, each as many bytes as libpng gives a row
};

// An 8-bit indexed PNG: one byte per pixel.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // row by row
    std::array<Rgb, 256> palette{};
    int paletteSize = 0;
    bool hasPhys = false;
    std::uint32_t physX = 0, physY = 0; // pixels per unit along x and y
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Throws std::runtime_error when the file cannot be opened or libpng cannot read it.
Png ReadPng(const std::filesystem::path& file);

// Throws std::runtime_error as ReadPng does, and when the file is no 8-bit indexed PNG.
IndexedPicture ReadIndexedPng(const std::filesystem::path& file);

} // namespace calcscreen::test
