// Screenshots: the screen as an 8-bit indexed PNG with the current palette, written through libpng.
#include "../state.hpp"
#include "files.hpp"

#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace calcscreen {

namespace {

// libpng's default handlers print to standard error; a failure reaches the caller as the exception alone,
// with the cause of a failed write (a full disk, say) kept for its message in the int the error pointer
// names.
[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    *static_cast<int*>(png_get_error_ptr(png)) = errno;
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

png_byte ScaleComponent(std::uint8_t value) { return static_cast<png_byte>((value * 255 + 31) / 63); }

// Encodes the screen into an open file; false when libpng reports an error, with errno of the failure in
// encodeErrno. Kept free of C++ objects with destructors, because libpng leaves through longjmp.
bool EncodePng(std::FILE* out, const std::array<png_color, 256>& palette, const std::uint8_t* pixels,
               int& encodeErrno)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encodeErrno, PngError, PngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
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
        palette[i] = {ScaleComponent(colour.red), ScaleComponent(colour.green), ScaleComponent(colour.blue)};
    }
    // Written beside the target and renamed over it, so that no reader ever sees half a file.
    TemporaryFile temporary;
    if (const std::error_code error = CreateTemporaryBeside(file, temporary)) {
        Fail(file, error.message());
    }
    int encodeErrno = 0;
    const bool encoded = EncodePng(temporary.stream, palette, ScreenMemory().data(), encodeErrno);
    const int encodeError = encoded ? 0 : encodeErrno;
    const std::error_code syncError = SyncAndClose(temporary);
    if (!encoded || syncError) {
        Discard(temporary);
        if (encodeError != 0) {
            Fail(file, std::generic_category().message(encodeError));
        }
        Fail(file,
             syncError && syncError.value() != 0 ? syncError.message() : "the PNG could not be encoded");
    }
    if (const std::error_code error = ReplaceWith(temporary, file)) {
        Discard(temporary);
        Fail(file, error.message());
    }
}

} // namespace calcscreen
