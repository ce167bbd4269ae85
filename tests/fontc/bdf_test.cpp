// BDF import: placing glyphs at the baseline, mapping encodings through the font's character set onto our
// codes, cutting what does not fit, and naming the line of every malformed input.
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

// A one-dot glyph at the top left of the cell (BBX 1 1 0 6 puts it in row 0 of a text cell).
std::string Dot(const std::string& name, long encoding)
{
    return "STARTCHAR " + name + "\nENCODING " + std::to_string(encoding) +
           "\nDWIDTH 6 0\nBBX 1 1 0 6\nBITMAP\n80\nENDCHAR\n";
}

// A font of the given glyphs; properties holds property lines (CHARSET_REGISTRY ...), font the FONT line.
std::string Bdf(const std::vector<std::string>& glyphs, const std::vector<std::string>& properties = {},
                const std::string& font = "FONT test")
{
    std::string text = "STARTFONT 2.1\n" + font + "\nSIZE 8 75 75\nFONTBOUNDINGBOX 6 8 0 -1\n";
    text += "STARTPROPERTIES " + std::to_string(properties.size()) + "\n";
    for (const std::string& property : properties) {
        text += property + "\n";
    }
    text += "ENDPROPERTIES\nCHARS " + std::to_string(glyphs.size()) + "\n";
    for (const std::string& glyph : glyphs) {
        text += glyph;
    }
    return text + "ENDFONT\n";
}

std::vector<std::string> Charset(const std::string& registry, const std::string& encoding)
{
    return {"CHARSET_REGISTRY \"" + registry + "\"", "CHARSET_ENCODING \"" + encoding + "\""};
}

BdfOptions Options(FontKind kind, bool direct = false, bool invert = false, std::optional<int> ascent = {},
                   std::optional<Font> base = {})
{
    BdfOptions options;
    options.kind = kind;
    options.directCodes = direct;
    options.invert = invert;
    options.ascent = ascent;
    options.base = base;
    return options;
}

bool Lit(const BdfImport& import, unsigned code) { return import.font.bytes[code * 8] == 0x40; }

TEST(BdfImport, TextCellPlacesGlyphsOnTheBaselineAndCutsWhatSticksOut)
{
    const BdfImport result = ImportBdf(Sample(), "sample.bdf", Options(FontKind::Text));
    const std::uint8_t* a = result.font.bytes.data() + 65 * 8;
    // A 3 x 5 'A' standing on the baseline: rows 2..6 of the cell, columns 0..2 in bits 6..4.
    const std::uint8_t expected[8] = {0, 0, 0x20, 0x50, 0x70, 0x50, 0x50, 0};
    EXPECT_TRUE(std::equal(a, a + 8, expected));
    // The bar of 10 rows from 2 below the baseline loses one row above the cell and one below it.
    EXPECT_TRUE(
        Contains(result.cut, "'tallbar' (line 24, encoding 124, U+007C) at code 124: 2 dots outside"));
    EXPECT_TRUE(Contains(result.cut, "at code 95: 4 dots outside the 6 x 8 cell cut"));
    EXPECT_EQ(result.font.bytes[124 * 8], 0x40);
    EXPECT_EQ(result.dotsCut, 6U);
    // Unicode alpha lands on our alpha; what has no place is reported, not dropped silently.
    EXPECT_EQ(result.font.bytes[128 * 8 + 4], 0x28);
    EXPECT_TRUE(
        Contains(result.skipped, "'cjk' (line 56, encoding 19968, U+4E00): no place among our codes"));
    EXPECT_TRUE(Contains(result.skipped, "'unencoded' (line 63, encoding -1): unencoded"));
    EXPECT_EQ(result.taken, 4U);
    EXPECT_EQ(result.missing.size(), 256U - 4U);
    EXPECT_EQ(ImportSummary(result, false),
              "4 glyphs taken, 252 codes left blank, 2 glyphs cut (6 dots), 2 left out");
}

TEST(BdfImport, GraphGlyphsTakeTheirAdvanceAsWidthUpToEight)
{
    const BdfImport result = ImportBdf(Sample(), "sample.bdf", Options(FontKind::Graph));
    const std::uint8_t* a = result.font.bytes.data() + 65 * 8;
    const std::uint8_t expected[8] = {0x40, 0xA0, 0xE0, 0xA0, 0xA0, 0, 0, 4};
    EXPECT_TRUE(std::equal(a, a + 8, expected));
    EXPECT_EQ(result.font.bytes[95 * 8 + 7], 8);
    EXPECT_EQ(result.font.bytes[95 * 8 + 4], 0xFF);
    EXPECT_TRUE(Contains(result.cut, "at code 95: advance 10 cut to 8, 2 dots outside the 8 x 6 glyph cut"));
    // The result is a valid source of its kind.
    EXPECT_EQ(ParseSource(WriteSource(result.font), "imported").bytes, result.font.bytes);
}

TEST(BdfImport, BaseFontFillsTheGapsAndAscentMovesTheBaseline)
{
    Font base = BlankFont(FontKind::Text);
    base.bytes[66 * 8] = 0x7C;
    const BdfImport result =
        ImportBdf(Sample(), "sample.bdf", Options(FontKind::Text, false, false, 6, base));
    EXPECT_EQ(result.font.bytes[66 * 8], 0x7C);
    EXPECT_EQ(result.font.bytes[65 * 8 + 1], 0x20); // one row higher than with the default ascent 7
    EXPECT_EQ(ImportSummary(result, true).substr(0, 46), "4 glyphs taken, 252 codes filled from the base");

    // A graph glyph the BDF font gives takes its width from the BDF, and nothing of the base glyph it
    // replaces: not its width, not its unused byte 6.
    Font graphBase = BlankFont(FontKind::Graph);
    for (const unsigned code : {65U, 66U}) {
        graphBase.bytes[code * 8 + GraphUnusedByte] = 0x5A;
        graphBase.bytes[code * 8 + GraphWidthByte] = 7;
    }
    const BdfImport graph =
        ImportBdf(Sample(), "sample.bdf", Options(FontKind::Graph, false, false, {}, graphBase));
    EXPECT_EQ(graph.font.bytes[65 * 8 + GraphWidthByte], 4);
    EXPECT_EQ(graph.font.bytes[65 * 8 + GraphUnusedByte], 0);
    EXPECT_EQ(graph.font.bytes[66 * 8 + GraphUnusedByte], 0x5A); // the BDF has no 'B': the base's glyph
}

// Each encoding goes through the declared character set to a character, and the character to our code.
TEST(BdfImport, EncodingsMapThroughTheDeclaredCharacterSet)
{
    const struct {
        std::vector<std::string> properties;
        std::string font;
        long encoding;
        int code; // -1: left out
    } cases[] = {
        {Charset("ISO10646", "1"), "FONT x", 0x25AB, 0}, // small white square
        {Charset("ISO10646", "1"), "FONT x", 0, -1},     // U+0000 is a control, never our code 0
        {Charset("ISO10646", "1"), "FONT x", 1, -1},     // nor do 1..31 land on our symbols
        {Charset("ISO10646", "1"), "FONT x", 127, -1},   // DEL is no clear key
        {Charset("ISO10646", "1"), "FONT x", 0x85, -1},  // C1 controls neither
        {Charset("ISO10646", "1"), "FONT x", 'A', 'A'},
        {Charset("ISO8859", "1"), "FONT x", 0xB1, 167}, // plus-minus
        {Charset("ISO8859", "7"), "FONT x", 0xE1, 128}, // alpha
        {Charset("ISO8859", "7"), "FONT x", 0xC4, 152}, // capital delta
        {Charset("ISO8859", "7"), "FONT x", 0x81, -1},  // a control of ISO 8859
        {Charset("KOI8", "R"), "FONT x", 0x80, 229},    // box horizontal
        {Charset("KOI8", "R"), "FONT x", 0xC1, -1},     // Cyrillic a: no place among our codes
        {Charset("MICROSOFT", "CP1251"), "FONT x", 0xB1, 167},
        {Charset("GB2312.1980", "0"), "FONT x", 0x2641, 128},   // alpha in row 6 of GB 2312
        {Charset("JISX0208.1983", "0"), "FONT x", 0x2641, 128}, // and of JIS X 0208
// Windows has no code page for it, WebAssembly's C library no table.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
        {Charset("GEORGIAN", "PS"), "FONT x", 0xB1, 167},
#endif
        {{}, "FONT -misc-fixed-medium-r-normal--8-80-75-75-c-50-iso8859-7", 0xE1, 128}, // from the XLFD name
        {{}, "FONT x", 0x3B1, 128}, // no set declared: Unicode, with a note
    };
    for (const auto& c : cases) {
        const std::string text = Bdf({Dot("g", c.encoding)}, c.properties, c.font);
        const BdfImport result = ImportBdf(text, "x.bdf", Options(FontKind::Text));
        const std::string what = c.font + " encoding " + std::to_string(c.encoding);
        if (c.code < 0) {
            EXPECT_EQ(result.taken, 0U) << what;
            EXPECT_EQ(result.skipped.size(), 1U) << what;
        } else {
            EXPECT_TRUE(Lit(result, static_cast<unsigned>(c.code))) << what;
        }
        EXPECT_EQ(result.notes.empty(), !c.properties.empty() || c.font != "FONT x") << what;
    }
}

TEST(BdfImport, ControlBoxesOfAUnicodeFontLeaveRoomForTheRealSymbols)
{
    const std::string text =
        Bdf({Dot("nul", 0), Dot("whitesquare", 0x25AB), Dot("soh", 1), Dot("blacksquare", 0x25AA)},
            Charset("ISO10646", "1"));
    const BdfImport result = ImportBdf(text, "x.bdf", Options(FontKind::Text));
    EXPECT_EQ(result.taken, 2U);
    EXPECT_TRUE(Lit(result, 0));
    EXPECT_TRUE(Lit(result, 1));
    EXPECT_TRUE(Contains(result.skipped, "'nul' (line 10, encoding 0, U+0000): a control character"));
    // The last C1 control too, though the symbols table has a place for many characters above it.
    const BdfImport last =
        ImportBdf(Bdf({Dot("apc", 0x9F)}, Charset("ISO10646", "1")), "x.bdf", Options(FontKind::Text));
    EXPECT_TRUE(Contains(last.skipped, "'apc' (line 10, encoding 159, U+009F): a control character"))
        << (last.skipped.empty() ? "taken" : last.skipped[0]);
    // Two glyphs of one character: the second is left out, saying which took the code.
    const BdfImport twice = ImportBdf(Bdf({Dot("a", 65), Dot("b", 65)}), "x.bdf", Options(FontKind::Text));
    EXPECT_TRUE(Contains(twice.skipped,
                         "'b' (line 15, encoding 65, U+0041) at code 65: code 65 is taken already by 'a'"));
}

TEST(BdfImport, UnknownCharacterSetIsAnErrorUnlessCodesAreTakenDirectly)
{
    // An encoding is a plain name: no conversion options of the C library pass through it.
    for (const auto& [registry, encoding] :
         {std::pair{"ADOBE", "FONTSPECIFIC"}, std::pair{"ISO8859", "1//IGNORE"},
          std::pair{"ISO8859", "1//TRANSLIT"}}) {
        const std::string text = Bdf({Dot("g", 0xE1)}, Charset(registry, encoding));
        const std::string set = std::string(registry) + "-" + encoding;
        try {
            ImportBdf(text, "x.bdf", Options(FontKind::Text));
            ADD_FAILURE() << "the character set " << set << " was taken";
        } catch (const Error& error) {
            EXPECT_NE(
                std::string(error.what()).find("x.bdf:6: the character set " + set + " cannot be mapped"),
                std::string::npos)
                << error.what();
        }
        const BdfImport direct = ImportBdf(text, "x.bdf", Options(FontKind::Text, true));
        EXPECT_TRUE(Lit(direct, 0xE1)) << set;
    }
    // A set given by its encoding alone is named at the line of that encoding.
    try {
        ImportBdf(Bdf({Dot("g", 0xE1)}, {"CHARSET_ENCODING \"1\""}), "x.bdf", Options(FontKind::Text));
        ADD_FAILURE() << "a character set without a registry was taken";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("x.bdf:6: the character set -1 cannot be mapped"),
                  std::string::npos)
            << error.what();
    }
}

TEST(BdfImport, MatrixLettersAreDarkInALitCellUnlessInverted)
{
    const std::string text = Bdf({Dot("A", 'A'), Dot("a", 'a')});
    const BdfImport matrix = ImportBdf(text, "x.bdf", Options(FontKind::Matrix));
    EXPECT_EQ(matrix.taken, 1U);
    EXPECT_EQ(matrix.font.bytes[0], 0x7E ^ 0x40); // the dot is dark, the rest of the row lit
    EXPECT_EQ(matrix.font.bytes[1], 0x7E);
    EXPECT_TRUE(Contains(matrix.skipped, "not a capital A..Z"));
    EXPECT_EQ(ImportBdf(text, "x.bdf", Options(FontKind::Matrix, false, true)).font.bytes[0], 0x40);
    const Font text8 = ImportBdf(text, "x.bdf", Options(FontKind::Text, false, true)).font;
    EXPECT_EQ(text8.bytes['A' * 8], 0x3E);
    EXPECT_EQ(text8.bytes['B' * 8], 0); // codes without a glyph stay as they were
}

TEST(BdfImport, MalformedInputNamesFileAndLine)
{
    const std::string head = "STARTFONT 2.1\nCHARS 1\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"hello\n", "x.bdf:1: not a BDF font"},
        {head + "STARTCHAR a\nENCODING 65\nBBX 8 2 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
         "x.bdf:8: glyph 'a' has 1 bitmap row, fewer than its BBX height 2"},
        {head + "STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nFF\nFF\nENDCHAR\nENDFONT\n",
         "x.bdf:8: glyph 'a' has more bitmap rows than its BBX height 1"},
        {head + "STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nZZ\nENDCHAR\nENDFONT\n",
         "x.bdf:7: bitmap row 'ZZ'"},
        {head + "STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nFF 00\nENDCHAR\nENDFONT\n",
         "x.bdf:7: bitmap row 'FF 00' of glyph 'a' is not 2 hex digits"},
        {head + "STARTCHAR a\nENCODING 65\nBITMAP\nFF\nENDCHAR\nENDFONT\n", "x.bdf:5: glyph 'a' has no BBX"},
        {head + "STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nENDCHAR\nENDFONT\n",
         "x.bdf:6: glyph 'a' has no BITMAP"},
        {head + "STARTCHAR a\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n",
         "x.bdf:7: glyph 'a' has no ENCODING"},
        {head + "ENDFONT\n", "x.bdf:2: CHARS 1 does not match the 0 glyphs of the font"},
        {"STARTFONT 2.1\nSTARTCHAR a\n", "x.bdf:2: CHARS is missing"},
        {head + "STARTCHAR a\nENCODING 65\nDWIDTH -3 0\n", "x.bdf:5: DWIDTH -3 of glyph 'a' is negative"},
        {head + "STARTCHAR a\nENCODING 99999999999999999999\n",
         "x.bdf:4: ENCODING: 99999999999999999999 is out of range"},
        {head + "STARTCHAR a\nENCODING 1114112\n", "x.bdf:4: ENCODING: 1114112 is out of range -1..1114111"},
        {head + "STARTCHAR a\nENCODING -2\n", "x.bdf:4: ENCODING: -2 is out of range"},
        {"STARTFONT 2.1\nSTARTPROPERTIES 1\nCHARSET_REGISTRY \"ISO8859\"\nCHARSET_ENCODING "
         "\"7\"\nENDPROPERTIES\n"
         "CHARS 1\nSTARTCHAR a\nENCODING 300\n",
         "x.bdf:8: ENCODING: 300 is out of range -1..255"},
        {head + "STARTCHAR a\nBBX 8 x 0 0\n", "x.bdf:4: BBX: 'x' is no number"},
        {head + "STARTCHAR a\nBBX 8 8\n", "x.bdf:4: BBX needs 4 numbers"},
        // Sizes that would take memory or time are refused before anything is made for them.
        {"STARTFONT 2.1\nCHARS 4000000000\n", "x.bdf:2: CHARS: 4000000000 is out of range"},
        {head + "STARTCHAR a\nBBX 100000 100000 0 0\n", "x.bdf:4: BBX: 100000 is out of range 0..256"},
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
