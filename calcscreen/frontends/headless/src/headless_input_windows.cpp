// Standard input as the keyboard on Windows: a console switched to unechoed key-by-key input with terminal
// sequences for the keys without a character, restored at exit and on Ctrl+C (through the run's control
// handler); a pipe or file read as bytes.
#include "standard_input.hpp"

#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/headless/terminal_keys.hpp>

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace calcscreen {

namespace {

// A pause this long after Esc means the Esc key itself, not the start of a sequence.
constexpr DWORD EscapePauseMilliseconds = 50;

HANDLE Input = INVALID_HANDLE_VALUE;
bool IsTerminal = false;
bool RawModeOn = false;
DWORD SavedMode = 0;
TerminalKeyDecoder Decoder;

} // namespace

void RestoreTerminal()
{
    if (RawModeOn) {
        ::SetConsoleMode(Input, SavedMode);
        RawModeOn = false;
    }
}

void RestoreTerminalFromSignal() noexcept
{
    if (RawModeOn) {
        ::SetConsoleMode(Input, SavedMode);
    }
}

std::string StartHeadlessInput(const ConsoleOptions& /*options*/)
{
    Input = ::GetStdHandle(STD_INPUT_HANDLE);
    IsTerminal = Input != INVALID_HANDLE_VALUE && Input != nullptr && ::GetConsoleMode(Input, &SavedMode);
    if (!IsTerminal) {
        ::_setmode(0, _O_BINARY); // bytes as they are, a line feed not merged with a carriage return
        return {};
    }
    // Keys one by one, unechoed, arrows and function keys as terminal sequences; Ctrl+C keeps its signal.
    const DWORD raw = (SavedMode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                      ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_PROCESSED_INPUT;
    if (::SetConsoleMode(Input, raw)) {
        RawModeOn = true;
        std::atexit(RestoreTerminal);
    }
    return {};
}

bool ReadHeadlessKeys(std::deque<std::uint8_t>& keys)
{
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        if (IsTerminal && TerminalKeysPending(Decoder) &&
            ::WaitForSingleObject(Input, EscapePauseMilliseconds) != WAIT_OBJECT_0) {
            AppendFlushedKeys(Decoder, keys);
            return true;
        }
        const int got = ::_read(0, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            std::fprintf(stderr, "%s: cannot read standard input\n", RunOptions().programName.c_str());
            EndRun(1);
        }
        if (got == 0) {
            return AppendFlushedKeys(Decoder, keys);
        }
        AppendInputKeys(Decoder, IsTerminal, buffer.data(), static_cast<std::size_t>(got), keys);
        if (!keys.empty()) {
            return true;
        }
    }
}

} // namespace calcscreen
