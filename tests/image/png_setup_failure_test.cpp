// The encoder when libpng cannot set itself up (as when memory runs out): the link wraps libpng's two
// set-up calls, so that either can be made to fail. The encoding fails as out of memory, SavePng leaves no
// file, neither the picture, empty or otherwise, nor its temporary, and an older file stays as it was.
#include "files.hpp"
#include "scratch_dir.hpp"

#include <calcscreen/image/png.hpp>

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum class Failing { Nothing, WriteStruct, InfoStruct };
Failing failing = Failing::Nothing;

} // namespace

extern "C" {

png_structp __real_png_create_write_struct_2(png_const_charp version, png_voidp errorData,
                                             png_error_ptr onError, png_error_ptr onWarning,
                                             png_voidp memoryData, png_malloc_ptr allocate,
                                             png_free_ptr release);
png_infop __real_png_create_info_struct(png_const_structrp png);

png_structp __wrap_png_create_write_struct_2(png_const_charp version, png_voidp errorData,
                                             png_error_ptr onError, png_error_ptr onWarning,
                                             png_voidp memoryData, png_malloc_ptr allocate,
                                             png_free_ptr release)
{
    return failing == Failing::WriteStruct
               ? nullptr
               : __real_png_create_write_struct_2(version, errorData, onError, onWarning, memoryData,
                                                  allocate, release);
}

png_infop __wrap_png_create_info_struct(png_const_structrp png)
{
    return failing == Failing::InfoStruct ? nullptr : __real_png_create_info_struct(png);
}

} // extern "C"

namespace calcscreen::test {
namespace {

TEST(PngSetUp, FailedSetUpIsOutOfMemoryAndLeavesNoFile)
{
    const std::array<Rgb8, 2> palette = {{{0, 0, 0}, {255, 255, 255}}};
    const std::vector<std::uint8_t> pixels = {0, 1, 1, 0};
    const PngPicture picture{2, 2, pixels, palette};
    const struct {
        const char* name;
        Failing failing;
        bool earlierFile;
    } cases[] = {
        {"no write struct", Failing::WriteStruct, false},
        {"no info struct", Failing::InfoStruct, false},
        {"no write struct, an earlier picture of that name", Failing::WriteStruct, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto file = dir.path() / "picture.png";
        if (c.earlierFile) {
            std::ofstream(file) << "earlier";
        }
        failing = c.failing;
        std::vector<std::uint8_t> bytes;
        const std::string encoded = EncodePng(picture, {}, bytes);
        const std::string saved = SavePng(file, picture, {});
        failing = Failing::Nothing;
        EXPECT_EQ(encoded, "out of memory");
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(saved, "out of memory");
        if (c.earlierFile) {
            EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"picture.png"});
            EXPECT_EQ(Contents(file), "earlier");
        } else {
            EXPECT_TRUE(Entries(dir.path()).empty());
        }
        // With libpng working again the same save succeeds.
        EXPECT_EQ(SavePng(file, picture, {}), "");
        EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"picture.png"});
        EXPECT_EQ(Contents(file).substr(1, 3), "PNG");
    }
}

} // namespace
} // namespace calcscreen::test
