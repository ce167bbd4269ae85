// Reading a BDF file into its glyphs, with every malformed line reported by file and line.
#pragma once

#include "bdf_charset.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calcscreen::fontc {

struct BdfGlyph {
    std::string name;
    long encoding = -1; // -1: unencoded
    int advance = -1;   // DWIDTH x, -1 when not given
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    std::vector<std::string_view> rows; // hex, top row first, at least (width + 7) / 8 * 2 digits each
    int line = 0;                       // of its STARTCHAR
};

struct BdfFile {
    std::optional<Charset> charset; // none: declared but unknown, accepted only when mapped directly
    std::string charsetName;        // as declared, "ISO8859-7"; empty when the font declares none
    int charsetLine = 0;            // where it is declared
    std::vector<BdfGlyph> glyphs;   // views into the text given to ReadBdf
};

// Throws Error "FILE:LINE: what is wrong". An unknown character set is an error unless allowUnknownCharset.
BdfFile ReadBdf(std::string_view text, std::string_view fileName, bool allowUnknownCharset);

} // namespace calcscreen::fontc
