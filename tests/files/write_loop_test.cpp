// Writing a buffer write by write: interrupted writes are tried again, a write that writes nothing ends the
// loop as a full disk does instead of repeating for ever, and a failure ends it with its error.
#include <calcscreen/files/write_loop.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <vector>

namespace calcscreen::test {
namespace {

// One scripted write: bytes taken (0 or more), or -1 with an errno.
struct Step {
    long result;
    int error = 0;
};

struct Scripted {
    std::vector<Step> steps;
    std::size_t calls = 0;
    std::size_t taken = 0;
    bool overrun = false; // written again after the script was done

    long operator()(const std::uint8_t* /*data*/, std::size_t size)
    {
        if (calls == steps.size()) {
            overrun = true;
            errno = EIO; // ends any loop that keeps writing
            return -1;
        }
        const Step step = steps[calls++];
        if (step.result < 0) {
            errno = step.error;
            return -1;
        }
        const long count = std::min(step.result, static_cast<long>(size));
        taken += static_cast<std::size_t>(count);
        return count;
    }
};

TEST(WriteLoop, InterruptedWritesAreRetriedAndAWriteOfNothingEndsTheLoop)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int error;
        std::size_t taken;
    };
    const Case cases[] = {
        {"all at once", {{16}}, 0, 16},
        {"in pieces with interruptions between", {{3}, {-1, EINTR}, {4}, {-1, EINTR}, {9}}, 0, 16},
        {"a write of nothing at the start", {{0}}, ENOSPC, 0},
        {"a write of nothing after a part", {{5}, {-1, EINTR}, {0}}, ENOSPC, 5},
        {"a failure after a part", {{2}, {-1, EFBIG}}, EFBIG, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<std::uint8_t, 16> bytes{};
        Scripted write{c.steps};
        EXPECT_EQ(DrainToWrites(bytes, std::ref(write)), c.error);
        EXPECT_FALSE(write.overrun) << "wrote on after the end or a failure";
        EXPECT_EQ(write.calls, c.steps.size());
        EXPECT_EQ(write.taken, c.taken);
    }
}

} // namespace
} // namespace calcscreen::test
