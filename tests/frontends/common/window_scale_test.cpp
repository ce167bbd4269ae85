// A display front end's scale: from the desktop's size when a window opens, and in an area.
#include <calcscreen/common/window_scale.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace calcscreen {
namespace {

TEST(WindowScale, FromTheDesktopsSize)
{
    const DesktopArea none{};
    const struct {
        const char* name;
        unsigned requested;
        int height; // picture rows: 200, or 240 with the aspect
        double ratio;
        DesktopArea usable, display;
        unsigned scale;
        bool held;
        int width, windowHeight; // the window, in window coordinates
    } cases[] = {
        // Default: at most 9/10 of the usable area. 1152 / 320 = 3.6 across, 921.6 / 200 = 4.6 down.
        {"default", 0, 200, 1, {true, 1280, 1024}, none, 3, false, 960, 600},
        {"default with the aspect", 0, 240, 1, {true, 1280, 1024}, none, 3, false, 960, 720},
        {"default on a wide desktop", 0, 200, 1, {true, 3840, 1000}, none, 4, false, 1280, 800},
        // A drawable twice the window's size: 2560 x 1600 physical pixels give 7, in a window of half that.
        {"HiDPI ratio 2", 0, 200, 2, {true, 1280, 800}, none, 7, false, 1120, 700},
        {"HiDPI ratio 1.5 rounds the window up", 0, 200, 1.5, {true, 1280, 720}, none, 4, false, 854, 534},
        {"a desktop too small for scale 1", 0, 200, 1, {true, 200, 100}, none, 1, false, 320, 200},
        // The usable area unknown or empty: the whole display stands in; neither known: 2.
        {"no usable height", 0, 200, 1, {true, 1920, 0}, {true, 1920, 1080}, 4, false, 1280, 800},
        {"no usable width", 0, 200, 1, {true, 0, 1080}, {true, 1920, 1080}, 4, false, 1280, 800},
        {"usable area unknown", 0, 200, 1, {false, 1280, 1024}, {true, 1920, 1080}, 4, false, 1280, 800},
        {"nothing known", 0, 200, 1, {true, 1920, 0}, {true, 0, 0}, 2, false, 640, 400},
        {"nothing known, HiDPI", 0, 200, 2, none, none, 2, false, 320, 200},
        {"a broken pixel ratio counts as 1",
         0,
         200,
         std::nan(""),
         {true, 1280, 1024},
         none,
         3,
         false,
         960,
         600},
        {"a zero pixel ratio counts as 1", 0, 200, 0, {true, 1280, 1024}, none, 3, false, 960, 600},
        // Requested: kept up to the largest scale whose picture fits the whole usable area.
        {"requested, fits", 3, 200, 1, {true, 1280, 1024}, none, 3, false, 960, 600},
        {"requested, just fits", 4, 200, 1, {true, 1280, 1024}, none, 4, false, 1280, 800},
        {"requested, one too many", 5, 200, 1, {true, 1280, 1024}, none, 4, true, 1280, 800},
        {"requested 64", 64, 200, 1, {true, 1280, 1024}, none, 4, true, 1280, 800},
        {"requested 64 with the aspect", 64, 240, 1, {true, 1280, 1024}, none, 4, true, 1280, 960},
        {"requested 64, HiDPI ratio 2", 64, 200, 2, {true, 1280, 800}, none, 8, true, 1280, 800},
        {"requested 8, HiDPI ratio 2", 8, 200, 2, {true, 1280, 800}, none, 8, false, 1280, 800},
        {"requested on a tiny desktop", 3, 200, 1, {true, 200, 100}, none, 1, true, 320, 200},
        {"requested, no usable height", 64, 200, 1, {true, 1920, 0}, {true, 1920, 1080}, 5, true, 1600, 1000},
        {"requested, nothing known", 64, 200, 1, none, none, 64, false, 20480, 12800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowScale got = ChooseWindowScale(c.requested, c.height, c.ratio, c.usable, c.display);
        EXPECT_EQ(got.scale, c.scale);
        EXPECT_EQ(got.held, c.held);
        EXPECT_EQ(got.windowWidth, c.width);
        EXPECT_EQ(got.windowHeight, c.windowHeight);
    }
}

TEST(WindowScale, SmallestWindowIsOnePhysicalPixelPerDot)
{
    const struct {
        double ratio;
        int height, width, windowHeight;
    } cases[] = {{1, 200, 320, 200}, {1, 240, 320, 240}, {2, 200, 160, 100}, {1.5, 240, 214, 160}};
    for (const auto& c : cases) {
        const WindowScale got = ChooseWindowScale(0, c.height, c.ratio, {true, 1280, 1024}, {});
        EXPECT_EQ(got.minimumWidth, c.width) << c.ratio;
        EXPECT_EQ(got.minimumHeight, c.windowHeight) << c.ratio;
    }
}

} // namespace
} // namespace calcscreen
