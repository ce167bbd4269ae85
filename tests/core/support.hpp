// Shared helpers for the library tests: a known starting state, fixture fonts and screen access.
#pragma once

#include "state.hpp"
#include "test_access.hpp"

#include <calcscreen/frontend.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace calcscreen::test {

using Dot = std::pair<int, int>; // (x, y) on the screen, or (column, row) of a graph dot
using DotSet = std::set<Dot>;

inline std::uint8_t At(int x, int y) { return ScreenMemory()[static_cast<std::size_t>(y * ScreenWidth + x)]; }

// Graph dot (column 1..127, row 1..63 from the bottom) of GraphPane.
inline std::uint8_t GraphDot(int column, int row) { return At(column + 2, 66 - row); }

inline std::vector<std::uint8_t> Snapshot()
{
    const auto memory = ScreenMemory();
    return {memory.begin(), memory.end()};
}

// Screen pixels that differ between two snapshots.
inline DotSet Changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    DotSet changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            changed.insert({static_cast<int>(i % ScreenWidth), static_cast<int>(i / ScreenWidth)});
        }
    }
    return changed;
}

// The graph dots that carry a colour bit.
inline DotSet GraphDotsWith(std::uint8_t bit)
{
    DotSet dots;
    for (int column = 1; column <= 127; ++column) {
        for (int row = 1; row <= 63; ++row) {
            if ((GraphDot(column, row) & bit) != 0) {
                dots.insert({column, row});
            }
        }
    }
    return dots;
}

// Text font fixture: code c shows a full top row, then c in two rows of six bits; code 32 is blank. Bits 7
// and 0 are set in every row byte and must never show.
inline std::array<std::uint8_t, 8> TextGlyph(int code)
{
    if (code == 32) {
        return {};
    }
    const auto bits = [](int six) { return static_cast<std::uint8_t>(0x81 | ((six & 0x3F) << 1)); };
    return {bits(0x3F), bits(code & 0x3F), bits(code >> 6), 0x81, 0x81, 0x81, 0x81, 0x81};
}

inline void LoadFixtureFonts()
{
    for (int code = 0; code < 256; ++code) {
        const auto glyph = TextGlyph(code);
        for (std::size_t r = 0; r < 8; ++r) {
            State.fonts.text[static_cast<std::size_t>(code) * 8 + r] = glyph[r];
        }
    }
    State.fonts.graphText.fill(0);
}

inline void SetGraphGlyph(std::uint8_t code, std::array<std::uint8_t, 6> rows, std::uint8_t width,
                          std::uint8_t unused = 0)
{
    std::array<std::uint8_t, GraphTextFontSize>& font = State.fonts.graphText;
    const std::size_t base = 8U * code;
    for (std::size_t r = 0; r < 6; ++r) {
        font[base + r] = rows[r];
    }
    font[base + 6] = unused;
    font[base + 7] = width;
}

// Every test starts from the state of a program just past InitCalcScreen, with the fixture fonts, and
// with the screen switched to graphics mode (all bytes 0).
class Library : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetLibraryState();
        LoadFixtureFonts();
        SetViewWindow(1, 127, 0, 1, 63, 0, 0, 360, 3.6);
        SetVideoMode();
    }
};

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed);

} // namespace calcscreen::test
