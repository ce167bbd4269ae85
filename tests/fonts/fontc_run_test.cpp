// fontc run as a program where its input never ends: each run ends with its exit code and one clear
// message, reads no more than it needs and leaves no file behind.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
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

void WriteFile(const fs::path& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary) << contents;
    ASSERT_EQ(Contents(file), contents) << file;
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

} // namespace
} // namespace calcscreen::fontc
