// Screen bytes to window pixels: every conversion path gives every pixel its own palette entry, the same
// bytes whichever path the processor takes.
#include <calcscreen/sdl/palette_convert.hpp>

#include <calcscreen/calcscreen.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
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

// Every bit of every entry random, alpha too: a blend that mixed two colours byte by byte would show.
PaletteLookup RandomLookup(unsigned seed)
{
    std::mt19937 random(seed);
    PaletteLookup lookup{};
    for (auto& entry : lookup) {
        entry = static_cast<std::uint32_t>(random());
    }
    return lookup;
}

// Each path converts the bytes from offset on into pixels from outOffset on, touching nothing else.
void ExpectConverted(const std::vector<std::uint8_t>& indexed, std::size_t offset,
                     const PaletteLookup& lookup = DistinctLookup(), std::size_t outOffset = 0)
{
    const std::span<const std::uint8_t> part = std::span(indexed).subspan(offset);
    for (const ConversionPath& path : ConversionPaths()) {
        std::vector<std::uint32_t> out(outOffset + part.size() + 1, 0xDEADBEEFU);
        path.convert(part, lookup, out.data() + outOffset);
        for (std::size_t i = 0; i < part.size(); ++i) {
            ASSERT_EQ(out[outOffset + i], lookup[part[i]])
                << path.name << ": pixel " << i << " of " << part.size() << ", offset " << offset
                << ", out offset " << outOffset;
        }
        for (std::size_t i = 0; i < outOffset; ++i) {
            ASSERT_EQ(out[i], 0xDEADBEEFU) << path.name << ": wrote before the start";
        }
        ASSERT_EQ(out.back(), 0xDEADBEEFU) << path.name << ": wrote past the end";
    }
}

// On an x86-64 processor with AVX2, the AVX2 path is there and is the one the window takes.
TEST(PaletteConvert, TheProcessorsFastestPathIsLast)
{
    ASSERT_FALSE(ConversionPaths().empty());
    EXPECT_EQ(std::string(ConversionPaths().front().name), "plain");
#if defined(__x86_64__) && !defined(_WIN32)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        ASSERT_EQ(ConversionPaths().size(), 2U);
        EXPECT_EQ(std::string(ConversionPaths().back().name), "avx2");
    } else {
        EXPECT_EQ(ConversionPaths().size(), 1U);
    }
#else
    EXPECT_EQ(ConversionPaths().size(), 1U);
#endif
}

// Every index value in a run of 32, and beside its neighbour in blocks of two values: the neighbour alone
// at either end or inside, or every third byte; then all 256 values in one row.
TEST(PaletteConvert, EveryIndexValueInRunsAndPairs)
{
    std::vector<std::uint8_t> bytes;
    for (unsigned v = 0; v < 256; ++v) {
        const auto a = static_cast<std::uint8_t>(v);
        const auto b = static_cast<std::uint8_t>(v + 1);
        bytes.insert(bytes.end(), 32, a);
        for (const int place : {0, 1, 15, 16, 31}) {
            std::vector<std::uint8_t> block(32, a);
            block[static_cast<std::size_t>(place)] = b;
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
        for (std::size_t k = 0; k < 32; ++k) {
            bytes.push_back(k % 3 == 0 ? a : b);
        }
    }
    for (unsigned v = 0; v < 256; ++v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    ExpectConverted(bytes, 0);
    ExpectConverted(bytes, 0, RandomLookup(3));
}

// Runs of one value broken by a single other byte at every place within and across groups of eight and
// blocks of 32, at every start offset, plus lengths that leave every possible tail.
TEST(PaletteConvert, RunsBrokenAnywhereAndEveryTail)
{
    for (std::size_t length = 0; length <= 72; ++length) {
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

// A seeded random screen, and one of random runs of one, two and three values, through three lookups, at
// every offset of the bytes and of the pixels within a block.
TEST(PaletteConvert, RandomScreensAtEveryAlignment)
{
    std::mt19937 random(11);
    std::vector<std::uint8_t> noise(ScreenSize);
    for (auto& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    std::fill(noise.begin() + 1000, noise.begin() + 30000, 0x80); // runs too
    std::vector<std::uint8_t> runs;
    while (runs.size() < ScreenSize) {
        std::uint8_t values[3];
        for (auto& value : values) {
            value = static_cast<std::uint8_t>(random());
        }
        const std::size_t kinds = 1 + random() % 3;
        const std::size_t length = 1 + random() % 80;
        for (std::size_t k = 0; k < length && runs.size() < ScreenSize; ++k) {
            runs.push_back(values[random() % 4 == 0 ? random() % kinds : 0]);
        }
    }
    for (const PaletteLookup& lookup : {DistinctLookup(), RandomLookup(5), RandomLookup(6)}) {
        ExpectConverted(noise, 0, lookup);
        ExpectConverted(runs, 0, lookup);
    }
    for (std::size_t offset = 0; offset < 32; ++offset) {
        ExpectConverted(noise, offset, DistinctLookup(), offset % 8);
        ExpectConverted(runs, offset, DistinctLookup(), (offset + 3) % 8);
    }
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
    ExpectConverted(std::vector<std::uint8_t>(ScreenMemory().begin(), ScreenMemory().end()), 0, lookup);
}

} // namespace
} // namespace calcscreen
