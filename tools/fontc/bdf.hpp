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
    // Take BDF encodings 0..255 as our codes unchanged instead of mapping Unicode onto our symbols.
    bool directCodes = false;
    // Glyphs for the codes the BDF font does not provide; blank when absent.
    std::optional<Font> base;
};

struct BdfImport {
    Font font;
    std::vector<std::string> cut;     // glyphs that did not fit and lost dots, one line each
    std::vector<std::string> skipped; // BDF glyphs with no place among our codes
    std::vector<unsigned> missing;    // our codes the BDF font gave no glyph for
};

// Throws Error "FILE:LINE: what is wrong" for input that is no BDF font.
BdfImport ImportBdf(std::string_view text, std::string_view fileName, const BdfOptions& options);

} // namespace calcscreen::fontc
