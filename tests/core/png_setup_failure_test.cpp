// SaveScreenshot when libpng cannot set itself up (as when memory runs out): the link wraps libpng's two
// set-up calls, so that either can be made to fail. The save fails with an error naming the file, and no
// file is left, neither the picture, empty or otherwise, nor its temporary.
#include "files.hpp"
#include "scratch_dir.hpp"

#include <calcscreen/display.hpp>

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

enum class Failing { Nothing, WriteStruct, InfoStruct };
Failing failing = Failing::Nothing;

} // namespace

extern "C" {

png_structp __real_png_create_write_struct(png_const_charp version, png_voidp errorData,
                                           png_error_ptr onError, png_error_ptr onWarning);
png_infop __real_png_create_info_struct(png_const_structrp png);

png_structp __wrap_png_create_write_struct(png_const_charp version, png_voidp errorData,
                                           png_error_ptr onError, png_error_ptr onWarning)
{
    return failing == Failing::WriteStruct
               ? nullptr
               : __real_png_create_write_struct(version, errorData, onError, onWarning);
}

png_infop __wrap_png_create_info_struct(png_const_structrp png)
{
    return failing == Failing::InfoStruct ? nullptr : __real_png_create_info_struct(png);
}

} // extern "C"

namespace calcscreen::test {
namespace {

TEST(PngSetUp, FailedSetUpThrowsAndLeavesNoFile)
{
    struct Case {
        const char* name;
        Failing failing;
        bool earlierFile;
    };
    const Case cases[] = {
        {"no write struct", Failing::WriteStruct, false},
        {"no info struct", Failing::InfoStruct, false},
        {"no write struct, an earlier picture of that name", Failing::WriteStruct, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto file = dir.path() / "shot.png";
        if (c.earlierFile) {
            std::ofstream(file) << "earlier";
        }
        failing = c.failing;
        try {
            SaveScreenshot(file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        failing = Failing::Nothing;
        if (c.earlierFile) {
            EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"shot.png"});
            EXPECT_EQ(Contents(file), "earlier");
        } else {
            EXPECT_TRUE(Entries(dir.path()).empty());
        }
        // With libpng working again the same save succeeds.
        SaveScreenshot(file);
        EXPECT_EQ(Entries(dir.path()), std::vector<std::filesystem::path>{"shot.png"});
        EXPECT_EQ(Contents(file).substr(1, 3), "PNG");
    }
}

} // namespace
} // namespace calcscreen::test
