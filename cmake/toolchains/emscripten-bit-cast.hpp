// Included before every C++ source of the WebAssembly build: Debian's emscripten 3.1.6 ships a libc++
// without C++20's std::bit_cast, while its clang has the builtin that the standard one is made of.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
