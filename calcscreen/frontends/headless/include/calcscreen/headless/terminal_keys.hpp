// Turns the bytes a terminal sends into console keys: plain bytes are keys of their own, a line feed or
// carriage return is Enter (13), DEL is Backspace (8), and the escape sequences of cursor and function keys
// become 0 followed by the key's PC scan code. Pure: no I/O, no clock; the caller says when a pause ends a
// lone Esc.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace calcscreen {

// Bytes held back while an escape sequence may still be arriving.
struct TerminalKeyDecoder {
    static constexpr std::size_t MaxPending = 16;
    std::array<std::uint8_t, MaxPending> pending{};
    std::size_t pendingCount = 0;
    bool discarding = false; // inside an overlong sequence, swallowed up to its final byte
};

// Keys that one call produces: at most 2 per byte fed, or all pending bytes plus one on a flush.
struct DecodedKeys {
    static constexpr std::size_t Capacity = 2 * TerminalKeyDecoder::MaxPending + 2;
    std::array<std::uint8_t, Capacity> keys{};
    std::size_t count = 0;
};

// Feeds one byte; appends the keys it completes to out.
void FeedTerminalByte(TerminalKeyDecoder& decoder, std::uint8_t byte, DecodedKeys& out);

// Ends a sequence cut short (a pause after Esc, or the end of input): the held bytes become plain keys, a
// lone Esc key 27.
void FlushTerminalKeys(TerminalKeyDecoder& decoder, DecodedKeys& out);

// Appends the keys of bytes read from standard input: a script's bytes are keys as they stand (a line feed
// Enter), a terminal's are decoded.
void AppendInputKeys(TerminalKeyDecoder& decoder, bool terminal, const std::uint8_t* bytes, std::size_t count,
                     std::deque<std::uint8_t>& keys);

// Flushes the decoder (a pause or the end of input) into keys; says whether that gave any key.
bool AppendFlushedKeys(TerminalKeyDecoder& decoder, std::deque<std::uint8_t>& keys);

// True while bytes are held back, so the caller knows to wait only briefly for more.
inline bool TerminalKeysPending(const TerminalKeyDecoder& decoder) { return decoder.pendingCount != 0; }

} // namespace calcscreen
