// Standard input as the keyboard of a headless run, one implementation per operating system
// (headless_input_posix.cpp, headless_input_windows.cpp).
#pragma once

#include <calcscreen/console.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace calcscreen {

// Puts a terminal on standard input into raw, no-echo mode, given back at exit and on signals; empty.
std::string StartHeadlessInput(const ConsoleOptions& options);

// Waits (blocking, no busy loop) for more input and appends its keys; false at the end of input.
bool ReadHeadlessKeys(std::deque<std::uint8_t>& keys);

// Gives the terminal its settings back; safe to call more than once.
void RestoreTerminal();
// The same from a signal handler that ends the program: only async-signal-safe calls.
void RestoreTerminalFromSignal() noexcept;

} // namespace calcscreen
