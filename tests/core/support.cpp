/*
 * Writes byte vectors to files, throwing when the stream reports failure, and builds repeatable
 * byte sequences from a seed.
 */
#include "support.hpp"

#include <fstream>
#include <stdexcept>

namespace calcscreen::test {

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Without i >> 8 the bytes would repeat every 256: seed 5 gives 5 at 0 and 6 at 256.
        bytes[i] = static_cast<std::uint8_t>(seed + i * 37 + (i >> 8));
    }
    return bytes;
}

} // namespace calcscreen::test
