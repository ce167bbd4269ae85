// Sources are text that starts with a "font" line; compiled fonts are raw glyph bytes.
#include "font_input.hpp"
#include "source.hpp"

#include <algorithm>
#include <iostream>

namespace calcscreen::fontc {

namespace {

// The cast to unsigned char matters where char is signed: bytes from 0x80 up would be negative
// there and pass as below 0x20. With it, UTF-8 text holds no control bytes, while NUL and DEL
// count as such.
bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

} // namespace

// The first meaningful line is judged before control bytes are looked for, so a "font" line wins
// even when binary bytes follow. After that, a single control byte rules a source out, and other
// text needs at least one newline in the whole file. Each empty result is returned only when whole
// is false; IsSourceText relies on that when it dereferences the verdict.
std::optional<bool> SourceTextVerdict(std::string_view bytes, bool whole)
{
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    } else if (!whole && !bytes.empty() && ByteOrderMark.starts_with(bytes)) {
        return std::nullopt;
    }
    // The first line that is neither blank nor a comment: "font ..." makes a source whatever follows.
    bool firstFound = false;
    std::size_t pos = 0;
    while (pos < bytes.size() && !firstFound) {
        const auto newline = bytes.find('\n', pos);
        const bool complete = newline != std::string_view::npos || whole;
        const auto end = newline == std::string_view::npos ? bytes.size() : newline;
        std::string_view line = bytes.substr(pos, end - pos);
        const auto comment = line.find(';');
        const bool known = complete || comment != std::string_view::npos; // all of it before any comment
        line = line.substr(0, comment);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            if (!complete) {
                return std::nullopt; // the next bytes may start the first line
            }
            pos = end + 1;
            continue;
        }
        line.remove_prefix(first);
        // An unfinished "fon" may still become "font", and an unfinished "font" may become
        // "fonts", so neither can be judged yet. A comment sign after the word ends it, which
        // makes it known.
        if (!known && line.size() <= 4 && std::string_view("font").starts_with(line)) {
            return std::nullopt;
        }
        if (line.starts_with("font") &&
            (line.size() == 4 || line[4] == ' ' || line[4] == '\t' || line[4] == '\r')) {
            return true;
        }
        firstFound = true;
    }
    if (!firstFound && !whole) {
        return std::nullopt;
    }
    // Otherwise text of whole lines is a source too.
    if (std::any_of(bytes.begin(), bytes.end(), IsControl)) {
        return false;
    }
    if (!whole) {
        return std::nullopt;
    }
    return bytes.find('\n') != std::string_view::npos;
}

bool IsSourceText(std::string_view bytes) { return *SourceTextVerdict(bytes, true); }

// When size is empty, bytes must not be: the message is built from bytes.size() - 1, so 2049 bytes
// read give "more than 2048 bytes".
Font FontFromBinary(std::string_view bytes, std::optional<std::uintmax_t> size, const std::string& name,
                    std::optional<FontKind> kind)
{
    const std::string sizeText =
        size ? std::to_string(*size) + " bytes" : "more than " + std::to_string(bytes.size() - 1) + " bytes";
    if (!kind) {
        // An empty size compares unequal to any number, so a font of unknown size also needs a
        // kind.
        if (size != MatrixFontBytes) {
            throw Error(name + " is a compiled font of " + sizeText +
                        "; say which font it is with --kind text or --kind graph");
        }
        kind = FontKind::Matrix;
    }
    const std::size_t fontSize = FontBytes(*kind);
    if (bytes.size() < fontSize) {
        throw Error(name + " is " + sizeText + ", too short for a " + std::string(KindName(*kind)) +
                    " font of " + std::to_string(fontSize) + " bytes");
    }
    if (size != fontSize) {
        std::cerr << "fontc: note: " << name << " is " << sizeText << "; fontc reads only its first "
                  << fontSize << ", as the library does\n";
    }
    return Font{*kind, std::vector<std::uint8_t>(bytes.begin(),
                                                 bytes.begin() + static_cast<std::ptrdiff_t>(fontSize))};
}

} // namespace calcscreen::fontc
