// The three binary font formats the library loads, as fontc sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace calcscreen::fontc {

enum class FontKind { Text, Graph, Matrix };

inline constexpr std::size_t TextFontBytes = 2048;
inline constexpr std::size_t GraphFontBytes = 2048;
inline constexpr std::size_t MatrixFontBytes = 208;
inline constexpr std::size_t GlyphBytes = 8;
// The largest compiled font: its bytes and one more tell a compiled font's size.
inline constexpr std::size_t MaxFontBytes = 2048;
static_assert(MaxFontBytes >= TextFontBytes && MaxFontBytes >= GraphFontBytes &&
              MaxFontBytes >= MatrixFontBytes);

// Text and matrix glyphs: 8 rows of 6 dots, column 0 in bit 6 down to column 5 in bit 1.
inline constexpr int CellColumns = 6;
inline constexpr int CellRows = 8;
inline constexpr std::uint8_t CellHiddenBits = 0x81; // bits 7 and 0 are never shown
// Graph-text glyphs: 6 rows, column k in bit 7 - k, byte 6 unused, byte 7 the width.
inline constexpr int GraphRows = 6;
inline constexpr int GraphMaxColumns = 8;
inline constexpr std::size_t GraphUnusedByte = 6;
inline constexpr std::size_t GraphWidthByte = 7;

struct Font {
    FontKind kind = FontKind::Text;
    std::vector<std::uint8_t> bytes; // exactly FontBytes(kind) bytes
};

std::size_t FontBytes(FontKind kind);
std::size_t GlyphCount(FontKind kind);    // 256, 256 or 26
std::string_view KindName(FontKind kind); // "text", "graph", "matrix"
std::optional<FontKind> KindFromName(std::string_view name);
Font BlankFont(FontKind kind);

// Dots of graph-text rows that lie beyond a glyph of this width: they are kept but never shown.
std::uint8_t GraphHiddenMask(int width);

// Any failure that ends a fontc command; the message is complete and printed as it stands.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace calcscreen::fontc
