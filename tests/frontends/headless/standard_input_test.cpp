// The headless front end with standard input a pipe (no terminal): its bytes are the keys as they stand,
// one a byte, a line feed counting as Enter; the end of the pipe ends the run.
#include "piped_input.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/keys.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calcscreen::test {
namespace {

ConsoleOptions Headless()
{
    ConsoleOptions options;
    options.programName = "standard_input_test";
    options.headless = true;
    options.endByException = true;
    return options;
}

// The lines read from these bytes until the run ends, and its exit code.
std::pair<std::vector<std::string>, int> LinesOf(const std::string& bytes)
{
    const PipedStandardInput input(bytes);
    OpenConsole(Headless());
    std::vector<std::string> lines;
    try {
        for (;;) {
            lines.push_back(ReadLine());
        }
    } catch (const RunEnded& end) {
        return {lines, end.ExitCode()};
    }
}

std::pair<std::vector<int>, int> KeysOf(const std::string& bytes)
{
    const PipedStandardInput input(bytes);
    OpenConsole(Headless());
    std::vector<int> keys;
    try {
        for (;;) {
            keys.push_back(ReadKey());
        }
    } catch (const RunEnded& end) {
        return {keys, end.ExitCode()};
    }
}

TEST(StandardInput, BackspaceTakesBackTheLastCharacterOfALine)
{
    const struct {
        std::string keys;
        std::vector<std::string> lines;
    } cases[] = {
        {"ab\bc\n", {"ac"}},
        {"\b\bx\n", {"x"}}, // Backspace on an empty line does nothing
        {"\b\n", {""}},
        {"abc\b\b\b\b\bz\n", {"z"}},
        {"x\by\b\bz\n", {"z"}},
        {"ok\b\b\n", {""}},
        {std::string("a\0Hb\n", 5), {"ab"}}, // a key without a character (0 and its scan code) is ignored
        {std::string("\0\b\b\n", 4), {""}},  // the scan code that follows 0 is no Backspace
        {std::string("q\0\bz\n", 5), {"qz"}},
        {"one\ntwo\nrest", {"one", "two"}}, // a line cut off by the end of input is not returned
    };
    for (const auto& c : cases) {
        const auto [lines, exitCode] = LinesOf(c.keys);
        EXPECT_EQ(lines, c.lines) << c.keys;
        EXPECT_EQ(exitCode, 0) << "the end of input ends the run normally";
    }
}

// Bytes from a pipe are keys as they stand: no escape sequence is decoded, a carriage return is an Enter of
// its own, and neither Ctrl+Z nor a byte above 127 ends the input.
TEST(StandardInput, BytesAreKeysAsTheyStand)
{
    const auto [keys, exitCode] = KeysOf(std::string("a\r\nb\x1a\xff\x1b[A\0", 10));
    EXPECT_EQ(keys, (std::vector<int>{'a', keys::Enter, keys::Enter, 'b', 26, 0xFF, keys::Esc, '[', 'A', 0}));
    EXPECT_EQ(exitCode, 0);
}

TEST(StandardInput, EmptyInputEndsTheRunAtTheFirstRead)
{
    const auto [keys, exitCode] = KeysOf("");
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace calcscreen::test
