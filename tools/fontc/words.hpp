// The small pieces of text fontc's readers and messages share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calcscreen::fontc {

// "1 dot", "2 dots".
std::string Count(std::size_t n, const std::string& word);

// The words of a line, split at any of the blanks.
std::vector<std::string_view> Words(std::string_view line, std::string_view blanks = " \t");

} // namespace calcscreen::fontc
