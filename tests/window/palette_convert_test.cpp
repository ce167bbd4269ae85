// Screen bytes to window pixels: the run-aware conversion gives every pixel its own palette entry.
#include "palette_convert.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace calcscreen
