// Counted words for messages, and a line split into its words.
#include "words.hpp"

namespace calcscreen::fontc {

std::string Count(std::size_t n, const std::string& word)
{
    // Only 1 takes the singular, so 0 gives "0 dots"; the plural just appends an "s", so irregular
    // words don't fit.
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The returned views point into the caller's text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line, std::string_view blanks)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(blanks, at);
        // Only blanks are left, so trailing ones add no empty word.
        if (start == std::string_view::npos) {
            break;
        }
        auto stop = line.find_first_of(blanks, start);
        if (stop == std::string_view::npos) {
            stop = line.size();
        }
        words.push_back(line.substr(start, stop - start));
        at = stop;
    }
    return words;
}

} // namespace calcscreen::fontc
