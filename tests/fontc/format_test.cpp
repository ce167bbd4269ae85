// Font sources and binaries: the round trip between them and the errors a source can hold.
#include "files.hpp"
#include "font_input.hpp"
#include "source.hpp"
#include "symbols.hpp"

#include <gtest/gtest.h>

#include <random>

namespace calcscreen::fontc {
namespace {

// The seed alone decides the bytes, since std::mt19937 gives the same sequence on every platform,
// so a failing kind and seed can be run again exactly. BlankFont supplies the right size for the
// kind. Each byte is then overwritten, width bytes and bits outside the dot area included, which
// makes the round trip carry far more than drawable dots.
Font RandomFont(FontKind kind, unsigned seed)
{
    std::mt19937 random(seed);
    Font font = BlankFont(kind);
    for (auto& byte : font.bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return font;
}

std::string ReadSourceFile(const std::string& name)
{
    return test::Contents(std::string(FONT_SOURCE_DIR) + "/" + name);
}

// Turns the outcome of a parse into text that a test can search. A source that parses gives "(no
// error)", which holds none of the expected messages, so the search fails and the output shows
// why. Exceptions of types other than Error pass through and fail the test by themselves.
std::string ParseError(const std::string& source)
{
    try {
        ParseSource(source, "test.txt");
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(RoundTrip, RandomBinariesOfEveryKindSurvive)
{
    for (FontKind kind : {FontKind::Text, FontKind::Graph, FontKind::Matrix}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const Font font = RandomFont(kind, seed);
            const Font back = ParseSource(WriteSource(font), "decompiled");
            // ASSERT rather than EXPECT: the first font that differs ends the test, and its kind
            // and seed are enough to rebuild it.
            ASSERT_EQ(back.bytes, font.bytes) << KindName(kind) << " seed " << seed;
        }
    }
}

TEST(RoundTrip, GraphGlyphsOfEveryWidthKeepHiddenDotsAndByte6)
{
    // Random bytes rarely give widths 0..9; these are where the hidden dots change place.
    for (int width = 0; width <= 9; ++width) {
        Font font = BlankFont(FontKind::Graph);
        for (std::size_t i = 0; i < font.bytes.size(); ++i) {
            // A fixed pattern that varies from byte to byte: i = 0 gives 0x5A, i = 1 gives 0x5A ^
            // 0x25 = 0x7F. Byte 6 of glyph 0 becomes 0x5A ^ 0xDE = 0x84, so a lost or zeroed byte
            // 6 shows up in the comparison.
            font.bytes[i] = static_cast<std::uint8_t>(0x5A ^ (i * 37));
        }
        // Must follow the fill, which also writes byte 7 of each 8-byte glyph, the place of the
        // width. Width 9 is one more than a 'width' in a source may be, yet the binary holding it
        // has to come back unchanged.
        for (std::size_t code = 0; code < 256; ++code) {
            font.bytes[code * 8 + 7] = static_cast<std::uint8_t>(width);
        }
        const std::string source = WriteSource(font);
        EXPECT_EQ(ParseSource(source, "decompiled").bytes, font.bytes) << "width " << width;
    }
}

TEST(RoundTrip, ShippedSourcesAreTheirOwnDecompiledForm)
{
    for (const char* name : {"textfont.txt", "grtext.txt", "matrix.txt"}) {
        const std::string shipped = ReadSourceFile(name);
        const Font font = ParseSource(shipped, name);
        EXPECT_EQ(font.bytes.size(), FontBytes(font.kind)) << name;
        // Below their heading comment the shipped sources are exactly what decompiling gives: every glyph
        // line with its label, and no annotations, since our fonts use no hidden bits.
        std::size_t body = 0;
        // Steps over the leading lines that start with ';', leaving body at the first line that
        // does not. The comparison below is of exact text, so even a change of spacing after the
        // heading fails it.
        while (shipped.compare(body, 1, ";") == 0) {
            body = shipped.find('\n', body) + 1;
        }
        EXPECT_EQ(WriteSource(font), shipped.substr(body)) << name;
    }
}

TEST(Source, DotsLandOnTheirBits)
{
    std::string source = "font text\n";
    // All 256 glyphs are written because a missing one is an error. Only glyph 65 has dots set.
    for (int code = 0; code < 256; ++code) {
        source += "glyph " + std::to_string(code) + "\n";
        source += code == 65 ? "#....#\n.#....\n......\n......\n......\n......\n......\n.....#\n"
                             : "......\n......\n......\n......\n......\n......\n......\n......\n";
    }
    const Font text = ParseSource(source, "t");
    EXPECT_EQ(text.bytes[65 * 8 + 0], 0x42); // columns 0 and 5: bits 6 and 1
    // Column c of a text row sits in bit 6 - c, so the lone dot in column 1 gives 0x20 and the one
    // in column 5 of the last row gives 0x02.
    EXPECT_EQ(text.bytes[65 * 8 + 1], 0x20);
    EXPECT_EQ(text.bytes[65 * 8 + 7], 0x02);

    std::string graph = "font graph\n";
    for (int code = 0; code < 256; ++code) {
        // Width 0 glyphs need no dot rows, which keeps this source short. Glyph 1 gets its first
        // row here and the other five from the next statement.
        graph += "glyph " + std::to_string(code) + (code == 1 ? " width 3 byte6=7E\n#.#\n" : " width 0\n");
        graph += code == 1 ? "...\n...\n...\n...\n..#\n" : "";
    }
    const Font font = ParseSource(graph, "g");
    // Graph rows start one bit higher than text rows: column k is bit 7 - k, so "#.#" is 0x80 +
    // 0x20 = 0xA0. Bytes 6 and 7 of the glyph hold the byte6 value and the width.
    EXPECT_EQ(font.bytes[8 + 0], 0xA0); // column 0 in bit 7
    EXPECT_EQ(font.bytes[8 + 5], 0x20);
    EXPECT_EQ(font.bytes[8 + 6], 0x7E);
    EXPECT_EQ(font.bytes[8 + 7], 3);
}

// A complete graph font of glyphs of width 2 with the given text in place of glyph 65.
std::string GraphSourceWith(const std::string& glyph65)
{
    // The two lines here and the seven lines of each filler glyph fix the line numbers that the
    // error tests expect, so a change to either moves them. The text for glyph 65 must end in a
    // line end, or the header of glyph 66 would join its last line. An empty text leaves glyph 65
    // out.
    std::string source = "; a test font\nfont graph\n";
    for (int code = 0; code < 256; ++code) {
        source +=
            code == 65 ? glyph65 : "glyph " + std::to_string(code) + " width 2\n#.\n#.\n#.\n#.\n#.\n..\n";
    }
    return source;
}

// One faulty source and a piece of the message it must give. The message is searched for, not
// compared whole, so other problems reported for the same source do no harm; what only labels a
// failure.
struct ErrorCase {
    const char* what;
    std::string source;
    std::string message;
};

TEST(Source, EachErrorNamesFileLineAndProblem)
{
    const std::string good = "glyph 65 width 2\n#.\n#.\n#.\n#.\n#.\n..\n";
    // Glyph 65's header is on line 458 of GraphSourceWith: 2 lines of prologue, 65 glyphs of 7 lines.
    const auto at = [](int offset) { return "test.txt:" + std::to_string(458 + offset) + ": "; };
    const ErrorCase cases[] = {
        {"row of the wrong width", GraphSourceWith("glyph 65 width 2\n#.\n#..\n#.\n#.\n#.\n..\n"),
         at(2) + "row of 3 dots; glyph 65 is 2 dots wide"},
        {"glyph missing", GraphSourceWith(""), "test.txt:1787: glyph 65 is missing"},
        {"glyph given twice", GraphSourceWith(good + "glyph 66 width 1\n#\n#\n#\n#\n#\n.\n"),
         at(14) + "glyph 66 is given twice (first at line 465)"},
        {"code out of range", GraphSourceWith(good + "glyph 256 width 0\n"),
         at(7) + "code 256 is out of range 0..255"},
        {"width above 8", GraphSourceWith("glyph 65 width 9\n"), at(0) + "width 9 is above 8"},
        {"stray character", GraphSourceWith("glyph 65 width 2\n#.\n#.\n#x\n#.\n#.\n..\n"),
         at(3) + "stray character 'x' in a dot row at column 2"},
        {"too few rows", GraphSourceWith("glyph 65 width 2\n#.\n#.\n"),
         at(0) + "glyph 65 has 2 dot rows, needs 6"},
        {"one row, one dot", GraphSourceWith("glyph 65 width 1\n#.\n"),
         at(1) + "row of 2 dots; glyph 65 is 1 dot wide"},
        {"one row of six", GraphSourceWith("glyph 65 width 2\n#.\n"),
         at(0) + "glyph 65 has 1 dot row, needs 6"},
        {"too many rows", GraphSourceWith("glyph 65 width 2\n#.\n#.\n#.\n#.\n#.\n..\n##\n"),
         at(7) + "glyph 65 has more than 6 dot rows"},
        {"hidden bit that would show",
         GraphSourceWith("glyph 65 width 2 hidden=400000000000\n#.\n#.\n#.\n#.\n#.\n..\n"),
         at(0) + "hidden= row 0 sets dots inside the width 2"},
        {"no font line",
         "font txet\nglyph 0\n......\n......\n......\n......\n......\n......\n......\n......\n",
         "test.txt:1: the first line must be 'font text', 'font graph' or 'font matrix'"},
        {"width missing", GraphSourceWith("glyph 65\n"), at(0) + "a graph-text glyph needs 'width N'"},
        {"text hidden bits that show", "font text\nglyph 0 hidden=0200000000000000\n",
         "test.txt:2: hidden= row 0 sets bits that are shown"},
        {"matrix name out of range", "font matrix\nglyph 26\n",
         "test.txt:2: code 26 is out of range A..Z (0..25)"},
        {"hidden= twice", "font text\nglyph 0 hidden=0100000000000000 hidden=8000000000000000\n",
         "test.txt:2: 'hidden=' is given twice in the glyph line"},
        {"width twice", GraphSourceWith("glyph 65 width 2 width 3\n#.\n#.\n#.\n#.\n#.\n..\n"),
         at(0) + "'width' is given twice in the glyph line"},
        {"dot row before the first glyph", "font matrix\n#.....\nglyph A\n",
         "test.txt:2: dot row outside a glyph"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_NE(ParseError(c.source).find(c.message), std::string::npos) << c.what << ": got\n"
                                                                           << ParseError(c.source);
    }
}

TEST(Source, ReportsEveryProblemNotOnlyTheFirst)
{
    const std::string message =
        ParseError(GraphSourceWith("glyph 65 width 2\n#.\n#.\n?.\n#.\n#.\n..\nglyph 300 width 1\n"));
    EXPECT_NE(message.find("test.txt:461: stray character '?'"), std::string::npos) << message;
    EXPECT_NE(message.find("test.txt:465: code 300 is out of range"), std::string::npos) << message;
}

TEST(Source, CommentsBlankLinesAndHexCodesAreAccepted)
{
    std::string source = "; heading\n\nfont matrix ; the kind\n";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // The std::string is needed: adding a char to a plain literal would move the pointer
        // instead of appending the letter.
        source += letter == 'B' ? "glyph 1 ; by number\n" : std::string("glyph ") + letter + "\n";
        for (int r = 0; r < 8; ++r) {
            source += "#.....   ; row\n";
        }
    }
    const Font font = ParseSource(source, "m");
    EXPECT_EQ(font.kind, FontKind::Matrix);
    // Byte 8 is the first row of glyph 1, so this shows that the number 1 and the letter B name
    // the same glyph. The dot in column 0 is bit 6, as in a text font.
    EXPECT_EQ(font.bytes[8], 0x40);
    // 0x41 is 65. The filler glyphs have width 2, so a 0 here comes from the hex-coded line.
    EXPECT_EQ(ParseSource(GraphSourceWith("glyph 0x41 width 0\n"), "g").bytes[65 * 8 + 7], 0);
}

TEST(Source, AByteOrderMarkAtTheStartIsSkipped)
{
    const std::string source = ReadSourceFile("matrix.txt");
    // The mark must change nothing in the result, so the same source is parsed with and without
    // it.
    EXPECT_EQ(ParseSource(std::string(ByteOrderMark) + source, "m").bytes, ParseSource(source, "m").bytes);
    EXPECT_TRUE(IsSourceText(std::string(ByteOrderMark) + source));
}

// Sources are told from compiled fonts by their bytes; the first bytes of a file decide only what the whole
// file would decide too.
TEST(Source, TextIsToldFromCompiledFontsByItsBytes)
{
    std::string compiled(2048, '\x7F');
    compiled[100] = '\n'; // a glyph row of 0x0A does not make text of it
    const struct {
        const char* what;
        std::string bytes;
        bool source;
    } cases[] = {
        {"a source", "; heading\n\nfont text\nglyph 0\n", true},
        {"a source with a control byte in a comment", "; \x01 heading\nfont\tgraph\n\x02\n", true},
        {"an indented font line with a control byte in its comment", "  font text ; \x01\nglyph 0\n", true},
        {"a source after a byte-order mark", "\xEF\xBB\xBF; heading\nfont matrix\n", true},
        {"text with a tab, not starting with a font line", "glyph 0\t; no font line\n#.\n", true},
        {"text of one unfinished line", "font text", true},
        {"a compiled font holding 0x0A", compiled, false},
        {"a control byte in text without a font line", "glyph 0\n\x01\n", false},
        {"a word that only starts with font", "fonts text\n\x01\n", false},
        {"no line end at all", "glyph 0", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSourceText(c.bytes), c.source) << c.what;
        // Each shorter beginning, the empty one included, may leave the verdict open, but a
        // verdict once given must agree with that for the whole content. Otherwise a reader that
        // stops early could take a file for the wrong sort.
        for (std::size_t length = 0; length < c.bytes.size(); ++length) {
            const auto verdict = SourceTextVerdict(std::string_view(c.bytes).substr(0, length), false);
            EXPECT_TRUE(!verdict || *verdict == c.source) << c.what << ": the first " << length << " bytes";
        }
    }
    // A compiled font is told from its first bytes, which is all that fontc reads of it.
    EXPECT_EQ(SourceTextVerdict(std::string(2049, '\0'), false), false);
    EXPECT_EQ(SourceTextVerdict(compiled.substr(0, 200), false), false);
}

TEST(Symbols, EachSymbolsCharacterLeadsBackToItsCode)
{
    for (int code = 0; code < 256; ++code) {
        const char32_t unicode = SymbolOf(static_cast<std::uint8_t>(code)).unicode;
        if (unicode != 0) {
            const auto back = CodeOfUnicode(unicode);
            ASSERT_TRUE(back) << code;
            // Characters are compared, not codes: when two codes show the same character, the
            // lookup can return just one of them, and that is accepted.
            EXPECT_EQ(SymbolOf(*back).unicode, unicode) << code;
        }
    }
    EXPECT_FALSE(CodeOfUnicode(0x4E00)); // a character no code shows: the whole table is searched
    // 0 marks a code without a character, so looking it up must not lead to such a code.
    EXPECT_FALSE(CodeOfUnicode(0));
}

} // namespace
} // namespace calcscreen::fontc
