// fontc run as a program where its input never ends, its output cannot be written or its standard
// descriptors are closed: each run ends with its exit code and one clear message, reads no more than it
// needs and leaves no file behind.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef FONTC_PATH
#error "FONTC_PATH must name the fontc program"
#endif

namespace calcscreen::fontc {
namespace {

using namespace test;
namespace fs = std::filesystem;

constexpr std::size_t MB = 1024 * 1024;

struct Result {
    int exitCode = -1; // 128 + the signal when one ended it
    std::string out, err;
};

// The folders of a run: in/ for its inputs, out/ for its outputs (empty unless the run wrote).
struct Folders {
    ScratchDir scratch;
    fs::path in = scratch.path() / "in";
    fs::path out = scratch.path() / "out";
    fs::path errors = scratch.path() / "stderr";
    Folders()
    {
        fs::create_directory(in);
        fs::create_directory(out);
    }
};

Result RunFontc(const Folders& folders, const std::vector<std::string>& arguments, RunOptions options = {})
{
    std::vector<std::string> argv{FONTC_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    options.errors = folders.errors;
    const Outcome outcome = RunChild(argv, options);
    EXPECT_FALSE(outcome.timedOut) << arguments[0];
    return {outcome.signal != 0 ? 128 + outcome.signal : outcome.exitCode, outcome.out,
            Contents(folders.errors)};
}

// fontc with its standard output on a file of the test's choosing, which RunChild does not offer.
Result RunWithOutputOn(const Folders& folders, const fs::path& output,
                       const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv;
#ifdef CALCSCREEN_CHILD_EMULATOR
    argv.push_back(CALCSCREEN_CHILD_EMULATOR);
#endif
    argv.push_back(FONTC_PATH);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& word : argv) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY);
        const int err = ::open(folders.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(125);
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), "", Contents(folders.errors)};
}

std::string ShippedSource(const std::string& name) { return Contents(fs::path(FONT_SOURCE_DIR) / name); }

void WriteFile(const fs::path& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary) << contents;
    ASSERT_EQ(Contents(file), contents) << file;
}

// A device like the machine's /dev/full in the scratch folder, where a test may make one (as root, on a
// file system that allows devices); nothing when it cannot.
std::optional<fs::path> FullDevice(const fs::path& folder)
{
    const fs::path device = folder / "full";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
        return std::nullopt;
    }
    const int fd = ::open(device.c_str(), O_WRONLY);
    const bool full = fd >= 0 && ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    if (fd >= 0) {
        ::close(fd);
    }
    return full ? std::optional(device) : std::nullopt;
}

// Each command that writes to standard output, run by run(folders, arguments) with a standard output that
// takes nothing: exit code 1 and a message naming the cause.
void ExpectLostOutputReported(
    const std::function<Result(const Folders&, const std::vector<std::string>&)>& run, const Folders& folders,
    const std::string& cause)
{
    const fs::path font = folders.in / "matrix.fnt";
    WriteFile(font, std::string(208, '\x3C'));
    const struct {
        std::vector<std::string> arguments;
        bool oneLine; // the whole message is one line (a failed output file adds that nothing was written)
    } cases[] = {
        {{"symbols"}, true},
        {{"--help"}, true},
        {{"--version"}, true},
        {{"decompile", font.string(), "-o", "-"}, false},
    };
    for (const auto& c : cases) {
        const Result result = run(folders, c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments[0];
        EXPECT_TRUE(result.err.starts_with("fontc: cannot write standard output")) << c.arguments[0] << ":\n"
                                                                                   << result.err;
        if (c.oneLine) {
            EXPECT_EQ(result.err, "fontc: cannot write standard output: " + cause + "\n") << c.arguments[0];
        }
    }
    EXPECT_TRUE(Entries(folders.out).empty());
}

TEST(FontcRun, AClosedStandardOutputEndsWithExitCodeOne)
{
    Folders folders;
    ExpectLostOutputReported(
        [](const Folders& f, const std::vector<std::string>& arguments) {
            RunOptions closed;
            closed.stdoutClosed = true;
            return RunFontc(f, arguments, closed);
        },
        folders, "it was closed when the program started");
}

TEST(FontcRun, AFullStandardOutputEndsWithExitCodeOne)
{
    Folders folders;
    const std::optional<fs::path> full = FullDevice(folders.scratch.path());
    if (!full) {
        GTEST_SKIP() << "no full device could be made here (it needs root and a file system with devices)";
    }
    ExpectLostOutputReported(
        [&](const Folders& f, const std::vector<std::string>& arguments) {
            return RunWithOutputOn(f, *full, arguments);
        },
        folders, std::strerror(ENOSPC));
}

// A memory file sealed against writing: each write fails with the system's own "Operation not permitted".
TEST(FontcRun, ASealedStandardOutputReportsTheSystemsError)
{
#ifdef MFD_ALLOW_SEALING
    Folders folders;
    const int sealed = ::memfd_create("sealed", MFD_ALLOW_SEALING);
    ASSERT_GE(sealed, 0) << std::strerror(errno);
    ASSERT_EQ(::fcntl(sealed, F_ADD_SEALS, F_SEAL_WRITE), 0) << std::strerror(errno);
    // The child opens the same file through its own descriptor, which it inherits.
    const fs::path output = "/proc/self/fd/" + std::to_string(sealed);
    ExpectLostOutputReported(
        [&](const Folders& f, const std::vector<std::string>& arguments) {
            return RunWithOutputOn(f, output, arguments);
        },
        folders, std::strerror(EPERM));
    ::close(sealed);
#else
    GTEST_SKIP() << "no memory files here";
#endif
}

TEST(FontcRun, ClosedStandardDescriptorsAreNeverTakenByFontcsFiles)
{
    Folders folders;
    const fs::path source = folders.in / "matrix.txt";
    WriteFile(source, ShippedSource("matrix.txt"));
    const fs::path font = folders.out / "matrix.fnt";
    // With standard output closed, the output written beside its target must not become standard output.
    RunOptions outputClosed;
    outputClosed.stdoutClosed = true;
    const Result compiled =
        RunFontc(folders, {"compile", source.string(), "-o", font.string()}, outputClosed);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.err;
    EXPECT_EQ(Contents(font).size(), 208U);
    EXPECT_EQ(Entries(folders.out).size(), 1U);
    fs::remove(font);
    // A closed standard input is no empty one.
    RunOptions inputClosed;
    inputClosed.stdinClosed = true;
    const Result closedInput = RunFontc(folders, {"compile", "-", "-o", font.string()}, inputClosed);
    EXPECT_EQ(closedInput.exitCode, 1);
    EXPECT_EQ(closedInput.err,
              "fontc: cannot read standard input: it is closed\nfontc: nothing was written\n");
    EXPECT_TRUE(Entries(folders.out).empty());
}

// Writes head and then pattern again and again into a FIFO, until its reader has gone or cap bytes are
// written; Written() is how many bytes went in.
class Feeder {
  public:
    Feeder(fs::path fifo, std::string head, std::string pattern, std::size_t cap)
        : fifo_(std::move(fifo)), head_(std::move(head)), pattern_(std::move(pattern)), cap_(cap),
          thread_([this] { Feed(); })
    {
    }
    ~Feeder() { Join(); }
    Feeder(const Feeder&) = delete;
    Feeder& operator=(const Feeder&) = delete;

    std::size_t Written()
    {
        Join();
        return written_;
    }

  private:
    void Join()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Feed()
    {
        // Opened without waiting, so that a reader that never comes cannot hold the test.
        int fd = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
            fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (fd < 0) {
            return;
        }
        ::fcntl(fd, F_SETFL, 0);
        std::string chunk = head_;
        while (chunk.size() < 64 * 1024) {
            chunk += pattern_;
        }
        std::size_t offset = 0;
        while (written_ < cap_) {
            const ssize_t put = ::write(fd, chunk.data() + offset, chunk.size() - offset);
            if (put <= 0) {
                break; // the reader has gone (EPIPE)
            }
            written_ += static_cast<std::size_t>(put);
            offset += static_cast<std::size_t>(put);
            if (offset == chunk.size()) {
                chunk = pattern_;
                while (chunk.size() < 64 * 1024) {
                    chunk += pattern_;
                }
                offset = 0;
            }
        }
        ::close(fd);
    }

    fs::path fifo_;
    std::string head_, pattern_;
    std::size_t cap_;
    std::size_t written_ = 0;
    std::thread thread_;
};

// Inputs without end, through a FIFO by name or on standard input: a compiled font is read only as far as
// its size and one byte more, a source or BDF font up to the bound of 64 MB, which its message names.
TEST(FontcRun, EndlessInputIsReadOnlyAsFarAsNeeded)
{
    std::signal(SIGPIPE, SIG_IGN); // the feeder sees EPIPE when fontc stops reading
    const std::string zeros(1, '\0');
    const struct {
        const char* what;
        std::vector<std::string> arguments; // "IN" is the input, "OUT" the output file
        bool onStandardInput;
        std::string head, pattern;
        int exitCode;
        std::string message;
    } cases[] = {
        {"zeros to decompile",
         {"decompile", "IN", "--kind", "text", "-o", "OUT"},
         false,
         "",
         zeros,
         0,
         "is more than 2048 bytes; fontc reads only its first 2048"},
        {"zeros to sheet",
         {"sheet", "IN", "--kind", "graph", "-o", "OUT"},
         true,
         "",
         zeros,
         0,
         "<stdin> is more than 2048 bytes; fontc reads only its first 2048"},
        {"zeros to compile",
         {"compile", "IN", "-o", "OUT"},
         false,
         "",
         zeros,
         1,
         "is no font source but binary data"},
        {"zeros to import-bdf",
         {"import-bdf", "IN", "--kind", "text", "-o", "OUT"},
         true,
         "",
         zeros,
         1,
         "<stdin> is larger than 64 MB"},
        {"a comment to compile",
         {"compile", "IN", "-o", "OUT"},
         true,
         "font text\n",
         "; more\n",
         1,
         "<stdin> is larger than 64 MB"},
        {"a comment to decompile",
         {"decompile", "IN", "--kind", "text", "-o", "OUT"},
         false,
         "",
         "; more\n",
         1,
         "is larger than 64 MB"},
        {"a comment to sheet",
         {"sheet", "IN", "-o", "OUT"},
         false,
         "",
         "; more\n",
         1,
         "is larger than 64 MB"},
        {"a BDF comment to import-bdf",
         {"import-bdf", "IN", "--kind", "graph", "-o", "OUT"},
         false,
         "STARTFONT 2.1\n",
         "COMMENT more\n",
         1,
         "is larger than 64 MB"},
    };
    for (const auto& c : cases) {
#ifdef CALCSCREEN_CHILD_EMULATOR
        if (c.message.find("64 MB") != std::string::npos) {
            continue; // 64 MB through an emulated reader takes minutes; the native run reads them
        }
#endif
        Folders folders;
        const fs::path fifo = folders.in / "endless";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::vector<std::string> arguments = c.arguments;
        for (std::string& word : arguments) {
            word = word == "IN"    ? (c.onStandardInput ? "-" : fifo.string())
                   : word == "OUT" ? (folders.out / "output").string()
                                   : word;
        }
        RunOptions options;
        if (c.onStandardInput) {
            options.input = fifo;
        }
        // More than any bound of fontc, so that a reader that reads on is seen.
        Feeder feeder(fifo, c.head, c.pattern, 80 * MB);
        const Result run = RunFontc(folders, arguments, options);
        const std::size_t written = feeder.Written();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ":\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ":\n" << run.err;
        // A compiled font's 2049 bytes, or the text bound, and what the pipe holds besides.
        const bool bounded = c.message.find("64 MB") != std::string::npos;
        EXPECT_LT(written, bounded ? 66 * MB : 1 * MB) << c.what;
        EXPECT_EQ(Entries(folders.out).size(), c.exitCode == 0 ? 1U : 0U) << c.what;
    }
}

TEST(FontcRun, AHugeFontFileIsReadOnlyAsFarAsItsFont)
{
    Folders folders;
    const fs::path huge = folders.in / "huge.fnt";
    WriteFile(huge, std::string(208, '\x3C'));
    fs::resize_file(huge, std::uintmax_t{2} << 30); // a hole of nearly 2 GiB after the font
    const Result run = RunFontc(folders, {"decompile", huge.string(), "--kind", "matrix", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "fontc: note: " + huge.string() +
                           " is 2147483648 bytes; fontc reads only its first 208, as the library does\n");
    EXPECT_NE(run.out.find("font matrix"), std::string::npos);
}

// A write that fails (here past a limit on the size of files, as on a full disk, with SIGXFSZ at its default
// as a shell leaves it) says why, with the file's name, and leaves nothing behind, whether it fails in the
// write itself or as the file is closed.
TEST(FontcRun, AFailedWriteSaysWhyAndLeavesNoFile)
{
    const struct {
        const char* what;
        std::vector<std::string> arguments; // "IN" the input, "OUT" the output
        std::string input;
        std::string failing; // the file whose write fails: "OUT", or one of the sheet's scratch fonts
    } cases[] = {
        {"a compiled font, short of the file buffer",
         {"compile", "IN", "-o", "OUT"},
         ShippedSource("grtext.txt"),
         "OUT"},
        {"a decompiled font, longer than it",
         {"decompile", "IN", "--kind", "text", "-o", "OUT"},
         std::string(2048, '\x55'),
         "OUT"},
        {"a sheet, whose fonts go to a scratch folder first",
         {"sheet", "IN", "-o", "OUT"},
         ShippedSource("textfont.txt"),
         "textfont.fnt"},
    };
    for (const auto& c : cases) {
        Folders folders;
        const fs::path temporary = folders.scratch.path() / "tmp";
        fs::create_directory(temporary);
        const fs::path input = folders.in / "input";
        WriteFile(input, c.input);
        const fs::path output = folders.out / "output";
        std::vector<std::string> arguments = c.arguments;
        for (std::string& word : arguments) {
            word = word == "IN" ? input.string() : word == "OUT" ? output.string() : word;
        }
        RunOptions options;
        options.fileSizeLimit = 1024;
        options.fileSizeSignal = true;
        options.environment["TMPDIR"] = temporary.string();
        const Result run = RunFontc(folders, arguments, options);
        const std::string failing = c.failing == "OUT" ? output.string() : c.failing;
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.err.find("cannot write "), std::string::npos) << c.what << ":\n" << run.err;
        EXPECT_NE(run.err.find(failing + ": " + std::strerror(EFBIG)), std::string::npos) << c.what << ":\n"
                                                                                          << run.err;
        EXPECT_TRUE(Entries(folders.out).empty()) << c.what;
        EXPECT_TRUE(Entries(temporary).empty()) << c.what;
    }
}

// /dev/stdout into a pipe names no file (/proc's link says "pipe:[N]"): the pipe is written straight.
TEST(FontcRun, AnOutputNamedThroughDevStdoutIntoAPipeIsWrittenStraight)
{
    Folders folders;
    const fs::path source = folders.in / "grtext.txt";
    WriteFile(source, ShippedSource("grtext.txt"));
    const fs::path compiled = folders.out / "grtext.fnt";
    ASSERT_EQ(RunFontc(folders, {"compile", source.string(), "-o", compiled.string()}).exitCode, 0);
    const Result run = RunFontc(folders, {"compile", source.string(), "-o", "/dev/stdout"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Contents(compiled));
}

// A file in a folder that anyone may write to but with the sticky bit set cannot be replaced by another
// user: the rename fails, fontc says so, and the file stays as it was.
TEST(FontcRun, AFailedRenameSaysWhyAndKeepsTheFile)
{
    if (!RunningAsRoot()) {
        GTEST_SKIP() << "needs root, to own a file that another user then cannot replace";
    }
    Folders folders;
    const fs::path program = folders.scratch.path() / "fontc";
    fs::copy_file(FONTC_PATH, program); // where the other user can run it
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    const fs::path source = folders.in / "matrix.txt";
    WriteFile(source, ShippedSource("matrix.txt"));
    fs::permissions(folders.in, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    const fs::path shared = folders.scratch.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path target = shared / "matrix.fnt";
    WriteFile(target, "the old font");

    RunOptions options;
    options.withoutRoot = true;
    options.errors = folders.errors;
    const Outcome outcome =
        RunChild({program.string(), "compile", source.string(), "-o", target.string()}, options);
    if (outcome.exitCode == CannotDropRoot) {
        GTEST_SKIP() << "this machine does not let a child become another user";
    }
    const std::string err = Contents(folders.errors);
    EXPECT_EQ(outcome.exitCode, 1) << err;
    EXPECT_NE(err.find("cannot write " + target.string() + ": " + std::strerror(EPERM)), std::string::npos)
        << err;
    EXPECT_EQ(Contents(target), "the old font");
    EXPECT_EQ(Entries(shared), std::vector<fs::path>{"matrix.fnt"});
}

} // namespace
} // namespace calcscreen::fontc
