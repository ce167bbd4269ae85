// screendemo --headless on a terminal: raw, unechoed keys, escape sequences as 0 and a scan code, a lone
// Esc after a pause, and the terminal's settings given back at the end and on a signal.
#include "scratch_dir.hpp"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

namespace calcscreen::test {
namespace {

using namespace std::chrono_literals;

struct TerminalRun {
    pid_t pid = -1;
    int terminal = -1; // the master side of the program's terminal
    std::filesystem::path directory;
};

TerminalRun StartOnTerminal(const std::string& name)
{
    TerminalRun run;
    run.directory = FreshDirectory(name);
    const std::filesystem::path copy = run.directory / "screendemo";
    std::filesystem::copy_file(SCREENDEMO_PATH, copy);
    for (const char* font : {"textfont.fnt", "grtext.fnt", "matrix.fnt"}) {
        std::filesystem::copy_file(std::filesystem::path(SCREENDEMO_PATH).parent_path() / font,
                                   run.directory / font);
    }
    run.pid = ::forkpty(&run.terminal, nullptr, nullptr, nullptr);
    if (run.pid == 0) {
        if (::chdir(run.directory.c_str()) == 0) {
#ifdef CALCSCREEN_CHILD_EMULATOR
            ::execl(CALCSCREEN_CHILD_EMULATOR, CALCSCREEN_CHILD_EMULATOR, copy.c_str(), "--headless",
                    "--snapshots", "snapshots", nullptr);
#else
            ::execl(copy.c_str(), copy.c_str(), "--headless", "--snapshots", "snapshots", nullptr);
#endif
        }
        ::_exit(127);
    }
    return run;
}

bool WaitFor(const std::filesystem::path& file)
{
    for (int i = 0; i < 400; ++i) {
        if (std::filesystem::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(25ms);
    }
    return false;
}

void Type(const TerminalRun& run, const std::string& bytes)
{
    ASSERT_EQ(::write(run.terminal, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// The wait status once the program has ended, or -1 after 10 s.
int WaitForEnd(const TerminalRun& run)
{
    for (int i = 0; i < 400; ++i) {
        int status = 0;
        if (::waitpid(run.pid, &status, WNOHANG) == run.pid) {
            return status;
        }
        std::this_thread::sleep_for(25ms);
    }
    ::kill(run.pid, SIGKILL);
    ::waitpid(run.pid, nullptr, 0);
    return -1;
}

bool Cooked(const TerminalRun& run)
{
    termios settings{};
    return ::tcgetattr(run.terminal, &settings) == 0 && (settings.c_lflag & ICANON) != 0 &&
           (settings.c_lflag & ECHO) != 0;
}

TEST(HeadlessTerminal, KeysAreRawAndDecodedAndTheTerminalIsGivenBack)
{
    const TerminalRun run = StartOnTerminal("terminal-keys");
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/000.png"));
    EXPECT_FALSE(Cooked(run)) << "the terminal is not in raw mode while the program waits";
    Type(run, "x");
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/001.png"));
    Type(run, "\x1b[A"); // Up: 0 and 72, two keys, so another pass
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/003.png"));
    Type(run, "\x1b"); // Esc alone: a key of its own once the pause has passed, with nothing after it
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/004.png"));
    Type(run, "\r"); // Enter as the second key ends the loop
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/005.png"));
    Type(run, "hi\x7f\r");
    const int status = WaitForEnd(run);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(run.directory / "snapshots/006.png"));
    EXPECT_TRUE(Cooked(run)) << "terminal settings not given back at the end";
    ::close(run.terminal);
}

TEST(HeadlessTerminal, SignalGivesTheTerminalBack)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const TerminalRun run = StartOnTerminal("terminal-signal-" + std::to_string(signal));
        ASSERT_TRUE(WaitFor(run.directory / "snapshots/000.png"));
        ASSERT_FALSE(Cooked(run));
        ::kill(run.pid, signal);
        const int status = WaitForEnd(run);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_TRUE(Cooked(run)) << "terminal settings not given back after signal " << signal;
        ::close(run.terminal);
    }
}

} // namespace
} // namespace calcscreen::test
