// The text screen's size: seven lines of at most 21 characters.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace calcplot {

inline constexpr std::size_t TextColumns = 21;
inline constexpr std::size_t TextLineCount = 7;
using TextLines = std::array<std::string, TextLineCount>;

} // namespace calcplot
