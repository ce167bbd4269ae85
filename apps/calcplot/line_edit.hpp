// A line being typed: its text and the cursor in it, and the keys that edit it.
#pragma once

#include "key.hpp"

#include <cstddef>
#include <string>

namespace calcplot {

struct LineEdit {
    std::string text;
    std::size_t cursor = 0; // 0..text.size(): the character the cursor stands on, or the end
};

// A line with the text, the cursor at its end.
LineEdit EditOf(std::string text);

// Left, Right, Home and End move the cursor; Backspace removes the character before it and Delete the one
// under it; a printable character is inserted before it, while the line holds fewer than maxLength. False
// for any other key, which the caller handles (Enter, Esc). `full` is set when a character did not fit.
bool EditKey(LineEdit& line, Key key, std::size_t maxLength, bool& full);

// What of `prompt` and the line shows in `width` characters, the cursor always among them: the text from
// `first`, the cursor at `cursor` in it (one past the line's last character when it stands at the end).
struct ShownLine {
    std::string text;
    std::size_t cursor = 0;
};
ShownLine ShowLine(const std::string& prompt, const LineEdit& line, std::size_t width);

} // namespace calcplot
