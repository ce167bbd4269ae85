// PrintScreen's picture names: a second picture in the same second gets the next free name, and the search
// ends.
#include <calcscreen/sdl/picture_name.hpp>

#include "scratch_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace calcscreen {
namespace {

// Each case seeds a set of taken names, and the predicate both answers from that set and counts
// its calls, so the test fixes the name returned and the number of names tried. With 1 and 3
// taken, the gap at 2 is found on the second call.
TEST(PictureName, FirstNameNotTaken)
{
    const std::string base = "screendemo-20260101-120000";
    // The first name carries no number, so numbered(1) ends in 120000.png and numbered(2) in
    // 120000-2.png; there is no -1.
    const auto numbered = [&](int n) { return base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png"; };
    const struct {
        std::set<int> taken; // 1 stands for the name without a number
        int expected;
    } cases[] = {
        {{}, 1}, {{1}, 2}, {{1, 2}, 3}, {{1, 3}, 2}, {{2}, 1}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
    };
    for (const auto& c : cases) {
        std::set<std::string> taken;
        for (const int n : c.taken) {
            taken.insert(numbered(n));
        }
        int asked = 0;
        const auto isTaken = [&](const std::filesystem::path& name) {
            // Turns an endless search into a failure; the longest case needs 12 calls.
            if (++asked > 100) {
                throw std::runtime_error("the search for a free name does not end");
            }
            return taken.count(name.string()) != 0;
        };
        EXPECT_EQ(FreePictureName(base, isTaken).string(), numbered(c.expected))
            << c.taken.size() << " taken";
        EXPECT_EQ(asked, c.expected) << "each name is asked about once";
    }
}

TEST(PictureName, FilesInAFolder)
{
    test::ScratchDir dir;
    const std::string base = (dir.path() / "shot").string();
    // Counts over all three rounds, which need 1 + 2 + 3 calls.
    int asked = 0;
    const auto exists = [&](const std::filesystem::path& name) {
        if (++asked > 100) {
            throw std::runtime_error("the search for a free name does not end");
        }
        return std::filesystem::exists(name);
    };
    for (const char* expected : {"shot.png", "shot-2.png", "shot-3.png"}) {
        const std::filesystem::path file = FreePictureName(base, exists);
        EXPECT_EQ(file, dir.path() / expected);
        // The unnamed stream closes at the end of this statement, so the file exists before the
        // next round searches; without it every round would get shot.png.
        std::ofstream(file) << "picture";
    }
}

} // namespace
} // namespace calcscreen
