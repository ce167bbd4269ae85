// Writing all of a buffer, one write after another.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

namespace calcscreen {

// Calls write(data, size), which returns the bytes it wrote or a negative number with errno set, until all
// bytes are written or a write fails. A write that a signal interrupted (EINTR) is tried again; one that
// writes nothing ends the loop as a full disk does (ENOSPC), so that it cannot go on for ever. Returns 0
// when all was written, otherwise the error. Async-signal-safe when write is.
template <typename Write> int DrainToWrites(std::span<const std::uint8_t> bytes, Write write) noexcept
{
    while (!bytes.empty()) {
        const auto written = write(bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : ENOSPC;
        }
        bytes =
            bytes.subspan(static_cast<std::size_t>(written) < bytes.size() ? static_cast<std::size_t>(written)
                                                                           : bytes.size());
    }
    return 0;
}

} // namespace calcscreen
