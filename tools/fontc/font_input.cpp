// Sources are text that starts with a "font" line; compiled fonts are raw glyph bytes.
#include "font_input.hpp"

#include <iostream>

namespace calcscreen::fontc {

bool IsSourceText(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto end = bytes.find('\n', pos);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(pos, end - pos);
        line = line.substr(0, line.find(';'));
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            line.remove_prefix(first);
            if (line.starts_with("font") &&
                (line.size() == 4 || line[4] == ' ' || line[4] == '\t' || line[4] == '\r')) {
                return true;
            }
            break;
        }
        pos = end + 1;
    }
    if (bytes.find('\n') == std::string_view::npos) {
        return false;
    }
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

Font FontFromBinary(std::string_view bytes, const std::string& name, std::optional<FontKind> kind)
{
    if (!kind) {
        if (bytes.size() != MatrixFontBytes) {
            throw Error(name + " is a compiled font of " + std::to_string(bytes.size()) +
                        " bytes; say which font it is with --kind text or --kind graph");
        }
        kind = FontKind::Matrix;
    }
    const std::size_t size = FontBytes(*kind);
    if (bytes.size() < size) {
        throw Error(name + " is " + std::to_string(bytes.size()) + " bytes, too short for a " +
                    std::string(KindName(*kind)) + " font of " + std::to_string(size) + " bytes");
    }
    if (bytes.size() > size) {
        std::cerr << "fontc: note: " << name << " is " << bytes.size()
                  << " bytes; fontc reads only its first " << size << ", as the library does\n";
    }
    return Font{*kind,
                std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))};
}

} // namespace calcscreen::fontc
