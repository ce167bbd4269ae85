// Screen memory, the palette and pictures: a read-only view of the library's screen bytes, copies of the
// palette and of the screen in colour, the library's screenshot, and PNG bytes for notebooks.
#include "arrays.hpp"
#include "bindings.hpp"
#include "int_arg.hpp"
#include "system_text.hpp"

#include <calcscreen/display.hpp>
#include <calcscreen/image/colour.hpp>
#include <calcscreen/image/png.hpp>

#include <nanobind/stl/filesystem.h>
#include <nanobind/stl/tuple.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace nb = nanobind;

namespace calcscreen::python {

namespace {

constexpr int MaxPngScale = 16;

// A palette's 0..63 components (the bits above them ignored) in 8 bits, as screenshots have them.
std::array<Rgb8, 256> EightBitColours(const PaletteArray& palette)
{
    std::array<Rgb8, 256> colours{};
    const auto view = palette.view();
    const auto widen = [](std::uint8_t component) {
        return WidenComponent(static_cast<std::uint8_t>(component & 0x3FU));
    };
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {widen(view(i, 0)), widen(view(i, 1)), widen(view(i, 2))};
    }
    return colours;
}

using ScreenView =
    nb::ndarray<nb::numpy, const std::uint8_t, nb::shape<ScreenHeight, ScreenWidth>, nb::c_contig>;

// The const element type is what makes the array read-only in Python.
ScreenView ScreenMemoryView()
{
    // Screen memory lives as long as the program: the view needs no owner.
    return ScreenView(ScreenMemory().data(), {ScreenHeight, ScreenWidth}, nb::handle());
}

// A snapshot: later palette changes do not show in an array already returned.
auto CurrentPalette()
{
    auto palette = NewArray<256, 3>();
    auto out = palette.view();
    for (std::size_t i = 0; i < 256; ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        out(i, 0) = colour.red;
        out(i, 1) = colour.green;
        out(i, 2) = colour.blue;
    }
    return palette;
}

auto ColourPixels(const PixelsArray& pixels, const PaletteArray& palette)
{
    const auto colours = EightBitColours(palette);
    auto rgb = NewArray<ScreenHeight, ScreenWidth, 3>();
    std::uint8_t* out = rgb.data();
    const std::uint8_t* in = pixels.data();
    for (std::size_t i = 0; i < ScreenSize; ++i) {
        const Rgb8 colour = colours[in[i]];
        out[3 * i] = colour.red;
        out[3 * i + 1] = colour.green;
        out[3 * i + 2] = colour.blue;
    }
    return rgb;
}

// One encode into a buffer that grows as libpng writes, then the bytes object.
nb::bytes PngBytes(const PixelsArray& pixels, const PaletteArray& palette, IntArg scaleArgument)
{
    PngOptions options;
    options.scale = CheckedInt<std::uint32_t>(scaleArgument, "scale", 1, MaxPngScale);
    options.srgb = true;
    const auto colours = EightBitColours(palette);
    const PngPicture picture{ScreenWidth, ScreenHeight, {pixels.data(), ScreenSize}, colours};
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = EncodePng(picture, options, bytes); !problem.empty()) {
        throw std::runtime_error("cannot encode the screen as PNG: " + problem);
    }
    return nb::bytes(bytes.data(), bytes.size());
}

void Screenshot(const std::filesystem::path& file)
{
    try {
        SaveScreenshot(file);
    } catch (const std::runtime_error& error) {
        if (PyErr_Occurred() != nullptr) { // an exception a signal raised while it waited (Ctrl+C) stays
            throw nb::python_error();
        }
        RaiseWithText(PyExc_OSError, error.what());
    }
}

} // namespace

void BindDisplay(nb::module_& m)
{
    m.attr("SCREEN_WIDTH") = ScreenWidth;
    m.attr("SCREEN_HEIGHT") = ScreenHeight;
    m.def(
        "screen", &ScreenMemoryView, nb::rv_policy::reference,
        "The screen memory as a read-only 200 x 320 uint8 array (no copy; it follows every later drawing).");
    m.def("palette", &CurrentPalette, "A copy of the palette: 256 x 3 uint8, red, green, blue 0..63 each.");
    m.def(
        "palette_entry",
        [](IntArg index) {
            const PaletteColour colour = PaletteEntry(CheckedByte(index, "index"));
            return std::make_tuple(colour.red, colour.green, colour.blue);
        },
        nb::arg("index"),
        "Palette entry index (0..255) as the display shows it now: (red, green, blue), 0..63.");
    m.def("_png", &PngBytes, nb::arg("pixels"), nb::arg("palette"), nb::arg("scale"),
          "PNG bytes of pixels through palette, each pixel scale x scale (1..16).");
    m.def("_rgb", &ColourPixels, nb::arg("pixels"), nb::arg("palette"),
          "200 x 320 x 3 uint8 colours of pixels through palette (0..63 components become 0..255).");
    m.def("save_screenshot", &Screenshot, nb::arg("path"),
          "Save the screen as a 320 x 200, 8-bit indexed PNG with the palette; OSError when it cannot be "
          "written (no partial file is left).");
}

} // namespace calcscreen::python
