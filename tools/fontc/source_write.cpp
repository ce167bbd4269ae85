// Writing a binary font as a source. Bits that are never shown get annotations, so nothing is lost.
#include "source.hpp"
#include "symbols.hpp"

#include <cstdio>

namespace calcscreen::fontc {

namespace {

// Turns a binary font into editable text. WriteSource copies the header as lines starting with a
// semicolon, names the font kind, then visits the codes in ascending order, sending Graph fonts to
// WriteGraphGlyph and the other kinds to WriteCellGlyph. Both append to the same string: a title
// line with the annotations, then one line of '#' and '.' per row. Hex spells the annotation bytes
// as two digits each.
std::string Hex(const std::uint8_t* bytes, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        out += digits;
    }
    return out;
}

void WriteCellGlyph(std::string& out, const Font& font, std::size_t code)
{
    // Nothing checks the size here: font.bytes must hold GlyphBytes bytes for every code below
    // GlyphCount.
    const std::uint8_t* glyph = font.bytes.data() + code * GlyphBytes;
    if (font.kind == FontKind::Matrix) {
        // Matrix glyphs are titled by letter, so code 2 becomes C.
        out += "glyph " + std::string(1, static_cast<char>('A' + code));
    } else {
        out += "glyph " + std::to_string(code);
    }
    bool hidden = false;
    std::uint8_t hiddenBytes[CellRows];
    for (int r = 0; r < CellRows; ++r) {
        hiddenBytes[r] = static_cast<std::uint8_t>(glyph[r] & CellHiddenBits);
        hidden = hidden || hiddenBytes[r] != 0;
    }
    if (hidden) {
        // One nonzero row is enough to write all rows, so a digit pair's position tells its row.
        out += " hidden=" + Hex(hiddenBytes, CellRows);
    }
    if (font.kind == FontKind::Text) {
        out += " ; " + SymbolLabel(static_cast<std::uint8_t>(code));
    }
    out += '\n';
    for (int r = 0; r < CellRows; ++r) {
        for (int c = 0; c < CellColumns; ++c) {
            // Column 0 is bit 6; bit 7 is never drawn.
            out += ((glyph[r] >> (6 - c)) & 1U) != 0 ? '#' : '.';
        }
        out += '\n';
    }
}

void WriteGraphGlyph(std::string& out, const Font& font, std::size_t code)
{
    const std::uint8_t* glyph = font.bytes.data() + code * GlyphBytes;
    const int stored = glyph[GraphWidthByte];
    // The drawn width is clamped, and stored-width keeps the byte's real value.
    const int width = stored > GraphMaxColumns ? GraphMaxColumns : stored;
    out += "glyph " + std::to_string(code) + " width " + std::to_string(width);
    if (stored > GraphMaxColumns) {
        out += " stored-width=" + std::to_string(stored);
    }
    // The mask follows the clamped width, the same one the drawing loop uses.
    const std::uint8_t mask = GraphHiddenMask(width);
    bool hidden = false;
    std::uint8_t hiddenBytes[GraphRows];
    for (int r = 0; r < GraphRows; ++r) {
        hiddenBytes[r] = static_cast<std::uint8_t>(glyph[r] & mask);
        hidden = hidden || hiddenBytes[r] != 0;
    }
    if (hidden) {
        out += " hidden=" + Hex(hiddenBytes, GraphRows);
    }
    if (glyph[GraphUnusedByte] != 0) {
        out += " byte6=" + Hex(glyph + GraphUnusedByte, 1);
    }
    out += " ; " + SymbolLabel(static_cast<std::uint8_t>(code)) + '\n';
    for (int r = 0; r < GraphRows && width > 0; ++r) {
        for (int k = 0; k < width; ++k) {
            // Unlike cell glyphs, column 0 is bit 7 here.
            out += ((glyph[r] >> (7 - k)) & 1U) != 0 ? '#' : '.';
        }
        out += '\n';
    }
}

} // namespace

std::string WriteSource(const Font& font, std::string_view header)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < header.size()) {
        auto end = header.find('\n', pos);
        if (end == std::string_view::npos) {
            end = header.size();
        }
        out += "; " + std::string(header.substr(pos, end - pos)) + '\n';
        // Steps over the newline, so a header ending in one gets no extra empty comment line.
        pos = end + 1;
    }
    out += "font " + std::string(KindName(font.kind)) + '\n';
    for (std::size_t code = 0; code < GlyphCount(font.kind); ++code) {
        out += '\n';
        if (font.kind == FontKind::Graph) {
            WriteGraphGlyph(out, font, code);
        } else {
            WriteCellGlyph(out, font, code);
        }
    }
    return out;
}

} // namespace calcscreen::fontc
