// Screenshots: the screen as an 8-bit indexed PNG with the current palette, encoded by libpng in memory and
// written through the file layer.
#include "state.hpp"

#include <calcscreen/display.hpp>
#include <calcscreen/files/files.hpp>
#include <calcscreen/frontend.hpp>

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace calcscreen {

namespace {

// The encoded bytes, and the cause of a failure for its message (errno's value).
struct Encoded {
    std::vector<std::uint8_t> bytes;
    int error = 0;
};

// libpng's default handlers print to standard error; a failure reaches the caller as the exception alone.
[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    static_cast<Encoded*>(png_get_error_ptr(png))->error = errno;
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

void Collect(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Encoded*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->bytes.insert(out->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) {
        out->error = ENOMEM;
        png_longjmp(png, 1);
    }
}

void NoFlush(png_structp) {}

// Encodes the screen into out; false when libpng reports an error. Kept free of C++ objects with
// destructors, because libpng leaves through longjmp.
bool EncodePng(Encoded& out, const std::array<png_color, 256>& palette, const std::uint8_t* pixels)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngError, PngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Collect, NoFlush);
    png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    const LibraryState::Surface& surface = State.surface;
    if (surface.screenshotAspectWidth != 0 && surface.screenshotAspectHeight != 0) {
        // pHYs gives pixels per unit along each axis: a pixel w wide and h high has h : w of them.
        png_set_pHYs(png, info, surface.screenshotAspectHeight, surface.screenshotAspectWidth,
                     PNG_RESOLUTION_UNKNOWN);
    }
    png_write_info(png, info);
    for (int y = 0; y < ScreenHeight; ++y) {
        png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * ScreenWidth);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why)
{
    throw std::runtime_error("cannot write screenshot " + file.string() + ": " + why);
}

} // namespace

void SetScreenshotPixelAspect(std::uint32_t width, std::uint32_t height)
{
    State.surface.screenshotAspectWidth = width;
    State.surface.screenshotAspectHeight = height;
}

void SaveScreenshot(const std::filesystem::path& file)
{
    std::array<png_color, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        palette[i] = {WidenComponent(colour.red), WidenComponent(colour.green), WidenComponent(colour.blue)};
    }
    try {
        Encoded encoded;
        encoded.bytes.reserve(16384);
        if (!EncodePng(encoded, palette, ScreenMemory().data())) {
            Fail(file, encoded.error != 0 ? std::generic_category().message(encoded.error)
                                          : "the PNG could not be encoded");
        }
        if (const std::string problem = WriteWholeFile(file, encoded.bytes); !problem.empty()) {
            Fail(file, problem);
        }
    } catch (const std::bad_alloc&) {
        Fail(file, std::generic_category().message(ENOMEM)); // nothing was left behind
    }
}

} // namespace calcscreen
