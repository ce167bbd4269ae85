// A PNG into its header, palette and rows, through libpng.
#include "png_read.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace calcscreen::test {

namespace {

// Lets unique_ptr close the file; it does not call this for a null pointer, so a failed open never
// reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Kept apart from objects with destructors: libpng leaves through longjmp on errors.
bool Decode(std::FILE* in, Png& picture)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // setjmp returns 0 at first; a later libpng error jumps back here with a nonzero value, and
    // the same branch frees both structs. The info test must come first: when png is null, info is
    // null too, and png_jmpbuf is not reached.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    png_get_IHDR(png, info, &picture.width, &picture.height, &picture.bitDepth, &picture.colourType, nullptr,
                 nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            picture.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
        }
    }
    int unit = 0;
    picture.hasPhys = png_get_pHYs(png, info, &picture.physX, &picture.physY, &unit) != 0;
    // No conversion is requested, so rows stay packed as stored: 10 pixels of 4 bits take 5 bytes.
    // The buffer gets its full size before the first row is read into it.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    picture.pixels.resize(rowBytes * picture.height);
    for (png_uint_32 y = 0; y < picture.height; ++y) {
        png_read_row(png, picture.pixels.data() + rowBytes * y, nullptr);
    }
    // Reads the chunks after the picture data, so an error there also makes Decode return false.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

Png ReadPng(const std::filesystem::path& file)
{
#ifdef _WIN32
    // On Windows a path's c_str() is a wide string, which fopen does not take.
    const std::unique_ptr<std::FILE, FileCloser> in(::_wfopen(file.c_str(), L"rb"));
#else
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
#endif
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    Png picture;
    // A failed Decode may leave picture partly filled; the throw discards it, and the file is
    // closed either way.
    if (!Decode(in.get(), picture)) {
        throw std::runtime_error("libpng cannot read " + file.string());
    }
    return picture;
}

IndexedPicture ReadIndexedPng(const std::filesystem::path& file)
{
    Png png = ReadPng(file);
    // At 8 bits per palette index a row has exactly width bytes, which IndexedPicture::at relies
    // on when it computes y * width + x.
    if (png.colourType != PNG_COLOR_TYPE_PALETTE || png.bitDepth != 8) {
        throw std::runtime_error(file.string() + " is no 8-bit indexed PNG");
    }
    IndexedPicture picture;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.pixels = std::move(png.pixels);
    picture.paletteSize = static_cast<int>(png.palette.size());
    // Entries from paletteSize up to 255 stay black.
    for (std::size_t i = 0; i < png.palette.size() && i < picture.palette.size(); ++i) {
        picture.palette[i] = png.palette[i];
    }
    picture.hasPhys = png.hasPhys;
    picture.physX = png.physX;
    picture.physY = png.physY;
    return picture;
}

} // namespace calcscreen::test
