// ReadLine's editing, the same in every front end: the keys up to Enter (13) make the line, Backspace (8)
// takes back its last character, and a key without a character (0, then its scan code) adds nothing.
#pragma once

#include <calcscreen/keys.hpp>

#include <cstdint>
#include <string>

namespace calcscreen {

template <typename NextKey> std::string GatherLine(NextKey nextKey)
{
    std::string line;
    for (;;) {
        const std::uint8_t key = nextKey();
        if (key == keys::Enter) {
            return line;
        }
        if (key == keys::ScanPrefix) {
            nextKey(); // the scan code
        } else if (key == keys::Backspace) {
            if (!line.empty()) {
                line.pop_back();
            }
        } else {
            line.push_back(static_cast<char>(key));
        }
    }
}

} // namespace calcscreen
