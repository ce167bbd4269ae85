// The PNG encoder: libpng writes the file into a growing byte buffer, its memory taken from operator new.
// libpng reports an error by longjmp to the one function that calls setjmp, which holds only plain data;
// the C++ objects (the buffer, the scaled row) live in its caller.
#include <calcscreen/files/files.hpp>
#include <calcscreen/image/png.hpp>

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <new>

namespace calcscreen {

namespace {

constexpr const char* OutOfMemory = "out of memory";

// What libpng's callbacks reach: where the bytes go, and why the encoding stopped.
struct Encoding {
    std::vector<std::uint8_t>* bytes = nullptr;
    bool outOfMemory = false;
    char message[128] = {}; // libpng's own message for any other error
};

// Everything the libpng calls need, as plain data.
struct Layout {
    const std::uint8_t* pixels = nullptr; // the picture's rows
    std::uint32_t width = 0, height = 0;  // the picture's
    std::uint32_t scale = 1;
    std::size_t pixelBytes = 1;
    int colourType = PNG_COLOR_TYPE_PALETTE;
    const png_color* palette = nullptr;
    int paletteSize = 0;
    png_uint_32 physX = 0, physY = 0; // 0: no pHYs chunk
    bool srgb = false;
    std::uint8_t* scaledRow = nullptr; // room for one row of the file when scale > 1
};

// The plain operator new, which a program may replace, its failure caught here: no exception reaches libpng.
png_voidp Allocate(png_structp png, png_alloc_size_t size) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        static_cast<Encoding*>(png_get_mem_ptr(png))->outOfMemory = true;
        return nullptr;
    }
}

void Release(png_structp, png_voidp block) noexcept { ::operator delete(block); }

void OnError(png_structp png, png_const_charp message)
{
    auto* encoding = static_cast<Encoding*>(png_get_error_ptr(png));
    std::strncpy(encoding->message, message, sizeof encoding->message - 1);
    png_longjmp(png, 1);
}

// libpng's warnings would go to standard error; a problem reaches the caller as the error alone.
void OnWarning(png_structp, png_const_charp) {}

// False when the buffer cannot grow.
bool Append(std::vector<std::uint8_t>& bytes, const png_byte* data, std::size_t length) noexcept
{
    try {
        bytes.insert(bytes.end(), data, data + length);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Collect(png_structp png, png_bytep data, png_size_t length)
{
    auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
    if (!Append(*encoding->bytes, data, length)) {
        encoding->outOfMemory = true;
        png_error(png, OutOfMemory); // leaves through longjmp, from this frame of plain data
    }
}

void NoFlush(png_structp) {}

// Row y of the picture as the file has it: each pixel repeated scale times.
const std::uint8_t* FileRow(const Layout& layout, std::uint32_t y)
{
    const std::size_t rowBytes = layout.width * layout.pixelBytes;
    const std::uint8_t* row = layout.pixels + static_cast<std::size_t>(y) * rowBytes;
    if (layout.scale == 1) {
        return row;
    }
    std::uint8_t* out = layout.scaledRow;
    for (std::size_t x = 0; x < rowBytes; x += layout.pixelBytes) {
        for (std::uint32_t copy = 0; copy < layout.scale; ++copy) {
            std::memcpy(out, row + x, layout.pixelBytes);
            out += layout.pixelBytes;
        }
    }
    return layout.scaledRow;
}

// Runs libpng over the picture; false when it stopped. libpng leaves through longjmp on an error, so this
// function holds no C++ object with a destructor.
bool RunLibpng(Encoding& encoding, const Layout& layout)
{
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &encoding, OnError, OnWarning,
                                                &encoding, Allocate, Release);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        encoding.outOfMemory = true; // nothing else makes libpng's set-up fail
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoding, Collect, NoFlush);
    png_set_IHDR(png, info, layout.width * layout.scale, layout.height * layout.scale, 8, layout.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.srgb) {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    }
    if (layout.paletteSize > 0) {
        png_set_PLTE(png, info, layout.palette, layout.paletteSize);
    }
    if (layout.physX != 0) {
        png_set_pHYs(png, info, layout.physX, layout.physY, PNG_RESOLUTION_UNKNOWN);
    }
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < layout.height; ++y) {
        const std::uint8_t* row = FileRow(layout, y);
        for (std::uint32_t copy = 0; copy < layout.scale; ++copy) {
            png_write_row(png, row);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Empty when the picture and options make a PNG; otherwise what is wrong.
std::string PictureProblem(const PngPicture& picture, const PngOptions& options)
{
    if (picture.width == 0 || picture.height == 0) {
        return "the picture has no pixels";
    }
    if (options.scale == 0) {
        return "the scale must be 1 or more";
    }
    if (picture.palette.size() > 256) {
        return "a palette holds at most 256 colours";
    }
    const std::uint64_t pixelBytes = picture.palette.empty() ? 3 : 1;
    if (picture.pixels.size() != std::uint64_t{picture.width} * picture.height * pixelBytes) {
        return "the pixels do not fill the picture's width and height";
    }
    const std::uint64_t fileWidth = std::uint64_t{picture.width} * options.scale;
    const std::uint64_t fileHeight = std::uint64_t{picture.height} * options.scale;
    if (fileWidth > PNG_UINT_31_MAX || fileHeight > PNG_UINT_31_MAX ||
        fileWidth * pixelBytes > std::numeric_limits<std::size_t>::max()) {
        return "the picture is too large for a PNG";
    }
    return {};
}

} // namespace

std::string EncodePng(const PngPicture& picture, const PngOptions& options, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    try {
        if (std::string problem = PictureProblem(picture, options); !problem.empty()) {
            return problem;
        }
        std::array<png_color, 256> palette{};
        for (std::size_t i = 0; i < picture.palette.size(); ++i) {
            palette[i] = {picture.palette[i].red, picture.palette[i].green, picture.palette[i].blue};
        }
        Layout layout;
        layout.pixels = picture.pixels.data();
        layout.width = picture.width;
        layout.height = picture.height;
        layout.scale = options.scale;
        layout.pixelBytes = picture.palette.empty() ? 3 : 1;
        layout.colourType = picture.palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE;
        layout.palette = palette.data();
        layout.paletteSize = static_cast<int>(picture.palette.size());
        if (options.aspectWidth != 0 && options.aspectHeight != 0) {
            // pHYs gives pixels per unit along each axis: a pixel w wide and h high has h : w of them.
            layout.physX = options.aspectHeight;
            layout.physY = options.aspectWidth;
        }
        layout.srgb = options.srgb;
        std::vector<std::uint8_t> scaledRow(
            options.scale > 1 ? picture.width * options.scale * layout.pixelBytes : 0);
        layout.scaledRow = scaledRow.data();
        bytes.reserve(16384);
        Encoding encoding;
        encoding.bytes = &bytes;
        if (RunLibpng(encoding, layout)) {
            return {};
        }
        bytes.clear();
        return encoding.outOfMemory ? OutOfMemory
                                    : "the PNG could not be encoded: " + std::string(encoding.message);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return OutOfMemory;
    }
}

std::string SavePng(const std::filesystem::path& file, const PngPicture& picture, const PngOptions& options)
{
    try {
        std::vector<std::uint8_t> bytes;
        if (std::string problem = EncodePng(picture, options, bytes); !problem.empty()) {
            return problem;
        }
        return WriteWholeFile(file, bytes);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

} // namespace calcscreen
