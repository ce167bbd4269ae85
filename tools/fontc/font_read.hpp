// Reading a font file as far as it takes to tell what it holds: a source, a compiled font or a BDF font.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace calcscreen::fontc {

enum class InputKind { Empty, Source, Bdf, Compiled };

struct FontInput {
    InputKind kind = InputKind::Empty;
    // All of a source; a compiled font's first bytes, at least as many as the largest font and one more
    // unless the file is shorter; of a BDF font, enough to tell it.
    std::string bytes;
    std::optional<std::uintmax_t> size; // the whole file's bytes, when known
};

// Reads a font file, or standard input for "-", as far as it takes to tell and use it: a compiled font only
// as far as the largest font and one byte more, a source up to MaxTextBytes.
FontInput ReadFontInput(const std::string& name);

} // namespace calcscreen::fontc
