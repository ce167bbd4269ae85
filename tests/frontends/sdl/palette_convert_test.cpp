// Screen bytes to window pixels: the run-aware conversion gives every pixel its own palette entry.
#include <calcscreen/sdl/palette_convert.hpp>

#include <calcscreen/calcscreen.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace calcscreen {
namespace {

PaletteLookup DistinctLookup()
{
    PaletteLookup lookup{};
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        lookup[i] = 0xFF000000U | static_cast<std::uint32_t>(i * 2654435761U >> 8);
    }
    return lookup;
}

void ExpectConverted(const std::vector<std::uint8_t>& indexed, std::size_t offset)
{
    const PaletteLookup lookup = DistinctLookup();
    const std::span<const std::uint8_t> part = std::span(indexed).subspan(offset);
    std::vector<std::uint32_t> out(part.size() + 1, 0xDEADBEEFU);
    ConvertIndexed(part, lookup, out.data());
    for (std::size_t i = 0; i < part.size(); ++i) {
        ASSERT_EQ(out[i], lookup[part[i]]) << "pixel " << i << " of " << part.size() << ", offset " << offset;
    }
    EXPECT_EQ(out[part.size()], 0xDEADBEEFU) << "wrote past the end";
}

// Runs of one value broken by a single other byte at every place within and across groups of eight, at
// every start offset, plus lengths that leave every possible tail.
TEST(PaletteConvert, RunsBrokenAnywhereAndEveryTail)
{
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t odd = 0; odd <= length; ++odd) {
            std::vector<std::uint8_t> bytes(length + 3, 0x80);
            if (odd < length) {
                bytes[odd + 3] = 0x84;
            }
            for (std::size_t offset = 0; offset <= 3; ++offset) {
                ExpectConverted(bytes, offset);
            }
        }
    }
}

TEST(PaletteConvert, RandomBytesAndAWholeScreen)
{
    std::mt19937 random(11);
    std::vector<std::uint8_t> screen(ScreenSize);
    for (auto& byte : screen) {
        byte = static_cast<std::uint8_t>(random());
    }
    std::fill(screen.begin() + 1000, screen.begin() + 30000, 0x80); // runs too
    ExpectConverted(screen, 0);
    ExpectConverted(screen, 5);
}

// The window's refresh path on the screen memory, checked against the palette entries themselves: each
// pixel opaque, its components scaled from 0..63 to 0..255 and rounded to nearest. An aligned group of eight
// that differs from a run only in its first byte, and the highest index, 0xFF, in runs, at both ends of a
// mixed group and as the screen's very last byte.
TEST(PaletteConvert, ScreenMemoryThroughThePalette)
{
    SetVideoMode();
    SetPaletteEntry(0x00, 10, 20, 30);
    SetPaletteEntry(0x01, 63, 0, 32);
    SetPaletteEntry(0x7F, 5, 5, 5);
    SetPaletteEntry(0xFF, 1, 62, 31);
    const auto put = [](std::size_t offset, std::uint8_t value) {
        OrPixel(static_cast<std::uint16_t>(offset % ScreenWidth),
                static_cast<std::uint16_t>(offset / ScreenWidth), value);
    };
    for (std::size_t i = 8 + 1; i < 16; ++i) {
        put(i, 0x01); // 00 01 01 01 01 01 01 01
    }
    for (std::size_t i = 16; i < 16 + 7; ++i) {
        put(i, 0x01); // 01 01 01 01 01 01 01 00
    }
    for (std::size_t i = 24; i < 32; ++i) {
        put(i, 0xFF);
    }
    put(39, 0xFF); // last of 00 .. 00 FF
    put(40, 0xFF); // first of FF 00 .. 00
    put(48, 0x7F);
    put(55, 0xFF); // 7F 00 .. 00 FF
    put(ScreenSize - 1, 0xFF);
    PaletteLookup lookup{};
    BuildPaletteLookup(lookup);
    std::vector<std::uint32_t> out(ScreenSize);
    ConvertIndexed(ScreenMemory(), lookup, out.data());
    const auto scaled = [](std::uint8_t v) {
        return static_cast<std::uint32_t>(std::lround(v * 255.0 / 63));
    };
    for (std::size_t i = 0; i < ScreenSize; ++i) {
        const PaletteColour c = PaletteEntry(ScreenMemory()[i]);
        const std::uint32_t expected =
            0xFF000000U | scaled(c.red) << 16U | scaled(c.green) << 8U | scaled(c.blue);
        ASSERT_EQ(out[i], expected) << "pixel " << i << ", screen byte " << int{ScreenMemory()[i]};
    }
    EXPECT_EQ(out[ScreenSize - 1], 0xFF04FB7DU); // 1, 62, 31 scaled: 4.05, 250.95, 125.48
    EXPECT_EQ(out[8], 0xFF285179U);              // 10, 20, 30 scaled: 40.48, 80.95, 121.43
}

} // namespace
} // namespace calcscreen
