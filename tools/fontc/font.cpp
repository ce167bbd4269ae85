// Sizes and names of the font kinds.
#include "font.hpp"

namespace calcscreen::fontc {

// Keeps the size and name of each font kind. GlyphCount() and BlankFont() derive from FontBytes(),
// and KindFromName() searches the names of KindName(), so a new kind needs an entry in both
// switches and in that loop.
std::size_t FontBytes(FontKind kind)
{
    switch (kind) {
    case FontKind::Text:
        return TextFontBytes;
    case FontKind::Graph:
        return GraphFontBytes;
    case FontKind::Matrix:
        return MatrixFontBytes;
    }
    return 0;
}

std::size_t GlyphCount(FontKind kind) { return FontBytes(kind) / GlyphBytes; }

std::string_view KindName(FontKind kind)
{
    switch (kind) {
    case FontKind::Text:
        return "text";
    case FontKind::Graph:
        return "graph";
    case FontKind::Matrix:
        return "matrix";
    }
    return "";
}

std::optional<FontKind> KindFromName(std::string_view name)
{
    for (FontKind kind : {FontKind::Text, FontKind::Graph, FontKind::Matrix}) {
        if (KindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

Font BlankFont(FontKind kind) { return Font{kind, std::vector<std::uint8_t>(FontBytes(kind), 0)}; }

std::uint8_t GraphHiddenMask(int width)
{
    if (width >= GraphMaxColumns) {
        return 0;
    }
    // Sets the low bits beyond the visible columns: a width of 5 gives 0xFF >> 5 = 0x07. The width
    // must not be negative, as such a shift is undefined.
    return static_cast<std::uint8_t>(0xFFU >> width);
}

} // namespace calcscreen::fontc
