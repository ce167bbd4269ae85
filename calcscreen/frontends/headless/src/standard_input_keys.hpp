// The keys of standard input, read the same way on every system: until a read gives keys or the input ends,
// waiting only briefly while the bytes of an escape sequence are held back.
#pragma once

#include <calcscreen/headless/terminal_keys.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace calcscreen {

// inputWithinPause() waits for the pause that makes a held Esc a key of its own and says whether input came
// in it. readSome(buffer, size) reads: the number of bytes, 0 at the end of input, or below 0 when it has
// nothing yet and is to be asked again (a read cut by a signal); it ends the run itself where it cannot
// read. False at the end of input.
template <typename InputWithinPause, typename ReadSome>
bool ReadStandardInputKeys(TerminalKeyDecoder& decoder, bool terminal, InputWithinPause inputWithinPause,
                           ReadSome readSome, std::deque<std::uint8_t>& keys)
{
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        if (terminal && TerminalKeysPending(decoder) && !inputWithinPause()) {
            AppendFlushedKeys(decoder, keys);
            return true;
        }
        const long got = readSome(buffer.data(), buffer.size());
        if (got < 0) {
            continue;
        }
        if (got == 0) {
            return AppendFlushedKeys(decoder, keys);
        }
        AppendInputKeys(decoder, terminal, buffer.data(), static_cast<std::size_t>(got), keys);
        if (!keys.empty()) {
            return true;
        }
    }
}

} // namespace calcscreen
