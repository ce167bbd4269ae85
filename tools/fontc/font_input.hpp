// Reading a font that may be a source or a compiled font file, told apart by its contents.
#pragma once

#include "font.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calcscreen::fontc {

// True for text whose first line that is neither blank nor a comment starts with the word "font", and for
// any other text of whole lines (no control bytes but tab, CR and LF): such a file is read as a source,
// whose parser then names what is wrong with it. A UTF-8 byte-order mark at the start is skipped.
bool IsSourceText(std::string_view bytes);

// The same for the first bytes of a file (all of it when whole): nothing when only more bytes would tell.
// A verdict given is the one that IsSourceText gives the whole file.
std::optional<bool> SourceTextVerdict(std::string_view bytes, bool whole);

// A compiled font file's bytes as a font: bytes are its first bytes, size its whole size when known (else
// it holds at least these bytes). Without a kind only a 208-byte file is taken, as a matrix font; other sizes
// get an error that says to give --kind. Longer files than the kind's size are taken with a note on
// standard error.
Font FontFromBinary(std::string_view bytes, std::optional<std::uintmax_t> size, const std::string& name,
                    std::optional<FontKind> kind);

} // namespace calcscreen::fontc
