// fontc's sheet command where memory runs out: operator new is replaced in this program, and each allocation
// of a run fails in turn. Every run that met a failure says it ran out of memory, exits with 1 and leaves
// nothing behind: no scratch folder, no output. (The sheet goes to standard output: how the file layer's own
// writes meet a failed allocation is its own tests' matter.)
#include "command_line.hpp"
#include "failing_allocator.hpp"
#include "files.hpp"
#include "scratch_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <streambuf>
#include <unistd.h>

namespace calcscreen::fontc {
namespace {

namespace fs = std::filesystem;

// Standard output on a file while it is held: what fontc writes there, read without allocating into it.
class CapturedOutput {
  public:
    explicit CapturedOutput(const fs::path& file)
        : file_(::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644)), saved_(::dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        ::dup2(file_, STDOUT_FILENO);
    }
    ~CapturedOutput()
    {
        std::fflush(stdout);
        std::clearerr(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        ::close(file_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

  private:
    int file_, saved_;
};

// Keeps what a stream is given without allocating, so that capturing a message cannot fail.
class FixedBuffer : public std::streambuf {
  public:
    FixedBuffer() { setp(space_.data(), space_.data() + space_.size()); }
    std::string Text() const { return std::string(pbase(), pptr()); }

  private:
    std::array<char, 256 * 1024> space_{};
};

TEST(SheetWithoutMemory, EachFailedAllocationIsReportedAndLeavesNoFile)
{
    test::ScratchDir scratch;
    const fs::path font = scratch.path() / "matrix.fnt";
    std::ofstream(font, std::ios::binary) << std::string(208, '\x3C');
    const fs::path temporary = scratch.path() / "tmp";
    fs::create_directory(temporary);
    ::setenv("TMPDIR", temporary.c_str(), 1); // where the sheet's scratch fonts go
    const fs::path output = scratch.path() / "standard-output";
    std::string arguments[] = {"fontc", "sheet", font.string(), "-o", "-"};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                    arguments[4].data()};

    for (long failing = 1;; ++failing) {
        auto errors = std::make_unique<FixedBuffer>();
        std::streambuf* const standardError = std::cerr.rdbuf(errors.get());
        int exitCode = 0;
        bool failed = false;
        {
            const CapturedOutput captured(output);
            test::FailAllocation(failing);
            exitCode = RunCommandLine(5, argv);
            failed = test::AllocationFailed();
            test::FailAllocation(0);
        }
        std::cerr.rdbuf(standardError);
        const std::string message = errors->Text();
        if (!failed) {
            // Every allocation of the run has failed once: the run that met none makes the sheet.
            EXPECT_EQ(exitCode, 0) << message;
            EXPECT_TRUE(test::Contents(output).starts_with("\x89PNG"));
            EXPECT_GT(failing, 100);
            break;
        }
        std::string lowered = message;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(exitCode, 1) << "allocation " << failing << ":\n" << message;
        EXPECT_NE(lowered.find("memory"), std::string::npos) << "allocation " << failing << ":\n" << message;
        EXPECT_TRUE(message.ends_with("fontc: nothing was written\n")) << "allocation " << failing;
        EXPECT_TRUE(test::Contents(output).empty()) << "allocation " << failing;
        ASSERT_TRUE(test::Entries(temporary).empty()) << "allocation " << failing << ":\n" << message;
    }
}

} // namespace
} // namespace calcscreen::fontc
