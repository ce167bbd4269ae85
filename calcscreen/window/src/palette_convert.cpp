// Screen bytes to window pixels.
#include "palette_convert.hpp"

namespace calcscreen {

// Palette entries are expanded once into ready-made pixels, so converting a picture costs one
// table read per dot; the table is a copy and goes stale when the palette changes.
void BuildPaletteLookup(PaletteLookup& lookup)
{
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        // The top byte is full alpha, then red, green and blue: 0xAARRGGBB.
        lookup[i] = 0xFF000000U | static_cast<std::uint32_t>(ScaleComponent(colour.red)) << 16U |
                    static_cast<std::uint32_t>(ScaleComponent(colour.green)) << 8U |
                    static_cast<std::uint32_t>(ScaleComponent(colour.blue));
    }
}

// out must have room for indexed.size() pixels.
void ConvertIndexed(std::span<const std::uint8_t> indexed, const PaletteLookup& lookup, std::uint32_t* out)
{
    const std::uint8_t* in = indexed.data();
    const std::size_t count = indexed.size();
    std::size_t i = 0;
    // Eight at a time: independent loads the compiler keeps in flight together.
    for (; i + 8 <= count; i += 8) {
        out[i + 0] = lookup[in[i + 0]];
        out[i + 1] = lookup[in[i + 1]];
        out[i + 2] = lookup[in[i + 2]];
        out[i + 3] = lookup[in[i + 3]];
        out[i + 4] = lookup[in[i + 4]];
        out[i + 5] = lookup[in[i + 5]];
        out[i + 6] = lookup[in[i + 6]];
        out[i + 7] = lookup[in[i + 7]];
    }
    // Takes the zero to seven dots left over: of 20, the loop above converts 16 and this one 4.
    for (; i < count; ++i) {
        out[i] = lookup[in[i]];
    }
}

} // namespace calcscreen
