// The codes ReadKey gives. A key with a character gives its code; a key without one gives 0 on one read and
// its PC scan code on the next.
#pragma once

#include <cstdint>

namespace calcscreen::keys {

// Keys with a character code of their own (Ctrl+A..Z give 1..26).
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Esc = 27;

// The first read of a key without a character: its scan code follows.
inline constexpr std::uint8_t ScanPrefix = 0;

// Scan codes: the second read of a key without a character.
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                              F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                              PageDown = 81, Insert = 82, Delete = 83;

// The scan code of function key n (1..12).
constexpr std::uint8_t FunctionKey(int n)
{
    return n <= 10 ? static_cast<std::uint8_t>(F1 + n - 1) : static_cast<std::uint8_t>(F11 + n - 11);
}

} // namespace calcscreen::keys
