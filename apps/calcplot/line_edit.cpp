// Line editing, the same wherever a line is typed: functions, the window's values, a calculation's numbers.
#include "line_edit.hpp"

#include <calcscreen/keys.hpp>

#include <algorithm>

namespace calcplot {

namespace keys = calcscreen::keys;

LineEdit EditOf(std::string text)
{
    LineEdit line{std::move(text), 0};
    line.cursor = line.text.size();
    return line;
}

bool EditKey(LineEdit& line, Key key, std::size_t maxLength, bool& full)
{
    full = false;
    line.cursor = std::min(line.cursor, line.text.size());
    if (key.scan) {
        switch (key.code) {
        case keys::Left:
            line.cursor -= line.cursor > 0 ? 1 : 0;
            return true;
        case keys::Right:
            line.cursor += line.cursor < line.text.size() ? 1 : 0;
            return true;
        case keys::Home:
            line.cursor = 0;
            return true;
        case keys::End:
            line.cursor = line.text.size();
            return true;
        case keys::Delete:
            if (line.cursor < line.text.size()) {
                line.text.erase(line.cursor, 1);
            }
            return true;
        default:
            return false;
        }
    }
    if (key.code == keys::Backspace) {
        if (line.cursor > 0) {
            line.text.erase(--line.cursor, 1);
        }
        return true;
    }
    if (key.code >= 32 && key.code < 127) {
        if (line.text.size() >= maxLength) {
            full = true;
        } else {
            line.text.insert(line.cursor++, 1, static_cast<char>(key.code));
        }
        return true;
    }
    return false;
}

ShownLine ShowLine(const std::string& prompt, const LineEdit& line, std::size_t width)
{
    // A cell after the text for the cursor at the end.
    const std::string all = prompt + line.text + " ";
    const std::size_t cursor = prompt.size() + std::min(line.cursor, line.text.size());
    if (all.size() <= width) {
        return {all, cursor};
    }
    // The cursor about the middle, the line's end at the right edge as far as it can be.
    const std::size_t first = std::min(cursor > width / 2 ? cursor - width / 2 : 0, all.size() - width);
    return {all.substr(first, width), cursor - first};
}

} // namespace calcplot
