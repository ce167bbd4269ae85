// Headless runs recorded with --record and read back through giflib: frame k is snapshot k, index for index
// and colour for colour, with the delays asked for; a palette change brings its own colour table; a
// recording that cannot be written stops the run and leaves an older file as it was; Ctrl+C and SIGTERM on
// a terminal finish the file; memory stays flat over thousands of frames.
#include "files.hpp"
#include "gif_read.hpp"
#include "gif_snapshots.hpp"
#include "output_targets.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace calcscreen::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A copy of the program with the build's fonts beside it.
fs::path Install(const std::string& program, const fs::path& directory)
{
    const fs::path source = program == "screendemo" ? SCREENDEMO_PATH
                            : program == "modedemo" ? MODEDEMO_PATH
                                                    : PALETTE_STEPS_PATH;
    const fs::path copy = directory / program;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    for (const char* font : {"textfont.fnt", "grtext.fnt", "matrix.fnt"}) {
        fs::copy_file(fs::path(SCREENDEMO_PATH).parent_path() / font, directory / font,
                      fs::copy_options::overwrite_existing);
    }
    return copy;
}

// Every frame is the snapshot of the same number: its indices, each dot's colour and the whole table.
void ExpectFramesAreSnapshots(const Gif& gif, const fs::path& snapshots)
{
    EXPECT_EQ(DifferenceFromSnapshots(gif, snapshots), "");
}

std::vector<int> Delays(const Gif& gif)
{
    std::vector<int> delays;
    for (const GifFrame& frame : gif.frames) {
        delays.push_back(frame.delay);
    }
    return delays;
}

TEST(HeadlessRecording, EveryFrameIsItsSnapshotWithTheDelaysAskedFor)
{
    struct Case {
        std::string program, keys;
        std::vector<std::string> extra;
        int delay; // hundredths of a second for every frame but the last
    };
    const std::vector<Case> cases{
        {"screendemo", "x12\nab\n", {}, 50},
        {"screendemo", "x\n\n", {"--frame-delay", "125"}, 13}, // ended by the end of input
        {"modedemo", "x1\nok\n", {"--frame-delay", "20"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + (c.extra.empty() ? "" : c.extra[1]));
        const fs::path directory = FreshDirectory("record-" + c.program + "-" + std::to_string(c.delay));
        std::vector<std::string> arguments{"--headless", "--snapshots", "snapshots", "--record", "run.gif"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const RunResult result = RunProgram(Install(c.program, directory), arguments, c.keys, directory);
        ASSERT_EQ(result.exitCode, 0) << Contents(directory / ".stderr");
        const Gif gif = ReadGif(directory / "run.gif");
        ExpectFramesAreSnapshots(gif, directory / "snapshots");
        std::vector<int> expected(gif.frames.size(), c.delay);
        expected.back() = 200;
        EXPECT_EQ(Delays(gif), expected);
        for (std::size_t n = 1; n < gif.frames.size(); ++n) {
            EXPECT_FALSE(gif.frames[n].localTable) << "frame " << n << ": the palette never changed";
            EXPECT_LT(gif.frames[n].width * gif.frames[n].height, 320 * 200)
                << "frame " << n << " stored whole";
        }
        std::vector<fs::path> files{".stderr", ".stdin",  "grtext.fnt", "matrix.fnt",
                                    c.program, "run.gif", "snapshots",  "textfont.fnt"};
        std::sort(files.begin(), files.end());
        EXPECT_EQ(Entries(directory), files) << "a temporary file was left";
    }
}

TEST(HeadlessRecording, APaletteChangeHasItsOwnColourTable)
{
    const fs::path directory = FreshDirectory("record-palette");
    const RunResult result = RunProgram(Install("palette_steps", directory), {"steps.gif"}, "abc", directory);
    ASSERT_EQ(result.exitCode, 0) << Contents(directory / ".stderr");
    const Gif gif = ReadGif(directory / "steps.gif");
    ExpectFramesAreSnapshots(gif, directory / "snapshots"); // the line drawn after the stop is not in it
    ASSERT_EQ(gif.frames.size(), 3U);
    EXPECT_FALSE(gif.frames[0].localTable);
    EXPECT_TRUE(gif.frames[1].localTable) << "the pane palette of the framed display";
    EXPECT_TRUE(gif.frames[2].localTable) << "one entry recoloured";
    EXPECT_EQ(Delays(gif), (std::vector<int>{30, 30, 200}));
}

TEST(HeadlessRecording, ARecordingThatCannotBeWrittenStopsAtStartUp)
{
    const fs::path directory = FreshDirectory("record-startup");
    const fs::path program = Install("screendemo", directory);
    fs::create_directory(directory / "folder");
    for (const std::string target : {"missing/run.gif", "folder"}) {
        const RunResult result = RunProgram(
            program, {"--headless", "--snapshots", "snapshots", "--record", target}, "x\n\nok\n", directory);
        EXPECT_EQ(result.exitCode, 1) << target;
        EXPECT_NE(Contents(directory / ".stderr").find("cannot write recording " + target), std::string::npos)
            << Contents(directory / ".stderr");
        EXPECT_FALSE(fs::exists(directory / "snapshots/000.png")) << target << ": the run went on";
    }
    for (const std::string delay : {"0", "19", "655351", "x"}) {
        const RunResult result =
            RunProgram(program, {"--headless", "--record", "run.gif", "--frame-delay", delay}, "", directory);
        EXPECT_EQ(result.exitCode, 2) << delay;
        EXPECT_FALSE(fs::exists(directory / "run.gif"));
    }
}

// A recording goes back over what it wrote: a file, no file or a link is written by the file rule, and a
// device, a FIFO or a folder is refused at start-up, before anything runs, and kept as it was.
TEST(HeadlessRecording, EachKindOfTargetFollowsTheFileRule)
{
    const std::string keys = "x\n\nok\n";
    const fs::path reference = FreshDirectory("record-kinds-reference");
    ASSERT_EQ(
        RunProgram(Install("screendemo", reference), {"--headless", "--record", "run.gif"}, keys, reference)
            .exitCode,
        0);
    for (const TargetKind kind : AllTargetKinds) {
        const std::string what = Describe(kind);
        const fs::path directory = FreshDirectory("record-kinds");
        const fs::path program = Install("screendemo", directory);
        OutputTarget target(directory, "run.gif", kind);
        if (!target.Ready()) {
            continue;
        }
        const RunResult result = RunProgram(
            program, {"--headless", "--snapshots", "snapshots", "--record", "run.gif"}, keys, directory);
        const bool refused =
            kind == TargetKind::Fifo || kind == TargetKind::Device || kind == TargetKind::Folder;
        if (refused) {
            EXPECT_EQ(result.exitCode, 1) << what;
            EXPECT_EQ(result.err.rfind("screendemo: cannot write recording run.gif: ", 0), 0U)
                << what << ": " << result.err;
            EXPECT_FALSE(fs::exists(directory / "snapshots/000.png")) << what << ": the run went on";
            EXPECT_EQ(target.Written(), "") << what;
        } else {
            EXPECT_EQ(result.exitCode, 0) << what << ": " << result.err;
            EXPECT_EQ(target.Written(), Contents(reference / "run.gif")) << what;
        }
        target.ExpectKept(what);
    }
}

TEST(HeadlessRecording, ADiskThatFillsStopsTheRunAndLeavesTheOlderFile)
{
    const ScratchDir scratch;
    const ScratchDir streams; // keys and messages, apart from the files the run writes
    const fs::path program = Install("screendemo", scratch.path());
    std::ofstream(scratch.path() / "run.gif") << "an older recording";
    std::string keys = "x";
    for (int pass = 0; pass < 40; ++pass) {
        keys += "ab";
    }
    std::ofstream(streams.path() / "keys") << keys;
    RunOptions options;
    options.directory = scratch.path();
    options.input = streams.path() / "keys";
    options.errors = streams.path() / "errors";
    options.fileSizeLimit = 20000; // the first frames fit, the whole run (about 42 000 bytes) does not
    const Outcome outcome = RunChild({program.string(), "--headless", "--record", "run.gif"}, options);
    EXPECT_EQ(outcome.exitCode, 1);
    const std::string errors = Contents(streams.path() / "errors");
    EXPECT_NE(errors.find("screendemo: cannot write recording run.gif: File too large; the run stops"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(Contents(scratch.path() / "run.gif") == "an older recording");
    EXPECT_EQ(Entries(scratch.path()),
              (std::vector<fs::path>{"grtext.fnt", "matrix.fnt", "run.gif", "screendemo", "textfont.fnt"}));
}

// --- on a terminal --------------------------------------------------------------------------------------

bool WaitFor(const fs::path& file)
{
    for (int i = 0; i < 400; ++i) {
        if (fs::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(25ms);
    }
    return false;
}

int WaitForEnd(pid_t pid)
{
    for (int i = 0; i < 400; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(25ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

TEST(TerminalRecording, CtrlCAndSigtermFinishTheFile)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const fs::path directory = FreshDirectory("record-terminal-" + std::to_string(signal));
        const fs::path program = Install("screendemo", directory);
        int terminal = -1;
        const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        if (pid == 0) {
            if (::chdir(directory.c_str()) == 0) {
#ifdef CALCSCREEN_CHILD_EMULATOR
                ::execl(CALCSCREEN_CHILD_EMULATOR, CALCSCREEN_CHILD_EMULATOR, program.c_str(), "--headless",
                        "--snapshots", "snapshots", "--record", "run.gif", nullptr);
#else
                ::execl(program.c_str(), program.c_str(), "--headless", "--snapshots", "snapshots",
                        "--record", "run.gif", nullptr);
#endif
            }
            ::_exit(127);
        }
        ASSERT_TRUE(WaitFor(directory / "snapshots/000.png"));
        ASSERT_EQ(::write(terminal, "x1", 2), 2);
        ASSERT_TRUE(WaitFor(directory / "snapshots/002.png"));
        std::this_thread::sleep_for(100ms); // the frame follows its snapshot
        if (signal == SIGINT) {
            ASSERT_EQ(::write(terminal, "\x03", 1), 1); // Ctrl+C typed on the terminal
        } else {
            ::kill(pid, SIGTERM);
        }
        const int status = WaitForEnd(pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        ::close(terminal);
        const Gif gif = ReadGif(directory / "run.gif");
        ExpectFramesAreSnapshots(gif, directory / "snapshots");
        EXPECT_EQ(Delays(gif), (std::vector<int>{50, 50, 200}));
        EXPECT_EQ(Entries(directory).size(), 6U) << "a temporary file was left";
    }
}

// --- memory ---------------------------------------------------------------------------------------------

[[maybe_unused]] long PeakOfChildrenKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST(HeadlessRecording, MemoryStaysFlatOverThousandsOfFrames)
{
#if defined(CALCSCREEN_SANITIZED_BUILD)
    GTEST_SKIP() << "the sanitizers' own bookkeeping grows with every allocation";
#elif defined(CALCSCREEN_CHILD_EMULATOR)
    GTEST_SKIP()
        << "the peak memory measured would be the emulator's, which grows with the code it translates";
#else
    const auto run = [](int passes) {
        const fs::path directory = FreshDirectory("record-long-" + std::to_string(passes));
        std::string keys = "x";
        for (int pass = 0; pass < passes; ++pass) {
            keys += "ab";
        }
        keys += "\r\n";
        const RunResult result =
            RunProgram(Install("screendemo", directory),
                       {"--headless", "--record", "run.gif", "--frame-delay", "20"}, keys, directory);
        EXPECT_EQ(result.exitCode, 0) << Contents(directory / ".stderr");
        return ReadGif(directory / "run.gif").frames.size();
    };
    // The short run twice: a peak counts the program's file pages it finds in the page cache, which a
    // first run after other work may find fewer of than the long run that follows.
    EXPECT_EQ(run(100), 204U);
    EXPECT_EQ(run(100), 204U);
    const long shortRun = PeakOfChildrenKilobytes();
    EXPECT_EQ(run(4000), 8004U);
    const long longRun = PeakOfChildrenKilobytes(); // the largest of both runs
    EXPECT_LE(longRun - shortRun, 512)
        << "peak memory " << shortRun << " KiB for 204 frames, " << longRun << " KiB for 8004";
#endif
}

} // namespace
} // namespace calcscreen::test
