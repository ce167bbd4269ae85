// fontc's outputs: written whole beside the target and renamed, straight into devices and FIFOs, never
// over their own input.
#include "file_io.hpp"
#include "files.hpp"
#include "font.hpp"
#include "scratch_dir.hpp"

#include <gtest/gtest.h>

#include <vector>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "output_targets.hpp"
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace calcscreen::fontc {
namespace {

namespace fs = std::filesystem;

TEST(Output, ReplacesAFileWholeAndLeavesNothingBeside)
{
    test::ScratchDir scratch;
    const fs::path file = scratch.path() / "out.txt";
    WriteWholeFile(file, "old contents, longer than the new");
    WriteWholeFile(file, "new");
    EXPECT_EQ(test::Contents(file), "new");
    EXPECT_EQ(test::Entries(scratch.path()).size(), 1U);
    EXPECT_THROW(WriteWholeFile(scratch.path() / "none" / "out.txt", "x"), Error);
    EXPECT_THROW(WriteWholeFile(scratch.path(), "x"), Error);
    EXPECT_EQ(test::Entries(scratch.path()).size(), 1U);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__) // no FIFOs there
// A rename over /dev/null would put a plain file in its place: special files are written straight.
TEST(Output, AFifoStaysAFifoAndGetsTheBytes)
{
    test::ScratchDir scratch;
    const fs::path fifo = scratch.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading and writing, the FIFO takes the bytes without a reader thread, and a fault that
    // replaced it leaves the read empty instead of blocking.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    WriteWholeFile(fifo, "through the pipe");
    char buffer[64] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    const std::string received(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(test::Entries(scratch.path()).size(), 1U);
}

// fontc's outputs to every kind of target, by the library's one file rule.
TEST(Output, EachKindOfTargetFollowsTheFileRule)
{
    test::ScratchDir scratch;
    for (const test::TargetKind kind : test::AllTargetKinds) {
        test::OutputTarget target(scratch.path(), "font-" + std::to_string(static_cast<int>(kind)) + ".txt",
                                  kind);
        if (!target.Ready()) {
            continue;
        }
        const std::string what = test::Describe(kind);
        if (kind == test::TargetKind::Folder) {
            EXPECT_THROW(WriteOutput(target.Path().string(), "a font source"), Error) << what;
        } else {
            EXPECT_NO_THROW(WriteOutput(target.Path().string(), "a font source")) << what;
            EXPECT_EQ(target.Written(), kind == test::TargetKind::Device ? "" : "a font source") << what;
        }
        target.ExpectKept(what);
    }
}
#endif

TEST(Output, TheInputByAnyNameIsRefused)
{
    test::ScratchDir scratch;
    const fs::path input = scratch.path() / "in.txt";
    WriteWholeFile(input, "x");
    fs::create_directory(scratch.path() / "sub");
    std::vector<fs::path> names{input, scratch.path() / "sub" / ".." / "in.txt"};
    std::error_code noLinks; // Windows may not let a test make links
    fs::create_symlink(input, scratch.path() / "link.txt", noLinks);
    if (!noLinks) {
        names.push_back(scratch.path() / "link.txt");
    }
    for (const fs::path& same : names) {
        EXPECT_THROW(RefuseSameFile(input.string(), same.string(), "input"), Error) << same;
    }
    EXPECT_NO_THROW(RefuseSameFile(input.string(), (scratch.path() / "other.txt").string(), "input"));
    EXPECT_NO_THROW(RefuseSameFile(input.string(), "-", "input"));
}

} // namespace
} // namespace calcscreen::fontc
