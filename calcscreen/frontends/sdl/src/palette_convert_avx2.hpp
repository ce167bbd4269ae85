// The conversion's AVX2 path, in a file of its own built with -mavx2 (x86-64 only), called only when the
// processor has AVX2. Plain pointers: that file instantiates no inline library code, so no copy of such
// code built for AVX2 can be the one the rest of the program links.
#pragma once

#include <cstddef>
#include <cstdint>

namespace calcscreen {

// out[i] = lookup[in[i]] for the whole 32-byte blocks of in; returns how many bytes that converted.
std::size_t ConvertBlocksAvx2(const std::uint8_t* in, std::size_t count, const std::uint32_t* lookup,
                              std::uint32_t* out);

} // namespace calcscreen
