// NumPy arrays between the module and Python: screen-sized pixels, palettes, and new arrays it hands out.
#pragma once

#include <nanobind/ndarray.h>

#include <cstddef>
#include <cstdint>

namespace calcscreen::python {

using PixelsArray = nanobind::ndarray<const std::uint8_t, nanobind::shape<200, 320>, nanobind::c_contig,
                                      nanobind::device::cpu>;
using PictureArray = nanobind::ndarray<const std::uint8_t, nanobind::shape<64, 128>, nanobind::c_contig,
                                       nanobind::device::cpu>;
using PaletteArray =
    nanobind::ndarray<const std::uint8_t, nanobind::shape<256, 3>, nanobind::c_contig, nanobind::device::cpu>;

// A new C-ordered NumPy array of the given shape that owns its bytes.
template <std::size_t... Shape> auto NewArray()
{
    constexpr std::size_t size = (Shape * ...);
    auto* data = new std::uint8_t[size]{};
    nanobind::capsule owner(data, [](void* bytes) noexcept { delete[] static_cast<std::uint8_t*>(bytes); });
    return nanobind::ndarray<nanobind::numpy, std::uint8_t, nanobind::shape<Shape...>, nanobind::c_contig>(
        data, {Shape...}, owner);
}

} // namespace calcscreen::python
