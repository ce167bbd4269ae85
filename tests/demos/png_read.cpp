// An 8-bit palette PNG into indices and palette, through libpng.
#include "png_read.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace calcscreen::test {

namespace {

// Opens a PNG with stdio, has libpng decode it into an IndexedPicture and turns a failure into
// std::runtime_error. ReadIndexedPng owns the FILE and the picture; Decode borrows both and
// answers false on failure, so a half-filled picture is never returned.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Kept apart from objects with destructors: libpng leaves through longjmp on errors.
bool Decode(std::FILE* in, IndexedPicture& picture)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 on the direct call and non-zero when a libpng error jumps back here, so
    // errors in the calls below share this cleanup. The null test must come first, because
    // png_jmpbuf needs a valid png.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    // Palette colour at depth 8 means one byte per pixel, which the buffer size and row offsets
    // below rely on; at depth 4 a byte would hold two pixels.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    picture.paletteSize = count;
    for (int i = 0; i < count && i < 256; ++i) {
        picture.palette[static_cast<std::size_t>(i)] = {colours[i].red, colours[i].green, colours[i].blue};
    }
    png_uint_32 physX = 0;
    png_uint_32 physY = 0;
    int unit = 0;
    // The chunk is optional: without it the call returns 0 and both densities stay 0.
    picture.hasPhys = png_get_pHYs(png, info, &physX, &physY, &unit) != 0;
    picture.physX = physX;
    picture.physY = physY;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

IndexedPicture ReadIndexedPng(const std::filesystem::path& file)
{
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    IndexedPicture picture;
    if (!Decode(in.get(), picture)) {
        throw std::runtime_error(file.string() + " is no 8-bit indexed PNG");
    }
    return picture;
}

} // namespace calcscreen::test
