// Standard input as the keyboard of a headless run: raw terminal mode with signal-safe restore, bytes decoded
// into keys.
#include "standard_input.hpp"

#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/files/files.hpp>
#include <calcscreen/headless/terminal_keys.hpp>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace calcscreen {

namespace {

// A pause this long after Esc means the Esc key itself, not the start of a sequence.
constexpr int EscapePauseMilliseconds = 50;

bool IsTerminal = false;
bool RawModeOn = false;
termios SavedTerminal{};
TerminalKeyDecoder Decoder;

// Keys one by one, unechoed, Enter as CR; Ctrl+C and Ctrl+Z keep their signals.
termios RawSettings()
{
    termios raw = SavedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void EnterRawMode()
{
    const termios raw = RawSettings();
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0) {
        RawModeOn = true;
    }
}

void OnStop(int /*signal*/)
{
    if (RawModeOn) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedTerminal);
    }
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
}

void OnContinue(int /*signal*/)
{
    // Back from Ctrl+Z: raw mode again, ready for the next stop.
    std::signal(SIGTSTP, OnStop);
    if (RawModeOn) {
        const termios raw = RawSettings();
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    }
}

// Waits up to milliseconds (-1: as long as it takes) for input; true when some is there.
bool InputWithin(int milliseconds)
{
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&fd, 1, milliseconds);
        if (ready >= 0) {
            return ready > 0;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

} // namespace

void RestoreTerminal()
{
    if (RawModeOn) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedTerminal);
        RawModeOn = false;
    }
}

void RestoreTerminalFromSignal() noexcept
{
    if (RawModeOn) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedTerminal);
    }
}

std::string StartHeadlessInput(const ConsoleOptions& /*options*/)
{
    IsTerminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &SavedTerminal) == 0;
    if (!IsTerminal) {
        return {};
    }
    // The signals that end the program give the terminal back in the console's handler
    // (RestoreTerminalFromSignal); a stop gives it back until the program continues.
    std::signal(SIGTSTP, OnStop);
    std::signal(SIGCONT, OnContinue);
    EnterRawMode();
    std::atexit(RestoreTerminal);
    return {};
}

bool ReadHeadlessKeys(std::deque<std::uint8_t>& keys)
{
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        if (IsTerminal && TerminalKeysPending(Decoder) && !InputWithin(EscapePauseMilliseconds)) {
            AppendFlushedKeys(Decoder, keys);
            return true;
        }
        // A standard input closed when the program started is no keyboard (it reads /dev/null now).
        const ssize_t got = StandardInputWasClosed() ? (errno = EBADF, -1)
                                                     : ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            InputWithin(-1); // a non-blocking standard input: wait for it, do not spin
            continue;
        }
        if (got < 0) {
            std::fprintf(stderr, "%s: cannot read standard input: %s\n", RunOptions().programName.c_str(),
                         std::strerror(errno));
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
