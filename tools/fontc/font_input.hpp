// Reading a font that may be a source or a compiled font file, told apart by its contents.
#pragma once

#include "font.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace calcscreen::fontc {

// True for text whose first line that is neither blank nor a comment starts with the word "font", and for
// any other text of whole lines (no control bytes but tab, CR and LF): such a file is read as a source,
// whose parser then names what is wrong with it.
bool IsSourceText(std::string_view bytes);

// A compiled font file's bytes as a font. Without a kind only a 208-byte file is taken, as a matrix font;
// other sizes get an error that says to give --kind. Longer files than the kind's size are taken with a
// note on standard error.
Font FontFromBinary(std::string_view bytes, const std::string& name, std::optional<FontKind> kind);

} // namespace calcscreen::fontc
