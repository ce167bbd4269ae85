// The GIF stream against giflib's decoder: every frame, composed as a viewer composes it, is the screen and
// palette it was given, however little or much changed; a changed palette brings its own colour table.
#include "files.hpp"
#include "gif_read.hpp"
#include "scratch_dir.hpp"
#include <calcscreen/record/gif_stream.hpp>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace calcscreen::test {
namespace {

using Screen = std::vector<std::uint8_t>;

struct Step {
    Screen screen;
    GifPalette palette;
};

// Blue differs for every entry, so no two entries share a colour; shift changes red alone, and in
// all the entries. Sums wrap at 256: Ramp(7) gives entry 250 a red of 1.
GifPalette Ramp(int shift)
{
    GifPalette palette{};
    for (int i = 0; i < 256; ++i) {
        palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i + shift),
                                                static_cast<std::uint8_t>(i * 3),
                                                static_cast<std::uint8_t>(255 - i)};
    }
    return palette;
}

Screen Pattern()
{
    Screen screen(ScreenSize);
    for (std::size_t p = 0; p < screen.size(); ++p) {
        // Blocks 20 dots wide and 8 high, 16 to a row, numbered in order: x 25, y 9 gives 1 * 16 +
        // 1 = 17. The 25 rows of blocks run past 255, so the cast makes row 16 repeat row 0.
        screen[p] = static_cast<std::uint8_t>((p / 320 / 8) * 16 + (p % 320) / 20);
    }
    return screen;
}

// Does not clip: a box past the right edge would run on into the next line, and one past the
// bottom would write outside the screen.
void Box(Screen& screen, int left, int top, int width, int height, std::uint8_t value)
{
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            screen[static_cast<std::size_t>(y * 320 + x)] = value;
        }
    }
}

ScreenBytes Bytes(const Screen& screen) { return ScreenBytes(screen.data(), ScreenSize); }

// Compares a decoded frame with its step in three ways: the indexes, the colour of each dot, and
// the entire colour table. A failed ASSERT here leaves only this function; the calling test goes
// on.
void ExpectShows(const GifFrame& frame, const Step& step, std::size_t n)
{
    ASSERT_EQ(frame.indices, step.screen) << "frame " << n << ": indices";
    std::size_t wrong = 0;
    for (std::size_t p = 0; p < ScreenSize; ++p) {
        const GifColour want = step.palette[step.screen[p]];
        const Rgb got = frame.colours[p];
        // Counted instead of checked dot by dot, so a wrong palette gives one failure line and not
        // thousands.
        wrong += got.red != want.red || got.green != want.green || got.blue != want.blue;
    }
    EXPECT_EQ(wrong, 0U) << "frame " << n << ": dots of the wrong colour";
    // Entries that no dot uses are compared too; the case that recolours entry 99 on a screen of
    // zeros depends on it.
    for (std::size_t i = 0; i < 256; ++i) {
        const GifColour want = step.palette[i];
        ASSERT_EQ(frame.table[i], (Rgb{want.red, want.green, want.blue})) << "frame " << n << " entry " << i;
    }
}

struct Case {
    std::string name;
    std::function<std::vector<Step>()> steps;
    // The largest rectangle each frame after the first may store, in dots; 0: any.
    int largestArea = 0;
};

std::vector<Case> Cases()
{
    return {
        {"one character drawn at a time",
         [] {
             std::vector<Step> steps{{Pattern(), Ramp(0)}};
             for (int c = 0; c < 5; ++c) {
                 // A copy of the previous step, so earlier characters stay and only the new 6 x 8
                 // cell differs: 48 dots, exactly the area allowed.
                 Step next = steps.back();
                 Box(next.screen, 132 + 6 * c, 2, 6, 8, static_cast<std::uint8_t>(200 + c));
                 next.screen[static_cast<std::size_t>(5 * 320 + 134 + 6 * c)] = 1; // a dark dot inside
                 steps.push_back(next);
             }
             return steps;
         },
         48},
        {"nothing changed",
         [] {
             return std::vector<Step>{{Pattern(), Ramp(0)}, {Pattern(), Ramp(0)}, {Pattern(), Ramp(0)}};
         },
         1},
        {"palette changed, screen not",
         [] {
             std::vector<Step> steps{{Pattern(), Ramp(0)}, {Pattern(), Ramp(7)}, {Pattern(), Ramp(0)}};
             GifPalette one = Ramp(0);
             one[3] = {1, 2, 3}; // index 3 is in one 20-dot column band only
             steps.push_back({Pattern(), one});
             return steps;
         },
         0},
        {"an entry not on the screen recoloured",
         [] {
             Screen black(ScreenSize, 0);
             GifPalette other = Ramp(0);
             other[99] = {9, 9, 9};
             // No visible dot changes, so the second frame may store one dot at most, but its
             // colour table must still carry the new entry.
             return std::vector<Step>{{black, Ramp(0)}, {black, other}};
         },
         1},
        {"whole screen, every index in use",
         [] {
             Screen all(ScreenSize);
             for (std::size_t p = 0; p < all.size(); ++p) {
                 // Neighbouring dots in a line never have the same value: the first term steps up
                 // by 7 or falls by 244, and the second changes by 4 at most. The largest value is
                 // 250 + 4 = 254.
                 all[p] = static_cast<std::uint8_t>(p * 7 % 251 + (p & 4));
             }
             Screen inverse = all;
             for (auto& dot : inverse) {
                 dot = static_cast<std::uint8_t>(255 - dot);
             }
             return std::vector<Step>{
                 {Pattern(), Ramp(0)}, {all, Ramp(0)}, {inverse, Ramp(5)}, {all, Ramp(5)}};
         },
         0},
    };
}

TEST(GifStream, EveryFrameIsTheScreenItWasGiven)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const ScratchDir scratch;
        const std::vector<Step> steps = c.steps();
        {
            GifStream stream(scratch.path() / "run.gif");
            for (std::size_t n = 0; n < steps.size(); ++n) {
                stream.Append(Bytes(steps[n].screen), steps[n].palette, static_cast<std::uint16_t>(10 + n));
            }
            stream.Finish();
        }
        const Gif gif = ReadGif(scratch.path() / "run.gif");
        ASSERT_EQ(gif.width, 320);
        ASSERT_EQ(gif.height, 200);
        ASSERT_EQ(gif.frames.size(), steps.size());
        for (std::size_t n = 0; n < steps.size(); ++n) {
            ExpectShows(gif.frames[n], steps[n], n);
            EXPECT_EQ(gif.frames[n].delay, static_cast<int>(10 + n));
            // The comparison is with the first step's palette, not the previous one: in the
            // palette case the frames expect no, yes, no and yes, the third having gone back to
            // the first palette.
            EXPECT_EQ(gif.frames[n].localTable, steps[n].palette != steps[0].palette) << "frame " << n;
            if (n > 0 && c.largestArea > 0) {
                EXPECT_LE(gif.frames[n].width * gif.frames[n].height, c.largestArea) << "frame " << n;
            }
        }
        EXPECT_EQ(Entries(scratch.path()), std::vector<std::filesystem::path>{"run.gif"});
    }
}

TEST(GifStream, ReplacedAndLengthenedFramesComposeAsShown)
{
    const ScratchDir scratch;
    Screen first = Pattern();
    Screen second = first;
    Box(second, 10, 10, 50, 30, 77);
    Screen third = second;
    Box(third, 200, 100, 5, 5, 78);
    {
        GifStream stream(scratch.path() / "run.gif");
        stream.Append(Bytes(first), Ramp(0), 2);
        stream.ReplaceLast(Bytes(second), Ramp(1), 2); // the first frame itself replaced, another palette
        stream.Append(Bytes(first), Ramp(0), 2);
        // The replacement is measured against the frame before it as that now stands, second with
        // Ramp(1). Only the 5 x 5 box differs from it, hence the limit of 25 below; against first
        // the 50 x 30 box would count as well.
        stream.ReplaceLast(Bytes(third), Ramp(1), 2);
        stream.SetLastDelay(345);
        stream.Finish();
    }
    const Gif gif = ReadGif(scratch.path() / "run.gif");
    ASSERT_EQ(gif.frames.size(), 2U);
    ExpectShows(gif.frames[0], {second, Ramp(1)}, 0);
    ExpectShows(gif.frames[1], {third, Ramp(1)}, 1);
    EXPECT_EQ(gif.frames[0].delay, 2);
    EXPECT_EQ(gif.frames[1].delay, 345);
    EXPECT_LE(gif.frames[1].width * gif.frames[1].height, 25);
}

// Frames that differ from a blank start in the least way, with palette entry 0 black as the stream's blank
// canvas is: a single dot from index 0 to 1 in each corner and inside, stored as that one dot; and a first
// blank first frame replaced after a 10 × 10 change, which stays a whole picture.
TEST(GifStream, LeastChangesFromABlankScreen)
{
    // Ramp(0) has blue 255 at entry 0, so black must be set by hand.
    GifPalette blackZero = Ramp(0);
    blackZero[0] = {0, 0, 0};
    const Screen blank(ScreenSize, 0);
    // Runs the given calls on a new stream, finishes it and returns the decoded file. The decoding
    // comes after the inner block has destroyed the stream and before the scratch directory goes.
    const auto written = [](const std::function<void(GifStream&)>& frames) {
        const ScratchDir scratch;
        {
            GifStream stream(scratch.path() / "run.gif");
            frames(stream);
            stream.Finish();
        }
        return ReadGif(scratch.path() / "run.gif");
    };
    const auto stored = [](const GifFrame& frame) {
        return std::array{frame.left, frame.top, frame.width, frame.height};
    };
    // The corners catch a rectangle that is off by one at an edge: 319, 199 is index 199 * 320 +
    // 319 = 63999, the last dot.
    const int places[][2] = {{0, 0}, {319, 0}, {0, 199}, {319, 199}, {137, 61}};
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(testing::Message() << "dot at " << x << ", " << y);
        Screen dot = blank;
        dot[static_cast<std::size_t>(y * 320 + x)] = 1;
        const Gif gif = written([&](GifStream& stream) {
            stream.Append(Bytes(blank), blackZero, 5);
            stream.Append(Bytes(dot), blackZero, 5);
        });
        ASSERT_EQ(gif.frames.size(), 2U);
        ExpectShows(gif.frames[1], {dot, blackZero}, 1);
        EXPECT_EQ(stored(gif.frames[1]), (std::array{x, y, 1, 1}));
    }

    Screen changed = blank;
    Box(changed, 100, 50, 10, 10, 0xC0);
    const Gif gif = written([&](GifStream& stream) {
        stream.Append(Bytes(blank), blackZero, 5);
        // Only 10 x 10 dots differ from the replaced blank frame, but a first frame has no earlier
        // picture under it and must be stored at 320 x 200.
        stream.ReplaceLast(Bytes(changed), blackZero, 5);
    });
    ASSERT_EQ(gif.frames.size(), 1U);
    ExpectShows(gif.frames[0], {changed, blackZero}, 0);
    EXPECT_EQ(stored(gif.frames[0]), (std::array{0, 0, 320, 200})) << "the first frame is the whole picture";
}

TEST(GifStream, UnfinishedOrUnwritableLeavesTheOlderFile)
{
    const ScratchDir scratch;
    const std::filesystem::path target = scratch.path() / "run.gif";
    std::ofstream(target) << "older";
    {
        GifStream stream(target);
        stream.Append(Bytes(Pattern()), Ramp(0), 5);
    } // dropped without Finish: the temporary file goes, the older file stays
    EXPECT_EQ(Contents(target), "older");
    EXPECT_EQ(Entries(scratch.path()), std::vector<std::filesystem::path>{"run.gif"});

    // Two targets that cannot be written: one in a directory that does not exist, one that is
    // itself a directory. Both must be refused by the constructor, before any frame is given, with
    // the path in the message.
    for (const std::filesystem::path& bad : {scratch.path() / "missing" / "run.gif", scratch.path()}) {
        try {
            GifStream stream(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace calcscreen::test
