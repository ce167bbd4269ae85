// The keyboard console: keys and lines from the window, or from standard input when running headless.
// OpenConsole (<calcscreen/window.hpp>) must have run first.
#pragma once

#include <cstdint>
#include <string>

namespace calcscreen {

// Waits for one key and returns it, without echo. Keys with a character give its code (Enter 13, Esc 27,
// Backspace 8, Tab 9, Ctrl+A..Z 1..26); keys without one give 0 on this read and the PC scan code on the
// next (F1..F10 59..68, F11 133, F12 134, Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80,
// PgDn 81, Ins 82, Del 83). When input has ended the program ends here with exit code 0.
std::uint8_t ReadKey();

// Collects keys up to Enter, Backspace taking back the last character; keys without a character are
// ignored. Returns the line without its Enter, not echoed. Ends the program like ReadKey at end of input.
std::string ReadLine();

} // namespace calcscreen
