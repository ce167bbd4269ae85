// Reading the demos' indexed PNG pictures back for checks.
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

// Throws std::runtime_error when the file is no 8-bit indexed PNG.
IndexedPicture ReadIndexedPng(const std::filesystem::path& file);

} // namespace calcscreen::test
