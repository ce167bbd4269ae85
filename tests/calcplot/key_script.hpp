// Key scripts as the console gives them: a character's code, or 0 then a scan code for a key without one.
#pragma once

#include <string>

namespace calcplot::test {

inline const std::string Right("\0M", 2), Left("\0K", 2), Up("\0H", 2), Down("\0P", 2);
inline const std::string Home("\0G", 2), End("\0O", 2), Delete("\0S", 2);

inline std::string Times(const std::string& keys, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += keys;
    }
    return out;
}

} // namespace calcplot::test
