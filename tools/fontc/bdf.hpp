// Importing a BDF bitmap font into one of our font kinds.
#pragma once

#include "font.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calcscreen::fontc {

struct BdfOptions {
    FontKind kind = FontKind::Text;
    // Dot rows above the baseline in our cell; the rest are below it. Default: 7 in a text or matrix cell
    // (row 7 for descenders), 5 in a graph-text glyph (row 5 for descenders).
    std::optional<int> ascent;
    // Take BDF encodings 0..255 as our codes unchanged instead of mapping characters onto our symbols.
    bool directCodes = false;
    // Glyphs for the codes the BDF font does not provide; blank when absent.
    std::optional<Font> base;
    // Swap lit and dark against the kind's own convention: text and graph glyphs are lit dots on dark, matrix
    // names dark letters in a lit cell.
    bool invert = false;
};

struct BdfImport {
    Font font;
    std::string charset;              // the font's character set as declared, "ISO10646-1"
    std::vector<std::string> notes;   // remarks on the whole font, such as an undeclared character set
    std::size_t taken = 0;            // BDF glyphs placed on one of our codes
    std::vector<std::string> cut;     // glyphs that lost dots (or width) because they did not fit, one each
    std::size_t dotsCut = 0;          // dots lost in all
    std::vector<std::string> skipped; // BDF glyphs left out, each with the reason
    std::vector<unsigned> missing;    // our codes the BDF font gave no glyph for
};

// Throws Error "FILE:LINE: what is wrong" for input that is no BDF font.
BdfImport ImportBdf(std::string_view text, std::string_view fileName, const BdfOptions& options);

// One line: glyphs taken, codes filled from the base (or left blank), glyphs cut and left out.
std::string ImportSummary(const BdfImport& import, bool hasBase);

} // namespace calcscreen::fontc
