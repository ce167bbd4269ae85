// The built fonts as the library sees them: loaded from beside this program, drawn by its own operations.
#include "files.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"
#include "sheet.hpp"
#include "source.hpp"
#include <calcscreen/files/files.hpp>

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

namespace calcscreen::fontc {
namespace {

Font Shipped(const std::string& name)
{
    return ParseSource(test::Contents(std::string(FONT_SOURCE_DIR) + "/" + name), name);
}

std::uint8_t ScreenAt(int x, int y) { return ScreenMemory()[static_cast<std::size_t>(y * ScreenWidth + x)]; }

TEST(BuiltFonts, HaveTheirSizesAndTheBytesOfTheirSources)
{
    const std::filesystem::path here = RunningProgramDirectory();
    for (const auto& [binary, source, size] :
         {std::tuple{"textfont.fnt", "textfont.txt", 2048U}, std::tuple{"grtext.fnt", "grtext.txt", 2048U},
          std::tuple{"matrix.fnt", "matrix.txt", 208U}}) {
        ASSERT_EQ(std::filesystem::file_size(here / binary), size) << binary;
        std::ifstream in(here / binary, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, Shipped(source).bytes) << binary;
    }
}

TEST(BuiltFonts, LoadThroughStartUpAndDrawTheirGlyphs)
{
    InitCalcScreen(); // ends the program with a message if a font file is missing or short
    InitScreen();
    const Font text = Shipped("textfont.txt");
    PutTextChar('A');
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c) {
            const bool lit = ((text.bytes[65 * 8 + static_cast<std::size_t>(r)] >> (6 - c)) & 1U) != 0;
            EXPECT_EQ(ScreenAt(132 + c, 2 + r), lit ? 0x84 : 0x80) << "row " << r << " column " << c;
        }
    }
    const Font graph = Shipped("grtext.txt");
    AxesOn = false;
    ClearGraph();
    std::uint16_t x = 0;
    DrawGraphChar(x, 0, 'W');
    EXPECT_EQ(x, graph.bytes['W' * 8 + 7]);
    for (int r = 0; r < 6; ++r) {
        for (int k = 0; k < x; ++k) {
            const bool lit = ((graph.bytes['W' * 8 + static_cast<std::size_t>(r)] >> (7 - k)) & 1U) != 0;
            EXPECT_EQ(ScreenAt(2 + k, 2 + r), lit ? 0x84 : 0x80) << "row " << r << " column " << k;
        }
    }
}

TEST(ShippedFonts, PrintableAsciiKeepsItsSpacing)
{
    // Column 5 of a text cell and the last column of a graph-text glyph keep characters apart.
    const Font text = Shipped("textfont.txt");
    const Font graph = Shipped("grtext.txt");
    for (int code = 32; code <= 126; ++code) {
        const auto glyph = static_cast<std::size_t>(code) * 8;
        const int width = graph.bytes[glyph + 7];
        EXPECT_GE(width, 2) << code;
        EXPECT_LE(width, 6) << code;
        bool textInk = false, graphInk = false;
        for (std::size_t r = 0; r < 8; ++r) {
            EXPECT_EQ(text.bytes[glyph + r] & 0x02, 0) << "text glyph " << code << " row " << r;
            textInk = textInk || text.bytes[glyph + r] != 0;
        }
        for (std::size_t r = 0; r < 6; ++r) {
            EXPECT_EQ((graph.bytes[glyph + r] >> (8 - width)) & 1U, 0U)
                << "graph glyph " << code << " row " << r;
            graphInk = graphInk || graph.bytes[glyph + r] != 0;
        }
        EXPECT_EQ(textInk, code != 32) << code;
        EXPECT_EQ(graphInk, code != 32) << code;
    }
    for (int code = 0; code < 256; ++code) {
        EXPECT_GT(graph.bytes[static_cast<std::size_t>(code) * 8 + 7], 0)
            << "graph glyph " << code << " has width 0";
    }
}

TEST(Sheet, CellsShowTheDotsTheLibraryDrew)
{
    Font font = BlankFont(FontKind::Text);
    font.bytes[0] = 0x40;          // code 0: the top-left dot
    font.bytes[17 * 8 + 7] = 0x02; // code 17: the bottom-right dot
    const Image sheet = RenderSheet(font, 2);
    // 5 label columns, 16 cells of 6 + 1 and a closing grid line; 7 label rows, 16 cells of 8 + 1, one line.
    ASSERT_EQ(sheet.width, 5 + 16 * 7 + 1);
    ASSERT_EQ(sheet.height, 7 + 16 * 9 + 1);
    ASSERT_EQ(sheet.scale, 2);
    const auto pixel = [&](int dotX, int dotY) {
        const auto at = (static_cast<std::size_t>(dotY) * static_cast<std::size_t>(sheet.width) +
                         static_cast<std::size_t>(dotX)) *
                        3;
        return std::tuple{sheet.rgb[at], sheet.rgb[at + 1], sheet.rgb[at + 2]};
    };
    const auto lit = pixel(6, 8);
    const auto dark = pixel(7, 8);
    // The display's colours, 6-bit palette values scaled to 8 bits: pen colour 4 on the pane background.
    EXPECT_EQ(lit, std::make_tuple(0, 0, 162));
    EXPECT_EQ(dark, std::make_tuple(202, 202, 255));
    EXPECT_EQ(pixel(6 + 7 + 5, 8 + 9 + 7), lit); // code 17 is row 1, column 1
    EXPECT_EQ(pixel(6 + 7 + 4, 8 + 9 + 7), dark);
    EXPECT_EQ(pixel(6 + 5, 8), dark);
    // The grid's lines run round every cell, the last row and column of the sheet included.
    const auto grid = std::make_tuple(150, 150, 150);
    EXPECT_EQ(pixel(5, 7), grid);
    EXPECT_EQ(pixel(5, 151), grid);
    EXPECT_EQ(pixel(117, 151), grid);
    EXPECT_EQ(pixel(117, 7), grid);

    // The PNG holds the sheet, each dot a 2 x 2 square.
    test::ScratchDir scratch;
    WritePng((scratch.path() / "sheet.png").string(), sheet);
    const test::Png png = test::ReadPng(scratch.path() / "sheet.png");
    ASSERT_EQ(png.width, static_cast<std::uint32_t>(sheet.width * 2));
    ASSERT_EQ(png.height, static_cast<std::uint32_t>(sheet.height * 2));
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    for (std::uint32_t y = 0; y < png.height; ++y) {
        for (std::uint32_t x = 0; x < png.width; ++x) {
            const std::size_t at = (y * png.width + x) * 3;
            ASSERT_EQ(std::tuple(png.pixels[at], png.pixels[at + 1], png.pixels[at + 2]),
                      pixel(static_cast<int>(x / 2), static_cast<int>(y / 2)))
                << x << ", " << y;
        }
    }
}

} // namespace
} // namespace calcscreen::fontc
