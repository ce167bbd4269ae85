// Pictures for notebooks: pixels and a palette as PNG bytes, each pixel a square of scale x scale, written
// by libpng into memory.
#include "arrays.hpp"
#include "bindings.hpp"
#include "int_arg.hpp"

#include <calcscreen/display.hpp>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace nb = nanobind;

namespace calcscreen::python {

namespace {

// At the limit a picture is 320 * 16 by 200 * 16, that is 5120 x 3200 or 16,384,000 index bytes,
// before libpng's own buffer.
constexpr int MaxScale = 16;

nb::bytes EncodePng(const PixelsArray& pixels, const PaletteArray& palette, IntArg scaleArgument)
{
    const int scale = CheckedInt<int>(scaleArgument, "scale", 1, MaxScale);
    const std::size_t width = static_cast<std::size_t>(ScreenWidth * scale);
    const std::size_t height = static_cast<std::size_t>(ScreenHeight * scale);
    std::vector<std::uint8_t> scaled(width * height);
    const std::uint8_t* in = pixels.data();
    // Integer division repeats the source pixels: at scale 3, output rows 0..2 read screen row 0,
    // and output column 3 is the first to read pixel 1.
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = in + (y / static_cast<std::size_t>(scale)) * ScreenWidth;
        std::uint8_t* out = scaled.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            out[x] = row[x / static_cast<std::size_t>(scale)];
        }
    }
    const auto colours = EightBitColours(palette);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    // The pixels are single bytes, so 256 entries leave no index outside the colour map; libpng
    // reads three bytes for each entry, 768 in all.
    image.colormap_entries = 256;
    png_alloc_size_t size = 0;
    // The first call only measures. A row stride of 0 means rows packed width bytes apart, as
    // scaled holds them.
    if (png_image_write_get_memory_size(image, size, 0, scaled.data(), 0, colours.data()) != 0) {
        std::vector<std::uint8_t> encoded(size);
        if (png_image_write_to_memory(&image, encoded.data(), &size, 0, scaled.data(), 0, colours.data()) !=
            0) {
            // The write sets size to the bytes it produced, so the result is cut to that and not
            // to the buffer's length.
            return nb::bytes(encoded.data(), size);
        }
    }
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot encode the screen as PNG: " + why);
}

} // namespace

void BindPngBytes(nb::module_& m)
{
    m.def("_png", &EncodePng, nb::arg("pixels"), nb::arg("palette"), nb::arg("scale"),
          "PNG bytes of pixels through palette, each pixel scale x scale (1..16).");
}

} // namespace calcscreen::python
