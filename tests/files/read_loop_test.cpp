// Filling a font buffer read by read: reads that a signal interrupts are tried again, and the end of the
// file ends the loop, also when an interrupted read came before it.
#include <calcscreen/files/read_loop.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace calcscreen::test {
namespace {

// One scripted read: bytes delivered (a positive count), 0 for the end of the file, or -1 with an errno.
struct Step {
    int result;
    int error = 0;
};

struct Scripted {
    std::vector<Step> steps;
    std::size_t calls = 0;
    bool overrun = false; // read again after the script was done

    long operator()(std::uint8_t* data, std::size_t size)
    {
        if (calls == steps.size()) {
            overrun = true;
            errno = EIO; // ends any loop that keeps reading
            return -1;
        }
        const Step step = steps[calls++];
        if (step.result < 0) {
            errno = step.error;
            return -1;
        }
        const std::size_t count = std::min(size, static_cast<std::size_t>(step.result));
        std::memset(data, 0xA5, count);
        return static_cast<long>(count); // like read, a success or the end of the file leaves errno alone
    }
};

TEST(ReadLoop, InterruptedReadsAreRetriedAndTheEndOfTheFileEndsTheLoop)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::size_t filled;
    };
    const Case cases[] = {
        {"interrupted, then the end of the file", {{-1, EINTR}, {0}}, 0},
        {"part, interrupted, the end of the file", {{5}, {-1, EINTR}, {0}}, 5},
        {"interrupted twice, then the whole buffer", {{-1, EINTR}, {-1, EINTR}, {16}}, 16},
        {"in pieces with interruptions between", {{3}, {-1, EINTR}, {4}, {-1, EINTR}, {9}}, 16},
        {"in pieces, one of a single byte", {{3}, {1}, {12}}, 16},
        {"more than the buffer holds", {{40}}, 16},
        {"a failed read after an interrupted one", {{2}, {-1, EINTR}, {-1, EIO}}, 2},
        {"an empty file", {{0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::uint8_t, 16> buffer{};
        Scripted read{c.steps};
        errno = 0;
        EXPECT_EQ(FillFromReads(buffer, std::ref(read)), c.filled);
        EXPECT_FALSE(read.overrun) << "read on after the end of the file or a failure";
        EXPECT_EQ(read.calls, c.steps.size());
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xA5), static_cast<long>(c.filled));
    }
}

} // namespace
} // namespace calcscreen::test
