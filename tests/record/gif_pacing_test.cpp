// A window's frames at their pace: delays from one change to the next, changes under 2/100 s apart in one
// frame, a still screen lengthening the last frame, and a frame too long for one delay field continued.
#include "gif_read.hpp"
#include "scratch_dir.hpp"
#include <calcscreen/record/gif_pacing.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calcscreen::test {
namespace {

std::vector<std::uint8_t> Screen(int id)
{
    std::vector<std::uint8_t> screen(ScreenSize, 0);
    for (int y = 40; y < 60; ++y) {
        for (int x = 10 * id; x < 10 * id + 30; ++x) {
            screen[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(id + 1);
        }
    }
    return screen;
}

struct Shown {
    long time; // hundredths of a second
    int screen;
};

struct Case {
    std::string name;
    std::vector<Shown> shown;
    long end;
    std::vector<int> frames; // the screen each frame shows
    std::vector<int> delays;
};

TEST(PacedFrames, FramesLastFromOneChangeToTheNext)
{
    const std::vector<Case> cases{
        {"changes far apart", {{0, 0}, {10, 1}, {35, 2}}, 135, {0, 1, 2}, {10, 25, 100}},
        {"changes under 2/100 s apart share a frame", {{0, 0}, {1, 1}, {5, 2}, {6, 3}}, 20, {1, 3}, {5, 15}},
        {"a still screen lengthens the last frame", {{0, 0}, {50, 0}, {80, 1}, {90, 1}}, 81, {0, 1}, {80, 2}},
        {"a change undone within 2/100 s", {{0, 0}, {10, 1}, {11, 0}}, 40, {0, 0}, {10, 30}},
        {"longer than a delay field holds", {{0, 0}, {70000, 1}}, 70010, {0, 0, 1}, {65535, 4465, 10}},
        {"the run ends on a long still screen", {{5, 2}}, 5 + 65536, {2, 2}, {65534, 2}},
    };
    const GifPalette palette{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir scratch;
        {
            GifStream stream(scratch.path() / "paced.gif");
            PacedFrames pace(stream);
            for (const Shown& shown : c.shown) {
                const auto screen = Screen(shown.screen);
                pace.Show(ScreenBytes(screen.data(), ScreenSize), palette, shown.time);
            }
            pace.End(c.end);
            stream.Finish();
        }
        const Gif gif = ReadGif(scratch.path() / "paced.gif");
        ASSERT_EQ(gif.frames.size(), c.frames.size());
        std::vector<int> delays;
        for (std::size_t n = 0; n < gif.frames.size(); ++n) {
            EXPECT_EQ(gif.frames[n].indices, Screen(c.frames[n])) << "frame " << n;
            delays.push_back(gif.frames[n].delay);
        }
        EXPECT_EQ(delays, c.delays);
    }
}

} // namespace
} // namespace calcscreen::test
