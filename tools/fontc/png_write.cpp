// PNG output through libpng, into a file beside the target that is renamed into place when complete.
#include "font.hpp"
#include "sheet.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace calcscreen::fontc {

namespace {

// Free of C++ objects with destructors, because libpng leaves through longjmp.
bool Encode(std::FILE* out, const Image& image, png_bytep* rows)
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
    png_init_io(png, out);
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

void WritePng(const std::filesystem::path& file, const Image& image)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.rgb.data()) +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3;
    }
    const std::string temporary = file.string() + ".part" + std::to_string(static_cast<long>(::getpid()));
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        throw Error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
    const bool encoded = Encode(out, image, rows.data());
    const bool closed = std::fclose(out) == 0;
    std::error_code renamed;
    if (encoded && closed) {
        std::filesystem::rename(temporary, file, renamed);
    }
    if (!encoded || !closed || renamed) {
        const std::string reason = renamed ? renamed.message() : std::strerror(errno);
        std::remove(temporary.c_str());
        throw Error("cannot write " + file.string() + (encoded ? ": " + reason : ""));
    }
}

} // namespace calcscreen::fontc
