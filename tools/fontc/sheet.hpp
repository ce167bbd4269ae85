// Glyph sheets: every glyph of a font drawn by the library's own operations, laid out for a person to read.
#pragma once

#include "font.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace calcscreen::fontc {

// A sheet's dots, each shown as a square of scale x scale pixels.
struct Image {
    int width = 0, height = 0;     // in dots
    int scale = 1;                 // pixels per dot, across and down
    std::vector<std::uint8_t> rgb; // 3 bytes per dot, rows top first
};

enum class SheetLayout {
    Grid, // 16 glyphs a row in labelled cells: row label = high hex digit, column label = low hex digit
    Pane, // graph-text only: the graph pane as the demonstration programs fill it with all 256 glyphs
};

// Loads the font into the library (InitCalcScreen with a scratch font directory), draws each glyph with
// PutTextChar or DrawGraphChar and copies the dots out of screen memory; the PNG shows each dot as
// scale x scale pixels.
Image RenderSheet(const Font& font, int scale, SheetLayout layout = SheetLayout::Grid);

// Writes the sheet as an 8-bit RGB PNG, each dot scale x scale pixels, all at once or not at all; "-" is
// standard output.
void WritePng(const std::string& file, const Image& image);

} // namespace calcscreen::fontc
