// Reading the console before it is open ends the program.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace calcscreen::test {
namespace {

// Runs the probe as a child process, because the read is expected to end the whole program and
// would take the test down with it.
Outcome Probe(const std::string& mode, const std::string& input, const ScratchDir& dir)
{
    RunOptions options;
    options.input = dir.path() / "input";
    options.errors = dir.path() / "errors";
    // The temporary stream is destroyed at the end of this statement, so the input is flushed and
    // closed before the child starts.
    std::ofstream(options.input, std::ios::binary) << input;
    return RunChild({CONSOLE_PROBE, mode}, options);
}

TEST(ConsoleRead, ReadingBeforeOpenConsoleEndsTheProgram)
{
    for (const char* mode : {"key-before-open", "line-before-open"}) {
        SCOPED_TRACE(mode);
        ScratchDir dir;
        const Outcome run = Probe(mode, "x\n", dir);
        // The probe itself returns 0 after a read and 2 for an unknown mode, so 1 can come from
        // neither path.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Contents(dir.path() / "errors"), "the console is read before OpenConsole has run\n");
    }
}

} // namespace
} // namespace calcscreen::test
