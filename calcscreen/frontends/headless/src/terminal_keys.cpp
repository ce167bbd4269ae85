// Escape sequences of xterm-like terminals and the Linux console, decoded into PC scan codes.
#include <calcscreen/headless/terminal_keys.hpp>
#include <calcscreen/keys.hpp>

#include <span>

namespace calcscreen {

namespace {

constexpr std::uint8_t Esc = keys::Esc;

void Emit(DecodedKeys& out, std::uint8_t key)
{
    if (out.count < out.keys.size()) {
        out.keys[out.count++] = key;
    }
}

void EmitScan(DecodedKeys& out, std::uint8_t scan)
{
    Emit(out, 0);
    Emit(out, scan);
}

// A byte outside any sequence.
void EmitPlain(DecodedKeys& out, std::uint8_t byte)
{
    switch (byte) {
    case '\n':
    case '\r':
        Emit(out, keys::Enter);
        break;
    case 127:
        Emit(out, keys::Backspace);
        break;
    default:
        Emit(out, byte);
        break;
    }
}

// Scan code of the final letter of "Esc [ X", "Esc O X" or "Esc [ 1 ; m X"; 0 when unknown.
std::uint8_t LetterScan(std::uint8_t letter)
{
    switch (letter) {
    case 'A':
        return keys::Up;
    case 'B':
        return keys::Down;
    case 'C':
        return keys::Right;
    case 'D':
        return keys::Left;
    case 'H':
        return keys::Home;
    case 'F':
        return keys::End;
    case 'P':
        return keys::F1;
    case 'Q':
        return keys::F2;
    case 'R':
        return keys::F3;
    case 'S':
        return keys::F4;
    default:
        return 0;
    }
}

// Scan code of "Esc [ n ~" (with or without ";m" modifiers); 0 when unknown.
std::uint8_t TildeScan(unsigned number)
{
    switch (number) {
    case 1:
    case 7:
        return keys::Home;
    case 2:
        return keys::Insert;
    case 3:
        return keys::Delete;
    case 4:
    case 8:
        return keys::End;
    case 5:
        return keys::PageUp;
    case 6:
        return keys::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return keys::FunctionKey(static_cast<int>(number) - 10); // F1..F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return keys::FunctionKey(static_cast<int>(number) - 11); // F6..F10
    case 23:
    case 24:
        return keys::FunctionKey(static_cast<int>(number) - 12); // F11, F12
    default:
        return 0;
    }
}

// The Linux console's F1..F5: "Esc [ [ A" .. "Esc [ [ E".
std::uint8_t ConsoleFunctionScan(std::uint8_t letter)
{
    return letter >= 'A' && letter <= 'E' ? keys::FunctionKey(letter - 'A' + 1) : 0;
}

bool IsCsiFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsCsiParameter(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

// Decodes a finished control sequence "Esc [ params final"; unknown ones give nothing.
void EmitCsi(std::span<const std::uint8_t> params, std::uint8_t final, DecodedKeys& out)
{
    if (params.size() == 1 && params[0] == '[') {
        if (const std::uint8_t scan = ConsoleFunctionScan(final); scan != 0) {
            EmitScan(out, scan);
        }
        return;
    }
    // The first parameter (before any ';') is the key number; the rest are modifiers, which are ignored.
    unsigned number = 0;
    bool digits = false;
    for (const std::uint8_t p : params) {
        if (p == ';') {
            break;
        }
        if (p < '0' || p > '9') {
            return; // private or intermediate bytes: not a key
        }
        number = number * 10 + static_cast<unsigned>(p - '0');
        digits = true;
        if (number > 999) {
            return;
        }
    }
    std::uint8_t scan = 0;
    if (final == '~') {
        scan = digits ? TildeScan(number) : 0;
    } else if (!digits || number == 1) {
        scan = LetterScan(final);
    }
    if (scan != 0) {
        EmitScan(out, scan);
    }
}

void Reset(TerminalKeyDecoder& decoder)
{
    decoder.pendingCount = 0;
    decoder.discarding = false;
}

} // namespace

void FlushTerminalKeys(TerminalKeyDecoder& decoder, DecodedKeys& out)
{
    const std::size_t count = decoder.pendingCount;
    Reset(decoder);
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0) {
            Emit(out, decoder.pending[0]); // the Esc itself
        } else {
            EmitPlain(out, decoder.pending[i]);
        }
    }
}

void FeedTerminalByte(TerminalKeyDecoder& decoder, std::uint8_t byte, DecodedKeys& out)
{
    if (decoder.discarding) {
        if (IsCsiParameter(byte)) {
            return;
        }
        decoder.discarding = false;
        if (IsCsiFinal(byte)) {
            return;
        }
    }
    if (decoder.pendingCount == 0) {
        if (byte == Esc) {
            decoder.pending[decoder.pendingCount++] = byte;
        } else {
            EmitPlain(out, byte);
        }
        return;
    }
    if (decoder.pendingCount == 1) {
        if (byte == '[' || byte == 'O') {
            decoder.pending[decoder.pendingCount++] = byte;
            return;
        }
        // Esc then something else: the Esc was a key of its own, and the byte starts afresh.
        Emit(out, Esc);
        Reset(decoder);
        FeedTerminalByte(decoder, byte, out);
        return;
    }
    const bool ss3 = decoder.pending[1] == 'O';
    if (ss3) {
        // "Esc O X": one letter ends it.
        Reset(decoder);
        if (const std::uint8_t scan = LetterScan(byte); scan != 0) {
            EmitScan(out, scan);
        } else if (!IsCsiParameter(byte) && !IsCsiFinal(byte)) {
            FeedTerminalByte(decoder, byte, out); // a control byte cuts the sequence and counts itself
        }
        return;
    }
    const std::span<const std::uint8_t> params(decoder.pending.data() + 2, decoder.pendingCount - 2);
    const bool consoleFunction = params.size() == 1 && params[0] == '[';
    if (IsCsiFinal(byte) && (consoleFunction || !(params.empty() && byte == '['))) {
        Reset(decoder);
        EmitCsi(params, byte, out);
        return;
    }
    if (!consoleFunction && (IsCsiParameter(byte) || byte == '[')) {
        if (decoder.pendingCount < decoder.pending.size()) {
            decoder.pending[decoder.pendingCount++] = byte;
        } else {
            Reset(decoder); // too long for any key: swallow the rest of it
            decoder.discarding = true;
        }
        return;
    }
    // Cut by a byte that belongs to no sequence (a control byte, Esc, or one above 0x7E): drop what was
    // held; the byte is a key, or a new sequence, of its own.
    Reset(decoder);
    FeedTerminalByte(decoder, byte, out);
}

namespace {

void Append(const DecodedKeys& decoded, std::deque<std::uint8_t>& keys)
{
    keys.insert(keys.end(), decoded.keys.begin(),
                decoded.keys.begin() + static_cast<std::ptrdiff_t>(decoded.count));
}

} // namespace

void AppendInputKeys(TerminalKeyDecoder& decoder, bool terminal, const std::uint8_t* bytes, std::size_t count,
                     std::deque<std::uint8_t>& keys)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!terminal) {
            keys.push_back(bytes[i] == '\n' ? 13 : bytes[i]);
            continue;
        }
        DecodedKeys decoded;
        FeedTerminalByte(decoder, bytes[i], decoded);
        Append(decoded, keys);
    }
}

bool AppendFlushedKeys(TerminalKeyDecoder& decoder, std::deque<std::uint8_t>& keys)
{
    DecodedKeys decoded;
    FlushTerminalKeys(decoder, decoded);
    Append(decoded, keys);
    return decoded.count != 0;
}

} // namespace calcscreen
