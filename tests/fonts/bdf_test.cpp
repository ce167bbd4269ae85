// BDF import: placing glyphs at the baseline, mapping encodings onto our codes and cutting what does not fit.
#include "bdf.hpp"
#include "files.hpp"
#include "source.hpp"

#include <gtest/gtest.h>

namespace calcscreen::fontc {
namespace {

std::string Sample() { return test::Contents(std::string(FONT_TEST_DATA_DIR) + "/sample.bdf"); }

bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(BdfImport, TextCellPlacesGlyphsOnTheBaselineAndCutsWhatSticksOut)
{
    const BdfImport result = ImportBdf(Sample(), "sample.bdf", BdfOptions{FontKind::Text, {}, false, {}});
    const std::uint8_t* a = result.font.bytes.data() + 65 * 8;
    // A 3 x 5 'A' standing on the baseline: rows 2..6 of the cell, columns 0..2 in bits 6..4.
    const std::uint8_t expected[8] = {0, 0, 0x20, 0x50, 0x70, 0x50, 0x50, 0};
    EXPECT_TRUE(std::equal(a, a + 8, expected));
    // The bar of 10 rows from 2 below the baseline loses one row above the cell and one below it.
    EXPECT_TRUE(Contains(result.cut, "tallbar (code 124): 2 dots outside the 6 x 8 cell cut"));
    EXPECT_TRUE(Contains(result.cut, "widebar (code 95): 4 dots outside the 6 x 8 cell cut"));
    EXPECT_EQ(result.font.bytes[124 * 8], 0x40);
    // Unicode alpha lands on our alpha; what has no place is reported, not dropped silently.
    EXPECT_EQ(result.font.bytes[128 * 8 + 4], 0x28);
    EXPECT_TRUE(Contains(result.skipped, "cjk (encoding 19968)"));
    EXPECT_TRUE(Contains(result.skipped, "unencoded (encoding -1)"));
    EXPECT_EQ(result.missing.size(), 256U - 4U);
    EXPECT_FALSE(Contains(result.cut, "A (code 65)"));
}

TEST(BdfImport, GraphGlyphsTakeTheirAdvanceAsWidthUpToEight)
{
    const BdfImport result = ImportBdf(Sample(), "sample.bdf", BdfOptions{FontKind::Graph, {}, false, {}});
    const std::uint8_t* a = result.font.bytes.data() + 65 * 8;
    const std::uint8_t expected[8] = {0x40, 0xA0, 0xE0, 0xA0, 0xA0, 0, 0, 4};
    EXPECT_TRUE(std::equal(a, a + 8, expected));
    EXPECT_EQ(result.font.bytes[95 * 8 + 7], 8);
    EXPECT_EQ(result.font.bytes[95 * 8 + 4], 0xFF);
    EXPECT_TRUE(
        Contains(result.cut, "widebar (code 95): advance 10 cut to 8, 2 dots outside the 8 x 6 glyph cut"));
    // The result is a valid source of its kind.
    EXPECT_EQ(ParseSource(WriteSource(result.font), "imported").bytes, result.font.bytes);
}

TEST(BdfImport, BaseFontFillsTheGapsAndAscentMovesTheBaseline)
{
    Font base = BlankFont(FontKind::Text);
    base.bytes[66 * 8] = 0x7C;
    const BdfImport result = ImportBdf(Sample(), "sample.bdf", BdfOptions{FontKind::Text, 6, false, base});
    EXPECT_EQ(result.font.bytes[66 * 8], 0x7C);
    EXPECT_EQ(result.font.bytes[65 * 8 + 1], 0x20); // one row higher than with the default ascent 7
}

TEST(BdfImport, MalformedInputNamesFileAndLine)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"hello\n", "x.bdf:1: not a BDF font"},
        {"STARTFONT 2.1\nSTARTCHAR a\nENCODING 65\nBBX 8 2 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
         "x.bdf:7: glyph a has fewer bitmap rows than its BBX height 2"},
        {"STARTFONT 2.1\nSTARTCHAR a\nBBX 8 1 0 0\nBITMAP\nZZ\nENDCHAR\nENDFONT\n",
         "x.bdf:5: bitmap row 'ZZ'"},
        {"STARTFONT 2.1\nSTARTCHAR a\nBBX 8 x 0 0\n", "x.bdf:3: BBX: 'x' is no number"},
        {"STARTFONT 2.1\n", "ENDFONT is missing"},
    };
    for (const auto& c : cases) {
        try {
            ImportBdf(c.text, "x.bdf", BdfOptions{});
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace calcscreen::fontc
