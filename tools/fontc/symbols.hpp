// What each character code of the text and graph-text fonts shows, and the Unicode character it stands
// for (used to place the glyphs of an imported BDF font).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calcscreen::fontc {

struct Symbol {
    char32_t unicode;      // 0 where no single Unicode character stands for it
    std::string_view text; // the symbol as UTF-8
    std::string_view name;
};

const Symbol& SymbolOf(std::uint8_t code);
// The code whose symbol is this Unicode character, if any.
std::optional<std::uint8_t> CodeOfUnicode(char32_t unicode);
// A short label for comments in sources: "'A'", "alpha", "space".
std::string SymbolLabel(std::uint8_t code);

} // namespace calcscreen::fontc
