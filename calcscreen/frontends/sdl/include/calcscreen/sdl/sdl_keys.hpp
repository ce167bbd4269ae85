// SDL keyboard events to console keys.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

namespace calcscreen {

// Keys without text: Enter, Esc, Backspace, Tab, Ctrl+letter, and 0 + scan code for cursor and function
// keys. Keys that produce text are left to AppendTextKeys.
void AppendKeyDownKeys(const SDL_Keysym& key, std::deque<std::uint8_t>& keys);

// The keys that save a screenshot instead of reaching the program: PrintScreen, and Ctrl+F5 for desktops
// that take PrintScreen for themselves.
bool IsScreenshotKey(const SDL_Keysym& key);

// Typed text (UTF-8): ASCII and Latin-1 characters give their code; others are dropped.
void AppendTextKeys(const char* utf8, std::deque<std::uint8_t>& keys);

} // namespace calcscreen
