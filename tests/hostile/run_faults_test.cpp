// A run attacked as a hostile user would: closed standard descriptors, a non-blocking standard input,
// signals and SIGKILL while pictures are written, two outputs naming one file, lost standard output, long
// names, descriptors left open, a recording that cannot be finished.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef CALCSCREEN_SCREENDEMO
#error "CALCSCREEN_SCREENDEMO must name the screendemo program"
#endif

extern char** environ;

namespace calcscreen::hostile {
namespace {

using namespace test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path Demo = CALCSCREEN_SCREENDEMO;

// The program (screendemo, or another of the console's) copied with the fonts into directory.
fs::path InstallDemo(const fs::path& directory, const fs::path& program = Demo)
{
    for (const char* name : {"textfont.fnt", "matrix.fnt", "grtext.fnt"}) {
        fs::copy_file(Demo.parent_path() / name, directory / name, fs::copy_options::skip_existing);
    }
    fs::copy_file(program, directory / program.filename());
    return directory / program.filename();
}

// What a writer left on its way in a folder and below: hidden files, other than the test's own.
std::vector<std::string> Hidden(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind('.', 0) == 0 && name != ".stderr" && name != ".stdin") {
            names.push_back(fs::relative(entry.path(), directory).string());
        }
    }
    return names;
}

// A program started with its standard input a pipe that the test writes keys into.
struct Started {
    pid_t pid = -1;
    int keys = -1;
    ~Started()
    {
        if (keys >= 0) {
            ::close(keys);
        }
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The wait status once it has ended.
    int Wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    void Type(const std::string& bytes) const
    {
        [[maybe_unused]] const ssize_t written = ::write(keys, bytes.data(), bytes.size());
    }
};

// Starts the program with keys typed into its standard input; more entries ("NAME=value") join its
// environment.
std::unique_ptr<Started> Start(const std::vector<std::string>& arguments, const fs::path& directory,
                               const std::vector<std::string>& environment = {})
{
    auto started = std::make_unique<Started>();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return started;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    const std::string errors = (directory / ".stderr").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3); // nothing of the test's own
    std::vector<std::string> copies = arguments;
#ifdef CALCSCREEN_CHILD_EMULATOR
    copies.insert(copies.begin(), CALCSCREEN_CHILD_EMULATOR);
#endif
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        variables.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    ::posix_spawn(&started->pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    started->keys = ends[1];
    return started;
}

// Whether the file appears within 30 s (a sanitized program on a loaded machine starts slowly).
bool WaitFor(const fs::path& file)
{
    for (int i = 0; i < 3000 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    return fs::exists(file);
}

// Where the build can record, the runs below record, so that a closed descriptor would be taken by the
// recording's file.
#ifdef CALCSCREEN_WITH_GIF
bool WholeGif(const std::string& bytes)
{
    return bytes.rfind("GIF89a", 0) == 0 && !bytes.empty() && bytes.back() == ';' &&
           bytes.find("screendemo:") == std::string::npos;
}

std::vector<std::string> Recording(const std::string& file) { return {"--record", file}; }
bool Recorded(const fs::path& file) { return WholeGif(Contents(file)); }
#else
std::vector<std::string> Recording(const std::string& /*file*/) { return {}; }
bool Recorded(const fs::path& /*file*/) { return true; }
#endif

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A headless run with standard input closed: its message, exit code 1, and the recording whole.
void ExpectClosedInputRefused(const fs::path& program, const std::vector<std::string>& arguments)
{
    const ScratchDir scratch;
    RunOptions options;
    options.directory = scratch.path();
    options.stdinClosed = true;
    options.errors = scratch.path() / "errors";
    const fs::path copy = InstallDemo(scratch.path(), program);
    const Outcome outcome =
        RunChild(With(With({copy.string(), "--headless"}, Recording("s.gif")), arguments), options);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(Contents(options.errors),
              program.filename().string() + ": cannot read standard input: Bad file descriptor\n");
    EXPECT_TRUE(Recorded(scratch.path() / "s.gif"));
}

TEST(RunFaults, AClosedStandardInputIsNoKeyboardAndNoFileTakesItsPlace)
{
    ExpectClosedInputRefused(Demo, {});
#ifdef CALCSCREEN_CALCPLOT
    ExpectClosedInputRefused(CALCSCREEN_CALCPLOT, {"sin(x)"});
#endif
}

TEST(RunFaults, AClosedStandardErrorIsNoFileOfTheRun)
{
    const ScratchDir scratch;
    RunOptions options;
    options.directory = scratch.path();
    options.input = scratch.path(); // a folder: the run stops with a message that goes nowhere
    options.stderrClosed = true;
    const Outcome outcome =
        RunChild(With({InstallDemo(scratch.path()).string(), "--headless"}, Recording("t.gif")), options);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(Recorded(scratch.path() / "t.gif")) << "the message went into the recording";
}

// Waiting on a non-blocking standard input sleeps instead of spinning.
TEST(RunFaults, ANonBlockingStandardInputIsWaitedFor)
{
    const ScratchDir scratch;
    RunOptions options;
    options.directory = scratch.path();
    options.nonBlockingInput = true;
    options.limit = 2s;
    const Outcome outcome = RunChild({InstallDemo(scratch.path()).string(), "--headless"}, options);
    EXPECT_TRUE(outcome.timedOut) << "the run did not wait for keys";
    EXPECT_LT(outcome.cpuSeconds, 0.5) << "the wait spins";
}

// SIGTERM while snapshots are written leaves no temporary picture; SIGKILL during a recording leaves no
// temporary file where the system writes outputs as unnamed files (Linux).
TEST(RunFaults, SignalsLeaveNoTemporaryFile)
{
    const ScratchDir scratch;
    const fs::path demo = InstallDemo(scratch.path());
    for (int run = 0; run < 20; ++run) {
        const fs::path shots = scratch.path() / ("s" + std::to_string(run));
        auto started = Start({demo.string(), "--headless", "--snapshots", shots.string()}, scratch.path());
        started->Type("x");
        for (int i = 0; i < 200 && !fs::exists(shots / "030.png"); ++i) {
            started->Type("ab");
            std::this_thread::sleep_for(1ms);
        }
        ::kill(started->pid, SIGTERM);
        const int status = started->Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    }
#if defined(__linux__) && defined(CALCSCREEN_WITH_GIF)
    for (int run = 0; run < 5; ++run) {
        const fs::path folder = scratch.path() / ("k" + std::to_string(run));
        fs::create_directory(folder);
        auto started =
            Start({demo.string(), "--headless", "--snapshots", "s", "--record", "run.gif"}, folder);
        started->Type("xab");
        ASSERT_TRUE(WaitFor(folder / "s/002.png"));
        ::kill(started->pid, SIGKILL);
        started->Wait();
        EXPECT_FALSE(fs::exists(folder / "run.gif"));
    }
#endif
    EXPECT_EQ(Hidden(scratch.path()), std::vector<std::string>{});
}

// A second ending signal that comes while the first one's handler finishes the recording (its disk made
// slow) waits for it: the recording is whole, not the older file.
TEST(RunFaults, ASecondSignalDuringTheFirstLeavesTheRecordingWhole)
{
#if !defined(CALCSCREEN_WITH_GIF) || !defined(CALCSCREEN_SLOW_FSYNC)
    GTEST_SKIP() << "needs a recording and a disk made slow";
#else
    const ScratchDir scratch;
    const fs::path demo = InstallDemo(scratch.path());
    for (const auto& [first, second] : {std::pair{SIGTERM, SIGHUP}, std::pair{SIGINT, SIGTERM},
                                        std::pair{SIGHUP, SIGQUIT}, std::pair{SIGTERM, SIGUSR1}}) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
        const fs::path folder = scratch.path() / ("r" + std::to_string(first) + "-" + std::to_string(second));
        fs::create_directory(folder);
        std::ofstream(folder / "run.gif") << "an older file";
        auto started = Start({demo.string(), "--headless", "--snapshots", "s", "--record", "run.gif"}, folder,
                             {"LD_PRELOAD=" CALCSCREEN_SLOW_FSYNC, "ASAN_OPTIONS=verify_asan_link_order=0"});
        started->Type("xab");
        ASSERT_TRUE(WaitFor(folder / "s/002.png"));
        std::this_thread::sleep_for(200ms); // the snapshot's own fsync is over
        ::kill(started->pid, first);
        std::this_thread::sleep_for(20ms); // the handler waits for the disk
        ::kill(started->pid, second);
        const int status = started->Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && (WTERMSIG(status) == first || WTERMSIG(status) == second))
            << "status " << status;
        EXPECT_TRUE(Recorded(folder / "run.gif")) << "the recording was lost";
    }
    EXPECT_EQ(Hidden(scratch.path()), std::vector<std::string>{});
#endif
}

TEST(RunFaults, OutputsNamingOneFileAreRefusedAtStartUp)
{
    const struct {
        std::vector<std::string> options;
        bool refused;
    } cases[] = {
        {{"--record", "same", "--screenshot", "same"}, true},
        {{"--record", "./x.gif", "--screenshot", "sub/../x.gif"}, true},
        {{"--record", "snaps/001.png", "--snapshots", "snaps"}, true},
        {{"--screenshot", "snaps/../snaps/000.png", "--snapshots", "snaps"}, true},
        {{"--screenshot", "snaps/end.png", "--snapshots", "snaps"}, false},
        {{"--screenshot", "snaps/run.png", "--snapshots", "snaps"}, false},
        // One name bare, the other not, where nothing exists yet ("@" is the working folder).
        {{"--record", "run.gif", "--screenshot", "./run.gif"}, true},
        {{"--record", "run.gif", "--screenshot", "@/run.gif"}, true},
        {{"--record", "run.gif", "--screenshot", "/proc/self/cwd/run.gif"}, true},
        {{"--snapshots", "./s", "--record", "s/000.png"}, true},
        {{"--record", "old.gif", "--screenshot", "hard.gif"}, true}, // two hard links of one file
        // An empty name names no file.
        {{"--screenshot", ""}, true},
        {{"--record", ""}, true},
        {{"--snapshots", ""}, true},
    };
    for (const auto& c : cases) {
        const ScratchDir scratch;
        fs::create_directory(scratch.path() / "sub");
        std::ofstream(scratch.path() / "old.gif") << "an older file";
        fs::create_hard_link(scratch.path() / "old.gif", scratch.path() / "hard.gif");
        std::vector<std::string> options{"--headless"};
        for (const std::string& option : c.options) {
            options.push_back(option.starts_with("@") ? scratch.path().string() + option.substr(1) : option);
        }
        const RunResult result = RunProgram(InstallDemo(scratch.path()), options, "x\n\n\n", scratch.path());
        EXPECT_EQ(result.exitCode, c.refused ? 2 : 0) << c.options[1] << ": " << result.err;
        if (c.refused) {
            EXPECT_EQ(result.err.rfind("screendemo: ", 0), 0U) << result.err;
            EXPECT_FALSE(fs::exists(scratch.path() / "snaps/000.png")) << "the run went on";
            EXPECT_EQ(Contents(scratch.path() / "old.gif"), "an older file");
        }
    }
}

// A program whose standard output is lost ends with exit code 1 and says so once; one that writes nothing
// there ends normally whatever it is.
TEST(RunFaults, LostStandardOutputEndsWithExitCodeOne)
{
    const ScratchDir scratch;
    const fs::path demo = InstallDemo(scratch.path());
#ifndef CALCSCREEN_CHILD_EMULATOR // the shell runs the program itself
    const fs::path full = scratch.path() / "full";
    const bool haveFull = ::geteuid() == 0 && ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
#endif
    for (const char* option : {"--help", "--version"}) {
        RunOptions closed;
        closed.stdoutClosed = true;
        closed.errors = scratch.path() / "errors";
        EXPECT_EQ(RunChild({demo.string(), option}, closed).exitCode, 1) << option;
        EXPECT_EQ(Contents(closed.errors),
                  "screendemo: cannot write standard output: it was closed when the program started\n");
#ifndef CALCSCREEN_CHILD_EMULATOR // the shell runs the program itself
        if (haveFull) {
            const std::string command = "'" + demo.string() + "' " + option + " > '" + full.string() + "'";
            const int status = std::system(command.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << option << " into a full device";
        }
#endif
    }
#ifdef CALCSCREEN_CALCPLOT
    {
        RunOptions closed;
        closed.stdoutClosed = true;
        closed.errors = scratch.path() / "errors";
        EXPECT_EQ(
            RunChild({InstallDemo(scratch.path(), CALCSCREEN_CALCPLOT).string(), "--help"}, closed).exitCode,
            1);
        EXPECT_EQ(Contents(closed.errors),
                  "calcplot: cannot write standard output: it was closed when the program started\n");
    }
#endif
    RunOptions quiet;
    quiet.stdoutClosed = true;
    quiet.directory = scratch.path();
    EXPECT_EQ(RunChild({demo.string(), "--headless"}, quiet).exitCode, 0)
        << "nothing was written, nothing lost";
}

// /dev/stdout into a pipe names no file (/proc's link says "pipe:[N]"): the pipe is written straight. A pipe
// whose reader has gone ends the run with the output's name, not with SIGPIPE.
TEST(RunFaults, AScreenshotIntoAPipeIsWrittenStraightAndAGoneReaderIsReported)
{
    const ScratchDir scratch;
    const fs::path demo = InstallDemo(scratch.path());
    std::ofstream(scratch.path() / "keys") << "x\n\n\n";
    for (const bool readerGone : {false, true}) {
        RunOptions options;
        options.directory = scratch.path();
        options.input = scratch.path() / "keys";
        options.errors = scratch.path() / "errors";
        options.stdoutReaderGone = readerGone;
        const Outcome outcome =
            RunChild({demo.string(), "--headless", "--screenshot", "/dev/stdout"}, options);
        const std::string errors = Contents(options.errors);
        if (!readerGone) {
            EXPECT_EQ(outcome.exitCode, 0) << errors;
            EXPECT_EQ(outcome.out.rfind("\x89PNG\r\n\x1a\n", 0), 0U);
            continue;
        }
        EXPECT_EQ(outcome.signal, 0);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(errors.find("cannot write screenshot /dev/stdout: the program reading it went away"),
                  std::string::npos)
            << errors;
    }
}

TEST(RunFaults, NamesUpToTheLongestAFolderTakesAreWritten)
{
    for (const std::size_t length : {248U, 251U, 255U}) {
        const ScratchDir scratch;
        const std::string name = std::string(length - 4, 'n') + ".png";
        const RunResult result = RunProgram(InstallDemo(scratch.path()), {"--headless", "--screenshot", name},
                                            "x\n\n\n", scratch.path());
        EXPECT_EQ(result.exitCode, 0) << length << ": " << result.err;
        EXPECT_TRUE(fs::exists(scratch.path() / name)) << length;
        EXPECT_EQ(Hidden(scratch.path()), std::vector<std::string>{}) << length;
    }
}

// Once started, a run holds the standard descriptors and, while it records, its recording: nothing the
// start-up checks opened stays open.
TEST(RunFaults, TheStartUpLeavesNoDescriptorOpen)
{
#ifdef CALCSCREEN_CHILD_EMULATOR
    GTEST_SKIP() << "an emulator holds descriptors of its own";
#endif
    for (const bool recording : {false, true}) {
        const ScratchDir scratch;
        std::vector<std::string> arguments{InstallDemo(scratch.path()).string(),
                                           "--headless",
                                           "--snapshots",
                                           "s",
                                           "--screenshot",
                                           "end.png"};
        if (recording) {
            if (Recording("run.gif").empty()) {
                continue;
            }
            arguments = With(arguments, Recording("run.gif"));
        }
        auto started = Start(arguments, scratch.path());
        ASSERT_TRUE(WaitFor(scratch.path() / "s/000.png"));
        std::this_thread::sleep_for(50ms);
        std::size_t open = 0;
        for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(started->pid) + "/fd")) {
            const std::string fd = entry.path().filename().string();
            open += fd != "0" && fd != "1" && fd != "2";
        }
        EXPECT_EQ(open, recording ? 1U : 0U) << (recording ? "recording" : "not recording");
    }
}

// A recording whose end cannot be written (a file-size limit just under its size) ends the run with exit
// code 1, and leaves neither the recording nor its temporary file.
TEST(RunFaults, ARecordingThatCannotBeFinishedEndsWithExitCodeOne)
{
#ifndef CALCSCREEN_WITH_GIF
    GTEST_SKIP() << "this build has no recording";
#endif
    const ScratchDir scratch;
    const fs::path demo = InstallDemo(scratch.path());
    const std::string keys = "x\n\nok\n";
    ASSERT_EQ(RunProgram(demo, {"--headless", "--record", "whole.gif"}, keys, scratch.path()).exitCode, 0);
    const auto size = fs::file_size(scratch.path() / "whole.gif");
    std::ofstream(scratch.path() / "keys") << keys;
    RunOptions options;
    options.directory = scratch.path();
    options.input = scratch.path() / "keys";
    options.errors = scratch.path() / "errors";
    options.fileSizeLimit = size - 1;
    const Outcome outcome = RunChild({demo.string(), "--headless", "--record", "cut.gif"}, options);
    EXPECT_EQ(outcome.exitCode, 1) << Contents(options.errors);
    EXPECT_NE(Contents(options.errors).find("cannot write recording cut.gif"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch.path() / "cut.gif"));
    EXPECT_EQ(Hidden(scratch.path()), std::vector<std::string>{});
}

} // namespace
} // namespace calcscreen::hostile
