// The PNG encoder: what comes back out of its files (pixels, palette, scale), the chunks its options add,
// the pictures it refuses, and a write that fails.
#include "files.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"

#include <calcscreen/image/png.hpp>

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace calcscreen::test {
namespace {

namespace fs = std::filesystem;

// The chunks of a PNG in order: each name with its data.
std::vector<std::pair<std::string, std::string>> Chunks(const std::vector<std::uint8_t>& png)
{
    std::vector<std::pair<std::string, std::string>> chunks;
    // Starts after the eight signature bytes. A chunk without its data takes 12 bytes: length,
    // name and check sum, four each. An IHDR with 13 bytes of data moves at from 8 to 33; a tail
    // shorter than 12 bytes is left out.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        // The length is stored high byte first. Widening to size_t before the shift matters: a
        // byte of 128 or more shifted by 24 would not fit an int.
        const std::size_t length = std::size_t{png[at]} << 24U | std::size_t{png[at + 1]} << 16U |
                                   std::size_t{png[at + 2]} << 8U | png[at + 3];
        const auto* bytes = reinterpret_cast<const char*>(png.data() + at);
        // Both strings are made with a length, so zero bytes stay in the data; pHYs and sRGB hold
        // such bytes and are compared whole further down.
        chunks.emplace_back(std::string(bytes + 4, 4), std::string(bytes + 8, length));
        at += 12 + length;
    }
    return chunks;
}

std::vector<std::string> ChunkNames(const std::vector<std::uint8_t>& png)
{
    std::vector<std::string> names;
    for (const auto& chunk : Chunks(png)) {
        names.push_back(chunk.first);
    }
    return names;
}

// A picture 5 x 3 whose every pixel differs from its neighbours.
constexpr std::uint32_t Width = 5, Height = 3;
const std::array<Rgb8, 6> Palette = {
    {{0, 0, 0}, {255, 255, 255}, {10, 20, 30}, {200, 0, 100}, {1, 2, 3}, {0, 255, 0}}};
// Fifteen indexes, row by row, using each palette entry at least once; an index must stay below 6,
// since RgbOf looks it up without a check.
const std::vector<std::uint8_t> Indexes = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 1, 3, 5, 0, 2};

// Gives the same picture as three bytes per pixel, red first: 15 indexes become 45 bytes, and
// index 2 becomes 10, 20, 30.
std::vector<std::uint8_t> RgbOf(const std::vector<std::uint8_t>& indexes)
{
    std::vector<std::uint8_t> rgb;
    for (std::uint8_t index : indexes) {
        rgb.insert(rgb.end(), {Palette[index].red, Palette[index].green, Palette[index].blue});
    }
    return rgb;
}

TEST(PngEncode, FileHoldsThePictureAtItsScale)
{
    const std::vector<std::uint8_t> rgb = RgbOf(Indexes);
    const struct {
        const char* name;
        PngPicture picture;
        std::uint32_t scale;
    } cases[] = {
        {"indexed", {Width, Height, Indexes, Palette}, 1},
        {"indexed, scale 3", {Width, Height, Indexes, Palette}, 3},
        {"RGB", {Width, Height, rgb, {}}, 1},
        {"RGB, scale 2", {Width, Height, rgb, {}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool indexed = !c.picture.palette.empty();
        const std::size_t pixelBytes = indexed ? 1 : 3;
        ScratchDir scratch;
        const fs::path file = scratch.path() / "picture.png";
        PngOptions options;
        options.scale = c.scale;
        ASSERT_EQ(SavePng(file, c.picture, options), "");
        const Png png = ReadPng(file);
        ASSERT_EQ(png.width, Width * c.scale);
        ASSERT_EQ(png.height, Height * c.scale);
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colourType, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB);
        if (indexed) {
            EXPECT_EQ(png.palette.size(), Palette.size()); // as given, not widened to 256
            for (std::size_t i = 0; i < png.palette.size(); ++i) {
                EXPECT_EQ(png.palette[i], (Rgb{Palette[i].red, Palette[i].green, Palette[i].blue})) << i;
            }
        } else {
            EXPECT_TRUE(png.palette.empty());
        }
        // Each pixel a scale x scale square of its own value.
        for (std::uint32_t y = 0; y < png.height; ++y) {
            for (std::uint32_t x = 0; x < png.width; ++x) {
                for (std::size_t b = 0; b < pixelBytes; ++b) {
                    // Integer division finds the source pixel. At scale 3 the pixel at x 7, y 4
                    // comes from column 2, row 1, so from Indexes[1 * 5 + 2], which is 3.
                    ASSERT_EQ(png.pixels[(y * png.width + x) * pixelBytes + b],
                              c.picture.pixels[((y / c.scale) * Width + x / c.scale) * pixelBytes + b])
                        << "pixel " << x << ", " << y;
                }
            }
        }
        // The buffer gets the same bytes as the file.
        std::vector<std::uint8_t> bytes{1, 2, 3};
        // The buffer starts with three bytes of its own, so the comparison also fails if the
        // encoder appends instead of replacing.
        ASSERT_EQ(EncodePng(c.picture, options, bytes), "");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Contents(file));
    }
}

TEST(PngEncode, OptionsAddTheirChunks)
{
    using Names = std::vector<std::string>;
    const std::vector<std::uint8_t> rgb = RgbOf(Indexes);
    const PngPicture indexed{Width, Height, Indexes, Palette};
    // An aspect is recorded only when both numbers are non-zero; with either at 0 the chunk list
    // equals that of no options at all.
    const struct {
        const char* name;
        PngPicture picture;
        std::uint32_t aspectWidth, aspectHeight;
        bool srgb;
        Names chunks;
    } cases[] = {
        {"none", indexed, 0, 0, false, Names{"IHDR", "PLTE", "IDAT", "IEND"}},
        {"aspect 5 : 6", indexed, 5, 6, false, Names{"IHDR", "PLTE", "pHYs", "IDAT", "IEND"}},
        {"aspect 5 : 0 records none", indexed, 5, 0, false, Names{"IHDR", "PLTE", "IDAT", "IEND"}},
        {"aspect 0 : 6 records none", indexed, 0, 6, false, Names{"IHDR", "PLTE", "IDAT", "IEND"}},
        {"sRGB", indexed, 0, 0, true, Names{"IHDR", "sRGB", "PLTE", "IDAT", "IEND"}},
        {"RGB with aspect", {Width, Height, rgb, {}}, 1, 2, false, Names{"IHDR", "pHYs", "IDAT", "IEND"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PngOptions options;
        options.aspectWidth = c.aspectWidth;
        options.aspectHeight = c.aspectHeight;
        options.srgb = c.srgb;
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(EncodePng(c.picture, options, bytes), "");
        EXPECT_EQ(ChunkNames(bytes), c.chunks);
        for (const auto& [name, data] : Chunks(bytes)) {
            if (name == "pHYs") {
                // Pixels per unit: a pixel w wide and h high has h along x and w along y; the unit unknown.
                const std::string expected{
                    0, 0, 0, static_cast<char>(c.aspectHeight), 0, 0, 0, static_cast<char>(c.aspectWidth), 0};
                // For aspect 5 : 6 the nine bytes are 0 0 0 6, 0 0 0 5, 0. Writing each number as
                // one low byte works only while the aspects in the table stay small.
                EXPECT_EQ(data, expected);
            }
            if (name == "sRGB") {
                EXPECT_EQ(data, std::string(1, '\0')); // perceptual
            }
        }
    }
}

// A refusal has three marks: a problem text with the expected words, an emptied buffer, and the
// same text from SavePng with nothing left in the directory.
TEST(PngEncode, RefusesPicturesItCannotWrite)
{
    const std::array<Rgb8, 257> tooManyColours{};
    // One index for a 1 x 1 picture: the pixels fill the size, which leaves the scale as the only
    // reason for refusal.
    const std::vector<std::uint8_t> one(1);
    // The sizes that do not fit are 5 x 4 = 20 indexes against 15 given, and 5 x 3 x 3 = 45 RGB
    // bytes against 15. 0x80000000 is one past PNG's largest width, 2^31 - 1; 2000000 is within
    // it, so that refusal comes out of libpng itself.
    const struct {
        const char* name;
        PngPicture picture;
        std::uint32_t scale;
        const char* problem;
    } cases[] = {
        {"no width", {0, Height, {}, Palette}, 1, "no pixels"},
        {"no height", {Width, 0, {}, Palette}, 1, "no pixels"},
        {"scale 0", {Width, Height, Indexes, Palette}, 0, "scale"},
        {"257 colours", {Width, Height, Indexes, tooManyColours}, 1, "256 colours"},
        {"pixels short of the size", {Width, Height + 1, Indexes, Palette}, 1, "do not fill"},
        {"RGB pixels of an indexed size", {Width, Height, Indexes, {}}, 1, "do not fill"},
        {"wider than PNG allows", {1, 1, one, Palette}, 0x80000000U, "too large"},
        {"beyond libpng's own limit", {1, 1, one, Palette}, 2000000, "could not be encoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PngOptions options;
        options.scale = c.scale;
        std::vector<std::uint8_t> bytes{1, 2, 3};
        const std::string problem = EncodePng(c.picture, options, bytes);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_TRUE(bytes.empty());
        ScratchDir scratch;
        EXPECT_EQ(SavePng(scratch.path() / "picture.png", c.picture, options), problem);
        EXPECT_TRUE(Entries(scratch.path()).empty());
    }
}

#ifdef __linux__
TEST(PngEncode, AFailedWriteIsTheFileLayersProblem)
{
    ScratchDir scratch;
    const fs::path full = scratch.path() / "full"; // as the machine's /dev/full: every write fails
    // Making a device node takes root, and a container may refuse even root; the test is then
    // skipped, not failed.
    if (::geteuid() != 0 || ::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
        GTEST_SKIP() << "no device can be made here";
    }
    const std::string problem = SavePng(full, {Width, Height, Indexes, Palette}, {});
    EXPECT_NE(problem.find("No space left on device"), std::string::npos) << problem;
}
#endif

TEST(WidenComponent, RoundsToTheNearestEightBitValue)
{
    for (int value = 0; value <= 63; ++value) {
        // The factor 255 / 63 is 85 / 21, whose odd denominator means no value lands on a half, so
        // the nearest integer is unique. 32 gives 129.52 and must become 130.
        const double exact = value * 255.0 / 63.0;
        const int widened = WidenComponent(static_cast<std::uint8_t>(value));
        EXPECT_LE(widened - exact, 0.5) << value;
        EXPECT_LT(exact - widened, 0.5) << value;
    }
    // Full brightness must stay full: shifting left by two bits would give only 252.
    EXPECT_EQ(WidenComponent(63), 255);
}

} // namespace
} // namespace calcscreen::test
