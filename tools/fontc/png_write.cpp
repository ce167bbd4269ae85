// PNG output through libpng, encoded in memory and then written all at once.
#include "file_io.hpp"
#include "font.hpp"
#include "sheet.hpp"

#include <png.h>

#include <csetjmp>

namespace calcscreen::fontc {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// Free of C++ objects with destructors, because libpng leaves through longjmp.
bool Encode(std::string* out, const Image& image, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void WritePng(const std::string& file, const Image& image)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.rgb.data()) +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3;
    }
    std::string encoded;
    if (!Encode(&encoded, image, rows.data())) {
        throw Error("cannot write " + file + ": the PNG could not be encoded");
    }
    WriteOutput(file, encoded);
}

} // namespace calcscreen::fontc
