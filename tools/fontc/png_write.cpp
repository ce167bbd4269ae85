// PNG output through libpng, encoded in memory and then written all at once.
#include "file_io.hpp"
#include "font.hpp"
#include "sheet.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace calcscreen::fontc {

namespace {

// What Encode writes into, and the first problem libpng reported.
struct Encoding {
    std::string bytes;
    char problem[128] = "out of memory";
};

// libpng's memory comes from operator new too, as all of fontc's does; nothing on failure.
png_voidp Allocate(png_structp, png_alloc_size_t size) { return ::operator new(size, std::nothrow); }

void Release(png_structp, png_voidp block) { ::operator delete(block); }

void OnError(png_structp png, png_const_charp message)
{
    auto* encoding = static_cast<Encoding*>(png_get_error_ptr(png));
    std::strncpy(encoding->problem, message, sizeof encoding->problem - 1);
    png_longjmp(png, 1);
}

// The warnings libpng gives on our images are of memory running short, which ends in an error anyway.
void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t length)
{
    bool appended = true;
    try {
        static_cast<Encoding*>(png_get_io_ptr(png))
            ->bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended) {
        png_error(png, "out of memory"); // leaves through longjmp, so not from within the handler
    }
}

void Flush(png_structp) {}

// Free of C++ objects with destructors, because libpng leaves through longjmp.
bool Encode(Encoding* out, const Image& image, png_bytep* rows)
{
    png_structp png =
        png_create_write_struct_2(PNG_LIBPNG_VER_STRING, out, OnError, OnWarning, nullptr, Allocate, Release);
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
    Encoding encoding;
    if (!Encode(&encoding, image, rows.data())) {
        throw Error("cannot write " + file + ": the PNG could not be encoded: " + encoding.problem);
    }
    WriteOutput(file, encoding.bytes);
}

} // namespace calcscreen::fontc
