// Screenshots: read back through libpng as a 320 x 200 indexed image with the current palette.
#include "files.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"
#include "support.hpp"
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "output_targets.hpp"
#endif

#include <calcscreen/files/files.hpp>

#include <png.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace calcscreen::test {
namespace {

using Screenshot = Library;

// Checks the file as a picture of two states, the screen bytes as pixel indices and the 256
// palette entries as its colours. The screen and palette are changed first, so a save that ignored
// either would be caught.
TEST_F(Screenshot, ReadsBackAsTheScreenAndPalette)
{
    InitScreen();
    SetViewWindow(-63, 63, 10, -31, 31, 10, 0, 0, 0);
    PutTextChar(65);
    // Gives the 64 entries 0xC0 to 0xFF colours of their own and shows each once. The dots fill
    // columns 270 to 309 of row 150, then 270 to 293 of row 151: i = 45 goes to (275, 151) with
    // index 0xED and colour (45, 18, 22). The components stay within 0 to 63.
    for (int i = 0; i < 64; ++i) {
        SetPaletteEntry(static_cast<std::uint8_t>(0xC0 + i), static_cast<std::uint8_t>(i),
                        static_cast<std::uint8_t>(63 - i), static_cast<std::uint8_t>(i / 2));
        OrPixel(static_cast<std::uint16_t>(270 + i % 40), static_cast<std::uint16_t>(150 + i / 40),
                static_cast<std::uint8_t>(0xC0 + i));
    }
    ScratchDir dir;
    const auto file = dir.path() / "shot.png";
    SaveScreenshot(file);
    const Png image = ReadPng(file);
    EXPECT_EQ(image.width, 320U);
    EXPECT_EQ(image.height, 200U);
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(image.palette.size(), 256U);
    // Palette components run from 0 to 63 and the file's from 0 to 255, rounded to nearest. v *
    // 255 / 63 is v * 85 / 21, which can't end in exactly one half, so the rule for ties never
    // matters.
    const auto scaled = [](int v) { return static_cast<int>(std::lround(v * 255.0 / 63)); };
    for (int i = 0; i < 256; ++i) {
        const PaletteColour c = PaletteEntry(static_cast<std::uint8_t>(i));
        EXPECT_EQ(image.palette[static_cast<std::size_t>(i)].red, scaled(c.red)) << i;
        EXPECT_EQ(image.palette[static_cast<std::size_t>(i)].green, scaled(c.green)) << i;
        EXPECT_EQ(image.palette[static_cast<std::size_t>(i)].blue, scaled(c.blue)) << i;
    }
    // Fixed results, independent of the lambda above: cutting off the fraction would give 129 for
    // 32, and rounding up would give 126 for 31.
    EXPECT_EQ(image.palette[0xC0 + 63].red, 255);
    EXPECT_EQ(image.palette[0xC0 + 32].red, 130); // 129.52
    EXPECT_EQ(image.palette[0xC0 + 31].red, 125); // 125.48
    EXPECT_EQ(image.pixels, Snapshot());
    EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"shot.png"});
    // Saving again replaces the file.
    SetVideoMode();
    // The mode switch has changed the screen, so the comparison below fails if the earlier picture
    // is still in the file.
    SaveScreenshot(file);
    EXPECT_EQ(ReadPng(file).pixels, Snapshot());
    EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"shot.png"});
}

// Names outside ASCII reach the file system whole (on Windows through its wide-character calls), also in
// the message of a failed write.
TEST_F(Screenshot, NamesOutsideAsciiAreWrittenReadAndReported)
{
    InitScreen();
    ScratchDir dir;
    // A path built from a u8 literal is read as UTF-8 whatever the narrow encoding of the
    // platform.
    const std::filesystem::path folder =
        dir.path() / std::filesystem::path(u8"Bildschirm-\u03a9\u00e9\u6f22");
    std::filesystem::create_directory(folder);
    const auto file = folder / std::filesystem::path(u8"\u00e4\u00df.png");
    SaveScreenshot(file);
    EXPECT_EQ(ReadPng(file).pixels, Snapshot());
    std::array<std::uint8_t, 8> signature{};
    // The file is longer than the eight bytes asked for, so Complete here means that the buffer
    // was filled, not that the file ended.
    EXPECT_EQ(ReadFilePrefix(file, signature), ReadResult::Complete);
    EXPECT_EQ(signature, (std::array<std::uint8_t, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(Entries(folder), std::vector<std::filesystem::path>{file.filename()});

    // The folder in the middle of this path is never created, so the save has nowhere to put its
    // file.
    const auto missing = folder / std::filesystem::path(u8"\u00f6") / "shot.png";
    try {
        SaveScreenshot(missing);
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const std::runtime_error& error) {
        // The message is compared as UTF-8 bytes. u8string() holds char8_t, hence the copy byte by
        // byte; string() would convert to the narrow encoding on Windows, which may not hold these
        // letters.
        const std::u8string name = missing.u8string();
        EXPECT_NE(std::string(error.what()).find(std::string(name.begin(), name.end())), std::string::npos)
            << error.what();
    }
}

TEST_F(Screenshot, UnwritableTargetThrowsAndLeavesNothing)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "taken.png");
    // Two ways to fail: the parent folder does not exist, or a folder already has the picture's
    // name.
    const std::filesystem::path targets[] = {dir.path() / "missing" / "shot.png", dir.path() / "taken.png"};
    for (const auto& target : targets) {
        try {
            SaveScreenshot(target);
            ADD_FAILURE() << "no error for " << target;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
    // The missing parent was not created, no temporary file stayed behind, and the folder in the
    // way is still there and still empty.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"taken.png"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "taken.png"));
}

TEST_F(Screenshot, PixelAspectIsRecordedAsPixelsPerUnit)
{
    struct Case {
        std::uint32_t width, height;
        bool recorded;
        std::uint32_t perUnitX, perUnitY; // a pixel w wide and h high: h along x, w along y
    };
    // A pixel 5 wide and 6 high gives 6 per unit along x and 5 along y, as 6 * 5 and 5 * 6 cover
    // the same length. A zero on either side means that no aspect is recorded.
    const Case cases[] = {
        {5, 6, true, 6, 5},  {1, 1, true, 1, 1},  {1, 3, true, 3, 1},  {7, 1, true, 1, 7},
        {0, 0, false, 0, 0}, {0, 6, false, 0, 0}, {5, 0, false, 0, 0},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        SetScreenshotPixelAspect(c.width, c.height);
        // Each case saves over the same name, so the first zero case also shows that the 7 : 1
        // record before it is gone.
        const auto file = dir.path() / "aspect.png";
        SaveScreenshot(file);
        const Png image = ReadPng(file);
        EXPECT_EQ(image.hasPhys, c.recorded) << c.width << " : " << c.height;
        if (c.recorded && image.hasPhys) {
            EXPECT_EQ(image.physX, c.perUnitX) << c.width << " : " << c.height;
            EXPECT_EQ(image.physY, c.perUnitY) << c.width << " : " << c.height;
        }
    }
    // The setting lasts from one save to the next, so it is switched off again here.
    SetScreenshotPixelAspect(0, 0);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Every kind of target by the one file rule: a file or none replaced whole, a link followed and kept, a FIFO
// and a device written straight and kept, a folder refused; no temporary file left.
TEST_F(Screenshot, EachKindOfTargetFollowsTheFileRule)
{
    InitScreen();
    PutTextChar(65);
    const ScratchDir dir;
    SaveScreenshot(dir.path() / "reference.png");
    // The screen and palette stay the same from here on, so each target must receive exactly these
    // bytes.
    const std::string expected = Contents(dir.path() / "reference.png");
    for (const TargetKind kind : AllTargetKinds) {
        // The number of the kind keeps the names apart, as the targets share one folder.
        OutputTarget target(dir.path(), "shot-" + std::to_string(static_cast<int>(kind)) + ".png", kind);
        if (!target.Ready()) {
            continue; // a device needs root
        }
        const std::string what = Describe(kind);
        if (kind == TargetKind::Folder) {
            EXPECT_THROW(SaveScreenshot(target.Path()), std::runtime_error) << what;
        } else {
            EXPECT_NO_THROW(SaveScreenshot(target.Path())) << what;
            // For a device only the absence of an error and the check at the end of the loop
            // count; its content is not compared.
            if (kind != TargetKind::Device) {
                EXPECT_EQ(target.Written(), expected) << what;
            }
        }
        target.ExpectKept(what);
    }
}

// An output that goes back over what it wrote refuses a device or a FIFO, and makes nothing there.
TEST(FileLayer, ASeekableOutputRefusesADeviceOrAFifo)
{
    const ScratchDir dir;
    for (const TargetKind kind : {TargetKind::Fifo, TargetKind::Device, TargetKind::Folder}) {
        OutputTarget target(dir.path(), "run.gif", kind);
        if (!target.Ready()) {
            continue;
        }
        OutputFile file;
        // OpenOutput returns its problem as text, empty on success, and a refusal must leave the
        // file object closed. OutputProblem has to refuse the same target without being given a
        // file object.
        EXPECT_NE(OpenOutput(target.Path(), OutputAccess::Seekable, file), "") << Describe(kind);
        EXPECT_FALSE(file.open());
        EXPECT_NE(OutputProblem(target.Path(), OutputAccess::Seekable), "") << Describe(kind);
        target.ExpectKept(Describe(kind));
        // The next kind is set up under the same name, so the name must be free again; remove_all
        // takes a folder as well as a single entry.
        std::filesystem::remove_all(target.Path());
    }
}
#endif

} // namespace
} // namespace calcscreen::test
