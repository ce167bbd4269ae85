// Runs of the console inside a program: keys from the options' bytes, the end of the run thrown as
// RunEnded with its exit code (after the snapshots, the recording and the final screenshot), and a new run
// after it that starts afresh.
#include "files.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/keys.hpp>
#include <calcscreen/recording.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace calcscreen::test {
namespace {

namespace fs = std::filesystem;

ConsoleOptions Scripted(const std::string& keys, const fs::path& snapshots = {})
{
    ConsoleOptions options;
    options.programName = "scripted";
    options.headless = true;
    options.keys = keys;
    options.endByException = true;
    options.snapshotDirectory = snapshots;
    return options;
}

// Reads keys until the run ends; the keys read and the exit code.
std::pair<std::vector<int>, int> ReadToTheEnd()
{
    std::vector<int> keys;
    try {
        for (;;) {
            keys.push_back(ReadKey());
        }
    } catch (const RunEnded& end) {
        return {keys, end.ExitCode()};
    }
}

class ScriptedRun : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InitCalcScreen();
        InitScreen();
    }
};

TEST_F(ScriptedRun, KeysComeFromTheBytesAndTheirEndEndsTheRun)
{
    const ScratchDir scratch;
    OpenConsole(Scripted(std::string("a\n\x1b", 3) + std::string("\0H", 2), scratch.path() / "shots"));
    const auto [keys, exitCode] = ReadToTheEnd();
    EXPECT_EQ(keys, (std::vector<int>{'a', keys::Enter, keys::Esc, keys::ScanPrefix, 'H'}));
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(fs::exists(scratch.path() / "shots/005.png")) << "a snapshot before every read";
}

TEST_F(ScriptedRun, LinesAreReadAsFromStandardInput)
{
    OpenConsole(Scripted("first\nsec\bcond\nrest"));
    EXPECT_EQ(ReadLine(), "first");
    EXPECT_EQ(ReadLine(), "second");
    EXPECT_THROW(ReadLine(), RunEnded) << "a line cut off by the end of input ends the run";
}

// One run after another in one program: each its own keys, its own snapshots from 000, its own
// recording; the end of one leaves nothing behind for the next.
TEST_F(ScriptedRun, RunsFollowOneAnotherAfresh)
{
    const ScratchDir scratch;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ConsoleOptions options = Scripted(std::string(static_cast<std::size_t>(run + 1), 'k'),
                                          scratch.path() / ("run" + std::to_string(run)));
        options.screenshotFile = scratch.path() / ("end" + std::to_string(run) + ".png");
        OpenConsole(options);
        PutTextChar(static_cast<std::uint8_t>('0' + run));
        const auto [keys, exitCode] = ReadToTheEnd();
        EXPECT_EQ(keys.size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(fs::exists(options.snapshotDirectory / "000.png"));
        EXPECT_EQ(
            ReadIndexedPng(options.screenshotFile).pixels,
            ReadIndexedPng(options.snapshotDirectory / (std::string("00") + std::to_string(run + 1) + ".png"))
                .pixels)
            << "the final screenshot is the screen at the end";
    }
}

// A start-up that fails throws, with exit code 1, and the next run starts.
TEST_F(ScriptedRun, AFailedStartUpThrowsAndTheNextRunStarts)
{
    const ScratchDir scratch;
    ConsoleOptions options = Scripted("x");
    options.screenshotFile = scratch.path(); // a folder
    try {
        OpenConsole(options);
        FAIL() << "the start-up went on";
    } catch (const RunEnded& end) {
        EXPECT_EQ(end.ExitCode(), 1);
    }
    OpenConsole(Scripted("y"));
    EXPECT_EQ(ReadKey(), 'y');
    CloseConsole();
}

TEST_F(ScriptedRun, AClosedConsoleEndsItsRecording)
{
#ifndef CALCSCREEN_WITH_GIF
    GTEST_SKIP() << "this build has no recording";
#endif
    const ScratchDir scratch;
    ConsoleOptions options = Scripted("ab", scratch.path() / "shots");
    options.recordFile = scratch.path() / "run.gif";
#ifndef CALCSCREEN_WITH_GIF
    EXPECT_THROW(OpenConsole(options), RunEnded) << "a build without recording refuses one at start-up";
    return;
#endif
    OpenConsole(options);
    ReadKey();
    PutTextChar('Z');
    ReadKey();
    CloseConsole();
    EXPECT_FALSE(Recording());
    const std::string gif = Contents(options.recordFile);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(gif.rfind("GIF89a", 0), 0U);
    EXPECT_EQ(gif.back(), ';');
}

// A run that wanted a window and has none says why where the system says why, and shows no empty "()"
// where it does not.
TEST(NoDisplay, TheMessageGivesTheReasonOnlyWhereThereIsOne)
{
    const std::string advice = "; run it without one with --headless, keys coming from standard input";
    EXPECT_EQ(NoDisplayProblem("no visual"), "no display to open a window on (no visual)" + advice);
    EXPECT_EQ(NoDisplayProblem(""), "no display to open a window on" + advice);
}

} // namespace
} // namespace calcscreen::test
