// BDF import: maps each glyph's encoding through the font's character set to a character and the character
// to our code, places the bitmap on our cell at the baseline and cuts what lies outside.
#include "bdf.hpp"
#include "bdf_read.hpp"
#include "symbols.hpp"
#include "words.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace calcscreen::fontc {

namespace {

// Turns parsed BDF glyphs into the bytes of one of our fonts. ImportBdf settles the layout from
// the options before it reads the text, so a bad option is reported ahead of a bad file. Each
// glyph then passes through PlaceOf, which gives a code or the reason there is none, and
// DrawGlyph, which writes its bytes into the result font and reports what was lost. The map of
// placed codes decides which glyph gets a code and, at the end, which codes are missing.
bool BitmapDot(const BdfGlyph& glyph, int row, int column)
{
    const std::string_view hex = glyph.rows[static_cast<std::size_t>(row)];
    // Four dots share a hex digit, the leftmost in its highest bit: column 5 is in digit 1,
    // shifted right by 3 - 1 = 2. The reader has checked that the row has digits enough for the
    // glyph's width.
    const char digit = hex[static_cast<std::size_t>(column / 4)];
    // OR with 0x20 makes a capital small, so 'B' and 'b' both give 11. The reader lets only hex
    // digits through.
    const int value = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
    return ((value >> (3 - column % 4)) & 1) != 0;
}

std::string UnicodeName(char32_t character)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(character));
    return text;
}

bool IsControl(char32_t character) { return character < 32 || (character >= 127 && character < 160); }

struct Place {
    std::optional<unsigned> code;
    std::string why;       // when there is no code
    std::string character; // "U+03B1" where known
};

// The first test that fails ends the search. On return exactly one of code and why is set;
// character stays empty for unencoded glyphs and direct codes.
Place PlaceOf(const BdfGlyph& glyph, const BdfFile& file, const BdfOptions& options)
{
    Place place;
    if (glyph.encoding < 0) {
        place.why = "unencoded";
        return place;
    }
    // Direct codes bypass the character set, so encodings of control characters are accepted here
    // too.
    if (options.directCodes) {
        if (glyph.encoding < static_cast<long>(GlyphCount(options.kind))) {
            place.code = static_cast<unsigned>(glyph.encoding);
        } else {
            place.why = "beyond the codes 0.." + std::to_string(GlyphCount(options.kind) - 1);
        }
        return place;
    }
    // Without direct codes the reader refuses a set it cannot map, so no charset here means that
    // none was declared.
    const std::optional<char32_t> character =
        file.charset ? file.charset->Unicode(glyph.encoding)
                     : std::optional<char32_t>(static_cast<char32_t>(glyph.encoding));
    if (!character) {
        place.why = "no character of " + file.charsetName;
        return place;
    }
    place.character = UnicodeName(*character);
    if (IsControl(*character)) {
        place.why = "a control character";
        return place;
    }
    // A matrix font numbers its letters from 0: 'C' gets code 2.
    if (options.kind == FontKind::Matrix) {
        if (*character >= U'A' && *character <= U'Z') {
            place.code = static_cast<unsigned>(*character - U'A');
        } else {
            place.why = "not a capital A..Z";
        }
        return place;
    }
    if (*character >= 32 && *character <= 126) {
        place.code = static_cast<unsigned>(*character);
        return place;
    }
    const auto code = CodeOfUnicode(*character);
    if (!code) {
        place.why = "no place among our codes";
        return place;
    }
    place.code = *code;
    return place;
}

std::string Describe(const BdfGlyph& glyph, const Place& place)
{
    std::string text = "'" + glyph.name + "' (line " + std::to_string(glyph.line) + ", encoding " +
                       std::to_string(glyph.encoding) +
                       (place.character.empty() ? "" : ", " + place.character) + ")";
    if (place.code) {
        text += " at code " + std::to_string(*place.code);
    }
    return text;
}

// How every glyph of an import is laid on our glyphs.
struct Layout {
    bool graph = false;
    int rows = 0;        // dot rows of a glyph
    int ascent = 0;      // of them, those above the baseline
    bool invert = false; // lit and dark swapped
};

Layout LayoutOf(const BdfOptions& options)
{
    // The base's bytes become the starting point of the result, so both must have the same glyph
    // layout.
    if (options.base && options.base->kind != options.kind) {
        throw Error("the base font is a " + std::string(KindName(options.base->kind)) + " font, not a " +
                    std::string(KindName(options.kind)) + " font");
    }
    Layout layout;
    layout.graph = options.kind == FontKind::Graph;
    layout.rows = layout.graph ? GraphRows : CellRows;
    layout.ascent = options.ascent.value_or(layout.graph ? 5 : 7);
    if (layout.ascent < 1 || layout.ascent > layout.rows) {
        throw Error("--ascent must be 1.." + std::to_string(layout.rows) + " for a " +
                    std::string(KindName(options.kind)) + " font");
    }
    // Dark letters in a lit cell are the matrix font's convention.
    layout.invert = options.invert != (options.kind == FontKind::Matrix);
    return layout;
}

// Draws the glyph into its 8 bytes out, replacing what they held: a graph glyph's width from the BDF's
// advance. Returns what did not fit ("" when all did) and adds the dots cut to dotsCut.
std::string DrawGlyph(const BdfGlyph& glyph, const Layout& layout, std::uint8_t* out, std::size_t& dotsCut)
{
    const bool graph = layout.graph;
    int width = CellColumns;
    std::string reasons;
    if (graph) {
        // Without a usable advance the box decides, with one blank column after it: offset 0 and
        // width 4 give 5.
        const int advance = glyph.advance >= 0 ? glyph.advance : glyph.xOffset + glyph.width + 1;
        // An offset far to the left can make the advance negative; the width is then 0.
        width = advance > GraphMaxColumns ? GraphMaxColumns : (advance < 0 ? 0 : advance);
        if (advance > GraphMaxColumns) {
            reasons = "advance " + std::to_string(advance) + " cut to 8";
        }
        // The bytes may hold a glyph of the base font, and dots are only OR-ed in below, so they
        // are cleared first.
        std::fill(out, out + GraphRows, std::uint8_t{0});
        out[GraphUnusedByte] = 0;
        out[GraphWidthByte] = static_cast<std::uint8_t>(width);
    } else {
        std::fill(out, out + CellRows, std::uint8_t{0});
    }
    std::size_t lost = 0;
    for (int j = 0; j < glyph.height; ++j) {
        // yOffset counts up from the baseline to the lowest row of the box, while j counts down
        // from its top. With ascent 7, height 8 and yOffset -1, j = 0 lands on row 0 and j = 7 on
        // row 7, just below the baseline.
        const int row = layout.ascent - 1 - (glyph.yOffset + glyph.height - 1 - j);
        for (int i = 0; i < glyph.width; ++i) {
            if (!BitmapDot(glyph, j, i)) {
                continue;
            }
            const int column = glyph.xOffset + i;
            // Only lit dots get here, so blank margins outside the cell are not counted as lost.
            if (row < 0 || row >= layout.rows || column < 0 || column >= width) {
                ++lost;
                continue;
            }
            // Column 0 is bit 7 in a graph glyph but bit 6 in a cell.
            const int bit = graph ? 7 - column : 6 - column;
            out[row] = static_cast<std::uint8_t>(out[row] | (1U << bit));
        }
    }
    // Swapping comes after drawing, over the whole shown area, so cells around the letter light up
    // as well. The lost dots are already counted.
    if (layout.invert) {
        const std::uint8_t shown = graph ? static_cast<std::uint8_t>(~GraphHiddenMask(width))
                                         : static_cast<std::uint8_t>(~CellHiddenBits);
        // A graph glyph of width 0 has no column to swap.
        for (int r = 0; r < (graph && width == 0 ? 0 : layout.rows); ++r) {
            out[r] = static_cast<std::uint8_t>(out[r] ^ shown);
        }
    }
    if (lost > 0) {
        reasons += std::string(reasons.empty() ? "" : ", ") + Count(lost, "dot") + " outside the " +
                   (graph ? std::to_string(width) + " x 6 glyph" : "6 x 8 cell") + " cut";
        dotsCut += lost;
    }
    return reasons;
}

} // namespace

BdfImport ImportBdf(std::string_view text, std::string_view fileName, const BdfOptions& options)
{
    const Layout layout = LayoutOf(options);
    const BdfFile file = ReadBdf(text, fileName, options.directCodes);
    BdfImport result{
        options.base ? *options.base : BlankFont(options.kind), file.charsetName, {}, 0, {}, 0, {}, {}};
    // Direct codes need no character set, so its absence is not worth a note then.
    if (file.charsetName.empty() && !options.directCodes) {
        result.notes.push_back(std::string(fileName) +
                               " declares no character set (no CHARSET_REGISTRY, no XLFD FONT name): its "
                               "encodings are taken as Unicode");
    }
    std::map<unsigned, std::string> placed; // code: the glyph that took it
    for (const BdfGlyph& glyph : file.glyphs) {
        const Place place = PlaceOf(glyph, file, options);
        if (!place.code) {
            result.skipped.push_back(Describe(glyph, place) + ": " + place.why);
            continue;
        }
        // The first glyph in the file keeps a code; emplace leaves the entry alone for a later
        // one, which is reported as skipped.
        const auto [taken, inserted] = placed.emplace(*place.code, glyph.name);
        if (!inserted) {
            result.skipped.push_back(Describe(glyph, place) + ": code " + std::to_string(*place.code) +
                                     " is taken already by '" + taken->second + "'");
            continue;
        }
        ++result.taken;
        std::uint8_t* out = result.font.bytes.data() + *place.code * GlyphBytes;
        if (const std::string reasons = DrawGlyph(glyph, layout, out, result.dotsCut); !reasons.empty()) {
            result.cut.push_back(Describe(glyph, place) + ": " + reasons);
        }
    }
    // A code filled from the base font counts as missing too, since only glyphs of the BDF font
    // are in placed.
    for (unsigned code = 0; code < GlyphCount(options.kind); ++code) {
        if (!placed.contains(code)) {
            result.missing.push_back(code);
        }
    }
    return result;
}

std::string ImportSummary(const BdfImport& import, bool hasBase)
{
    std::string text = Count(import.taken, "glyph") + " taken, " + Count(import.missing.size(), "code") +
                       (hasBase ? " filled from the base font" : " left blank") + ", " +
                       Count(import.cut.size(), "glyph") + " cut";
    // A glyph can be listed as cut for its width alone, with no dot lost.
    if (import.dotsCut > 0) {
        text += " (" + Count(import.dotsCut, "dot") + ")";
    }
    text += ", " + std::to_string(import.skipped.size()) + " left out";
    return text;
}

} // namespace calcscreen::fontc
