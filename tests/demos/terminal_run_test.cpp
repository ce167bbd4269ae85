// screendemo --headless on a terminal: raw, unechoed keys, escape sequences as 0 and a scan code, a lone
// Esc after a pause, and the terminal's settings given back at the end and on a signal.
#include "files.hpp"
#include "scratch_dir.hpp"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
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

struct TerminalSetUp {
    bool savedMinZero = false; // the terminal as "stty min 0 time 0" leaves it
    bool asJob = false;        // in a process group of its own, as a shell runs it, so that Ctrl+Z stops it
};

// In the child that owns the terminal: runs the program as a shell runs a job, in the terminal's foreground
// process group, and stays in the session as its parent, so that a stop signal really stops it. The job's
// process number goes into the file "job.pid".
[[noreturn]] void RunAsJob(const std::filesystem::path& program)
{
    const pid_t job = ::fork();
    if (job == 0) {
        ::setpgid(0, 0);
        std::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        std::signal(SIGTTOU, SIG_DFL);
#ifdef CALCSCREEN_CHILD_EMULATOR
        ::execl(CALCSCREEN_CHILD_EMULATOR, CALCSCREEN_CHILD_EMULATOR, program.c_str(), "--headless",
                "--snapshots", "snapshots", nullptr);
#else
        ::execl(program.c_str(), program.c_str(), "--headless", "--snapshots", "snapshots", nullptr);
#endif
        ::_exit(127);
    }
    ::setpgid(job, job);
    const std::string number = std::to_string(job);
    const int file = ::open("job.pid.part", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || ::write(file, number.data(), number.size()) != static_cast<ssize_t>(number.size()) ||
        ::close(file) != 0 || ::rename("job.pid.part", "job.pid") != 0) {
        ::_exit(126);
    }
    int status = 0;
    while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

TerminalRun StartOnTerminal(const std::string& name, TerminalSetUp setUp = {},
                            const std::filesystem::path& program = SCREENDEMO_PATH)
{
    TerminalRun run;
    run.directory = FreshDirectory(name);
    const std::filesystem::path copy = run.directory / program.filename();
    std::filesystem::copy_file(program, copy);
    for (const char* font : {"textfont.fnt", "grtext.fnt", "matrix.fnt"}) {
        std::filesystem::copy_file(std::filesystem::path(SCREENDEMO_PATH).parent_path() / font,
                                   run.directory / font);
    }
    run.pid = ::forkpty(&run.terminal, nullptr, nullptr, nullptr);
    if (run.pid == 0) {
        const rlimit noCore{0, 0}; // the crash signals below would leave core files
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (setUp.savedMinZero) {
            termios settings{};
            ::tcgetattr(STDIN_FILENO, &settings);
            settings.c_cc[VMIN] = 0;
            settings.c_cc[VTIME] = 0;
            ::tcsetattr(STDIN_FILENO, TCSANOW, &settings);
        }
        if (::chdir(run.directory.c_str()) == 0) {
            if (setUp.asJob) {
                RunAsJob(copy);
            }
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

termios Settings(const TerminalRun& run)
{
    termios settings{};
    EXPECT_EQ(::tcgetattr(run.terminal, &settings), 0);
    return settings;
}

// Raw mode as the program sets it: keys one by one, each read waiting for at least one byte.
void ExpectRaw(const TerminalRun& run, const std::string& when)
{
    const termios settings = Settings(run);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0U) << when;
    EXPECT_EQ(settings.c_cc[VMIN], 1) << when;
    EXPECT_EQ(settings.c_cc[VTIME], 0) << when;
}

// The state letter of a process in /proc (R, S, T for stopped, ...); 0 once it is gone.
char ProcessState(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const std::size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? 0 : stat[end + 2];
}

bool WaitUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 400; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(25ms);
    }
    return false;
}

// A terminal saved with MIN 0, where a read returns at once with nothing: raw mode still waits for a key,
// and so it does again after Ctrl+Z and fg, twice; while stopped the terminal has its saved settings.
TEST(HeadlessTerminal, RawModeWaitsForKeysAlsoAfterCtrlZAndFg)
{
    const TerminalRun run = StartOnTerminal("terminal-job", {.savedMinZero = true, .asJob = true});
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/000.png"));
    ASSERT_TRUE(WaitFor(run.directory / "job.pid"));
    const pid_t job = std::stoi(Contents(run.directory / "job.pid"));
    ExpectRaw(run, "at the start");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("Ctrl+Z number " + std::to_string(round));
        Type(run, "\x1a");
        ASSERT_TRUE(WaitUntil([&] { return ProcessState(job) == 'T'; })) << "not stopped";
        const termios stopped = Settings(run);
        EXPECT_NE(stopped.c_lflag & ICANON, 0U) << "the saved settings are not back while stopped";
        EXPECT_EQ(stopped.c_cc[VMIN], 0) << "the saved settings are not back while stopped";
        ::kill(job, SIGCONT); // fg
        ASSERT_TRUE(WaitUntil([&] {
            return ProcessState(job) != 'T' && (Settings(run).c_lflag & ICANON) == 0;
        })) << "raw mode is not back after fg";
        ExpectRaw(run, "after fg");
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_NE(ProcessState(job), 0) << "the run ended without a key";
    Type(run, "x");
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/001.png"));
    Type(run, "\r\r");
    ASSERT_TRUE(WaitFor(run.directory / "snapshots/003.png"));
    Type(run, "ok\r");
    const int status = WaitForEnd(run);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const termios end = Settings(run);
    EXPECT_NE(end.c_lflag & ICANON, 0U) << "terminal settings not given back at the end";
    EXPECT_EQ(end.c_cc[VMIN], 0) << "terminal settings not given back at the end";
    ::close(run.terminal);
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

// Every kind of signal that ends the program gives the terminal back first: the ones that finish a
// recording, the others whose default is to end it, and the crashes.
TEST(HeadlessTerminal, SignalGivesTheTerminalBack)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM, SIGPIPE, SIGSEGV, SIGBUS, SIGABRT}) {
        const TerminalRun run = StartOnTerminal("terminal-signal-" + std::to_string(signal));
        ASSERT_TRUE(WaitFor(run.directory / "snapshots/000.png"));
        ASSERT_FALSE(Cooked(run));
        ::kill(run.pid, signal);
        const int status = WaitForEnd(run);
#ifdef CALCSCREEN_SANITIZED_BUILD
        // The sanitizers report a crash signal themselves and exit.
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0))
            << "status " << status;
#else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "signal " << signal << ", status " << status;
#endif
        EXPECT_TRUE(Cooked(run)) << "terminal settings not given back after signal " << signal;
        ::close(run.terminal);
    }
}

// What the program says on its terminal up to the end of its first line.
std::string FirstLine(const TerminalRun& run)
{
    std::string said;
    char buffer[256];
    for (int i = 0; i < 400 && said.find('\n') == std::string::npos; ++i) {
        const ssize_t got = ::read(run.terminal, buffer, sizeof buffer);
        if (got > 0) {
            said.append(buffer, static_cast<std::size_t>(got));
        }
    }
    return said.substr(0, said.find_first_of("\r\n"));
}

// CloseConsole gives the terminal back at once, as its header says, not only at the program's exit.
TEST(HeadlessTerminal, CloseConsoleGivesTheTerminalBack)
{
    const TerminalRun run = StartOnTerminal("terminal-close", {}, CLOSE_CONSOLE_PROBE);
    ASSERT_TRUE(WaitUntil([&] { return !Cooked(run); })) << "the console never took the terminal";
    Type(run, "x");
    const std::string said = FirstLine(run);
    EXPECT_NE(said.find("given back"), std::string::npos) << said;
    WaitForEnd(run);
    ::close(run.terminal);
}

// An escape sequence whose bytes come in two reads, 10 ms apart, is one key: "a", Esc, then "[C" (Right),
// "b" and Enter. So it is when SIGCONT (the shell's fg) comes during the pause.
TEST(HeadlessTerminal, AnEscapeSequenceSplitOverTwoReadsIsOneKey)
{
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "with SIGCONT in the pause" : "without a signal");
        const TerminalRun run =
            StartOnTerminal(continued ? "terminal-split-continued" : "terminal-split", {}, READ_KEYS_PROBE);
        ASSERT_TRUE(WaitUntil([&] { return !Cooked(run); })) << "the console never took the terminal";
        Type(run, "a\x1b");
        std::this_thread::sleep_for(5ms);
        if (continued) {
            ::kill(run.pid, SIGCONT);
        }
        std::this_thread::sleep_for(5ms);
        Type(run, "[Cb\r");
        EXPECT_EQ(FirstLine(run), "97 0 77 98 13");
        const int status = WaitForEnd(run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ::close(run.terminal);
    }
}

} // namespace
} // namespace calcscreen::test
