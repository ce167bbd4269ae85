// Font paths that lead to something other than a readable font file: each start-up must end with the
// right one-line message and exit code 1, or start, and never hang, crash or read a huge file whole.
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CALCSCREEN_FONT_PROBE
#error "CALCSCREEN_FONT_PROBE must name the font probe program"
#endif

namespace calcscreen::hostile {
namespace {

using namespace test;

namespace fs = std::filesystem;

const fs::path Probe = CALCSCREEN_FONT_PROBE;

void WriteBytes(const fs::path& file, std::size_t size)
{
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i) {
        out.put(static_cast<char>(i * 7 + 1));
    }
    ASSERT_TRUE(out.good()) << file;
}

// The three fonts of their sizes, for a case to spoil one of them.
void WriteGoodFonts(const fs::path& dir)
{
    WriteBytes(dir / "textfont.fnt", 2048);
    WriteBytes(dir / "matrix.fnt", 208);
    WriteBytes(dir / "grtext.fnt", 2048);
}

// A 10 GiB file of which only the first bytes are written; the rest is a hole.
void MakeHugeSparse(const fs::path& file, std::size_t written)
{
    fs::remove(file);
    WriteBytes(file, written);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{10} << 30), 0) << "this file system cannot hold a sparse 10 GiB file";
    ::close(fd);
}

RunOptions WithoutRoot()
{
    RunOptions options;
    options.withoutRoot = true;
    return options;
}

RunOptions StdoutClosed()
{
    RunOptions options;
    options.stdoutClosed = true;
    return options;
}

struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> spoil; // turns the good fonts into the hostile case
    const char* expected;                           // the whole standard output, or a prefix of it
    int exitCode;
    RunOptions options{};
    const char* subdirectory = ""; // the font directory, relative to the scratch folder
};

Outcome RunProbe(const ScratchDir& scratch, const Case& c)
{
    // The probe is copied into the scratch folder, so that it can run where any user may read it.
    const fs::path probe = scratch.path() / "probe";
    fs::copy_file(Probe, probe);
    return RunChild({probe.string(), (scratch.path() / "fonts" / c.subdirectory).string()}, c.options);
}

TEST(HostileFonts, EachBadFontPathGivesItsMessageAndExitCode)
{
    const Case cases[] = {
        {"a FIFO with no writer does not block the open",
         [](const fs::path& dir) {
             fs::remove(dir / "textfont.fnt");
             ASSERT_EQ(::mkfifo((dir / "textfont.fnt").c_str(), 0644), 0);
         },
         "File not found: textfont.fnt\n", 1},
        {"a device, endless bytes",
         [](const fs::path& dir) {
             fs::remove(dir / "matrix.fnt");
             fs::create_symlink("/dev/zero", dir / "matrix.fnt");
         },
         "File not found: matrix.fnt\n", 1},
        {"a link that loops",
         [](const fs::path& dir) {
             fs::remove(dir / "grtext.fnt");
             fs::create_symlink("grtext.fnt", dir / "grtext.fnt");
         },
         "File not found: grtext.fnt\n", 1},
        {"a file whose reads fail after the open counts as no whole record",
         [](const fs::path& dir) {
             fs::remove(dir / "grtext.fnt");
             fs::create_symlink("/proc/self/mem", dir / "grtext.fnt");
         },
         "Fontfile too short: grtext.fnt\n", 1},
        {"a font directory that is a plain file",
         [](const fs::path& dir) {
             fs::remove_all(dir);
             WriteBytes(dir, 10);
         },
         "File not found: textfont.fnt\n", 1},
        {"a font path longer than the system allows",
         [](const fs::path&) {},
         "File not found: textfont.fnt\n",
         1,
         {},
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaa"},
        {"a font file nobody may read",
         [](const fs::path& dir) { fs::permissions(dir / "textfont.fnt", fs::perms::none); },
         "File not found: textfont.fnt\n", 1, WithoutRoot()},
        {"a font directory nobody may enter",
         [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_write); },
         "File not found: textfont.fnt\n", 1, WithoutRoot()},
        {"standard output closed: the message is lost, the exit code is not",
         [](const fs::path& dir) { fs::remove(dir / "matrix.fnt"); }, "", 1, StdoutClosed()},
        {"a 10 GiB text font is read only as far as its 2048 bytes",
         [](const fs::path& dir) { MakeHugeSparse(dir / "textfont.fnt", 2048); }, "started, read ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const fs::path dir = scratch.path() / "fonts";
        fs::create_directory(dir);
        WriteGoodFonts(dir);
        c.spoil(dir);
        if (c.options.withoutRoot && !RunningAsRoot()) {
            // Without root the permissions themselves stop us, unless some capability overrides them.
            const bool stopped = ::access((dir / "textfont.fnt").c_str(), R_OK) != 0;
            if (!stopped) {
                GTEST_LOG_(INFO) << "skipped: permissions do not stop this user";
                continue;
            }
        }
        const Outcome outcome = RunProbe(scratch, c);
        if (c.options.withoutRoot && outcome.exitCode == CannotDropRoot) {
            GTEST_LOG_(INFO) << "skipped: this process cannot give up root's rights";
            continue;
        }
        ASSERT_FALSE(outcome.timedOut) << "the start-up hung";
        EXPECT_EQ(outcome.signal, 0);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.out;
        const std::string expected = c.expected;
        if (c.exitCode == 0) {
            ASSERT_EQ(outcome.out.rfind(expected, 0), 0U) << outcome.out;
            // Three fonts of 4304 bytes in all, and the kernel's own report: far below a whole huge file.
            const long long read = std::stoll(outcome.out.substr(expected.size()));
            EXPECT_GE(read, 0);
            EXPECT_LT(read, 1 << 20);
        } else {
            EXPECT_EQ(outcome.out, expected);
        }
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    }
}

} // namespace
} // namespace calcscreen::hostile
