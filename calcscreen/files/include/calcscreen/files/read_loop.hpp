// Filling a buffer from the start of a file, one read after another.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

namespace calcscreen {

// Calls read(data, size), which returns the bytes it read, 0 at the end of the file or a negative number
// with errno set, until the buffer is full, the file ends or a read fails. A read that a signal interrupted
// (EINTR) is tried again. Returns how many bytes of the buffer were filled.
template <typename Read> std::size_t FillFromReads(std::span<std::uint8_t> buffer, Read read)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const auto got = read(buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

} // namespace calcscreen
