// Every allocation of a screenshot, of a recording and of the headless key reading, failed one at a time:
// each failure is reported (an exception naming the file, or the run's message and exit code 1) and leaves
// no file behind, neither a partial output nor a temporary one (a run stopped by a failure finishes its
// recording, whole, as any stopped run does).
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace calcscreen::hostile {
namespace {

using namespace test;
namespace fs = std::filesystem;

const fs::path Probe = ALLOCATION_PROBE;

TEST(Allocation, EachFailedAllocationIsReportedAndLeavesNoFile)
{
    const struct {
        const char* operation;
        const char* output;
        const char* message; // what the report holds
        int failure;         // the exit code of a reported failure
    } cases[] = {
        {"screenshot", "shot.png", "cannot write screenshot shot.png", 3},
        {"recording", "run.gif", "out of memory", 1},
        {"keys", "", "out of memory for the keys typed", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const ScratchDir scratch;
        for (const char* font : {"textfont.fnt", "grtext.fnt", "matrix.fnt"}) {
            fs::copy_file(Probe.parent_path() / font, scratch.path() / font);
        }
        std::ofstream(scratch.path() / "keys") << std::string(4000, 'k'); // more than one block of keys
        int failures = 0;
        for (long k = 1; k < 400; ++k) {
            RunOptions options;
            options.directory = scratch.path();
            options.input = scratch.path() / "keys";
            options.errors = scratch.path() / "errors";
            const Outcome outcome = RunChild({Probe.string(), c.operation, std::to_string(k)}, options);
            if (outcome.exitCode == 0) {
                break; // k is past the operation's last allocation
            }
            ++failures;
            EXPECT_EQ(outcome.exitCode, c.failure) << "allocation " << k << ": " << Contents(options.errors);
            EXPECT_NE(Contents(options.errors).find(c.message), std::string::npos)
                << "allocation " << k << ": " << Contents(options.errors);
            for (const auto& entry : fs::directory_iterator(scratch.path())) {
                const std::string name = entry.path().filename().string();
                // A run stopped by a failure elsewhere still finishes its recording, whole.
                const std::string bytes = name == c.output ? Contents(entry.path()) : "";
                const bool wholeRecording =
                    name == "run.gif" && bytes.rfind("GIF89a", 0) == 0 && bytes.back() == ';';
                EXPECT_TRUE(name == "keys" || name == "errors" || name.ends_with(".fnt") || wholeRecording)
                    << "allocation " << k << " left " << name;
            }
        }
        EXPECT_GT(failures, 0) << "no allocation was failed";
    }
}

} // namespace
} // namespace calcscreen::hostile
