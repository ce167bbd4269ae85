// Screenshots: the screen as an 8-bit indexed PNG with the current palette, written through libpng.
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
#include <sys/stat.h>
#include <unistd.h>

namespace calcscreen {

namespace {

// The bytes on the disk before the rename makes them the file. Emscripten's fsync suspends the program
// (it is written for persistent browser storage), which a program suspended for keys cannot nest; its
// file systems are either in memory or node's, whose writes are done when they return.
// The process's file creation mask. Emscripten's starts as 0777 and is no user's setting (node's own is
// not consulted): a file made through it would have no permissions at all, so the usual 022 stands in.
mode_t CreationMask()
{
#ifdef __EMSCRIPTEN__
    return 022;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
#endif
}

bool SyncToDisk([[maybe_unused]] int fd)
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    return ::fsync(fd) == 0;
#endif
}

std::uint32_t AspectWidth = 0;
std::uint32_t AspectHeight = 0;

// libpng's default handlers print to standard error; a failure reaches the caller as the exception alone,
// with the cause of a failed write (a full disk, say) kept for its message.
int EncodeErrno = 0;
[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    EncodeErrno = errno;
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

png_byte ScaleComponent(std::uint8_t value) { return static_cast<png_byte>((value * 255 + 31) / 63); }

// Encodes the screen into an open file; false when libpng reports an error. Kept free of C++ objects with
// destructors, because libpng leaves through longjmp.
bool EncodePng(std::FILE* out, const std::array<png_color, 256>& palette, const std::uint8_t* pixels)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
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
    if (AspectWidth != 0 && AspectHeight != 0) {
        // pHYs gives pixels per unit along each axis: a pixel w wide and h high has h : w of them.
        png_set_pHYs(png, info, AspectHeight, AspectWidth, PNG_RESOLUTION_UNKNOWN);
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
    AspectWidth = width;
    AspectHeight = height;
}

void SaveScreenshot(const std::filesystem::path& file)
{
    std::array<png_color, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        palette[i] = {ScaleComponent(colour.red), ScaleComponent(colour.green), ScaleComponent(colour.blue)};
    }
    // Written beside the target and renamed over it, so that no reader ever sees half a file.
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    std::string temporary = (directory / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Fail(file, std::strerror(errno));
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (out == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(file, std::strerror(error));
    }
    EncodeErrno = 0;
    const bool encoded = EncodePng(out, palette, ScreenMemory().data());
    const int encodeError = encoded ? 0 : EncodeErrno;
    errno = 0;
    const bool flushed = std::fflush(out) == 0 && SyncToDisk(fd);
    const int error = encodeError != 0 ? encodeError : errno;
    const bool closed = std::fclose(out) == 0;
    if (!encoded || !flushed || !closed) {
        ::unlink(temporary.c_str());
        Fail(file, error != 0 ? std::strerror(error) : "the PNG could not be encoded");
    }
    // mkstemp makes the file private; give it the permissions a newly created file would have.
    if (::chmod(temporary.c_str(), 0666 & ~CreationMask()) != 0 ||
        std::rename(temporary.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        Fail(file, std::strerror(renameError));
    }
}

} // namespace calcscreen
