// The display's colours in 8 bits: palette components (0..63) widened as screenshots, recordings and every
// front end show them.
#pragma once

#include <cstdint>

namespace calcscreen {

// A colour as 8-bit red, green and blue.
struct Rgb8 {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb8&) const = default;
};

// A palette component (0..63) in 8 bits, value * 255 / 63 rounded to nearest.
constexpr std::uint8_t WidenComponent(std::uint8_t value)
{
    return static_cast<std::uint8_t>((value * 255 + 31) / 63);
}

} // namespace calcscreen
