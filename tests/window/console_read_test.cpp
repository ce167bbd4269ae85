// Reading the console: lines with Backspace and keys without a character, and reads before the console is
// open.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace calcscreen::test {
namespace {

Outcome Probe(const std::string& mode, const std::string& input, const ScratchDir& dir)
{
    RunOptions options;
    options.input = dir.path() / "input";
    options.errors = dir.path() / "errors";
    std::ofstream(options.input, std::ios::binary) << input;
    return RunChild({CONSOLE_PROBE, mode}, options);
}

TEST(ConsoleRead, BackspaceTakesBackTheLastCharacter)
{
    const struct {
        std::string keys; // one byte a key; a line feed is Enter
        std::string line;
    } cases[] = {
        {"ab\bc\n", "ac"},
        {"\b\bx\n", "x"}, // Backspace on an empty line does nothing
        {"\b\n", ""},
        {"abc\b\b\b\b\bz\n", "z"},
        {"x\by\b\bz\n", "z"},
        {"ok\b\b\n", ""},
        {std::string("a\0Hb\n", 5), "ab"}, // a key without a character (0 and its scan code) is ignored
        {std::string("\0\b\b\n", 4), ""},  // the scan code that follows 0 is no Backspace
        {std::string("q\0\bz\n", 5), "qz"},
    };
    std::string input, expected;
    for (const auto& c : cases) {
        input += c.keys;
        expected += "[" + c.line + "]\n";
    }
    ScratchDir dir;
    const Outcome run = Probe("lines", input, dir);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.exitCode, 0) << Contents(dir.path() / "errors");
}

TEST(ConsoleRead, ReadingBeforeOpenConsoleEndsTheProgram)
{
    for (const char* mode : {"key-before-open", "line-before-open"}) {
        SCOPED_TRACE(mode);
        ScratchDir dir;
        const Outcome run = Probe(mode, "x\n", dir);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Contents(dir.path() / "errors"), "the console is read before OpenConsole has run\n");
    }
}

} // namespace
} // namespace calcscreen::test
