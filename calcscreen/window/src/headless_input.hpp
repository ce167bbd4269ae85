// Keys from standard input for headless runs: one key per byte, a terminal in raw mode with its escape
// sequences decoded.
#pragma once

#include <cstdint>
#include <deque>

namespace calcscreen {

// Puts a terminal on standard input into raw, no-echo mode, given back at exit and on signals.
void StartHeadlessInput();

// Waits (blocking, no busy loop) for more input and appends its keys; false at the end of input.
bool ReadHeadlessKeys(std::deque<std::uint8_t>& keys);

// Gives the terminal its settings back; safe to call more than once.
void RestoreTerminal();

} // namespace calcscreen
