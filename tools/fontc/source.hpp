// The readable font source: parsing it into a binary font and writing a binary font back as a source.
#pragma once

#include "font.hpp"

#include <string>
#include <string_view>

namespace calcscreen::fontc {

// A UTF-8 byte-order mark, which a source may start with: it is skipped.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Parses a whole source; fileName is used in messages only. Throws Error listing every problem found, each
// as "FILE:LINE: what is wrong".
Font ParseSource(std::string_view text, std::string_view fileName);

// Writes a source that parses back into exactly these bytes; header is put as comment lines at the top.
std::string WriteSource(const Font& font, std::string_view header = {});

} // namespace calcscreen::fontc
