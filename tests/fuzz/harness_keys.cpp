// Fuzz harness for the headless terminal key decoder: the input is a stream of pieces (plain bytes, known
// key sequences, sequences cut anywhere and flushed by a pause, sequences cut by the start of another, and
// arbitrary bytes). Every call must stay within its bounds, and wherever the decoder starts from a clean
// state the keys must be exactly those the piece stands for.
#include "fuzz_input.hpp"
#include <calcscreen/headless/terminal_keys.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace calcscreen;
using calcscreen::fuzz::FuzzInput;

struct KnownKey {
    std::string_view bytes;
    std::uint8_t scan;
};

// Sequences of xterm-like terminals and the Linux console, with the PC scan code of their key.
constexpr KnownKey KnownKeys[] = {
    {"\x1b[A", 72},   {"\x1b[B", 80},   {"\x1b[C", 77},    {"\x1b[D", 75},    {"\x1b[H", 71},
    {"\x1b[F", 79},   {"\x1bOA", 72},   {"\x1bOD", 75},    {"\x1bOH", 71},    {"\x1bOP", 59},
    {"\x1bOQ", 60},   {"\x1bOR", 61},   {"\x1bOS", 62},    {"\x1b[1~", 71},   {"\x1b[2~", 82},
    {"\x1b[3~", 83},  {"\x1b[4~", 79},  {"\x1b[5~", 73},   {"\x1b[6~", 81},   {"\x1b[11~", 59},
    {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[21~", 68},  {"\x1b[23~", 133}, {"\x1b[24~", 134},
    {"\x1b[[A", 59},  {"\x1b[[E", 63},  {"\x1b[1;5A", 72}, {"\x1b[3;2~", 83}, {"\x1b[1;2P", 59},
};
constexpr std::size_t KnownCount = sizeof(KnownKeys) / sizeof(KnownKeys[0]);
constexpr std::uint8_t Esc = 27;

[[noreturn]] void Fail(const char* what, const std::vector<std::uint8_t>& got,
                       const std::vector<std::uint8_t>& want)
{
    std::string text;
    for (const std::uint8_t key : got) {
        text += std::to_string(key) + " ";
    }
    text += "instead of ";
    for (const std::uint8_t key : want) {
        text += std::to_string(key) + " ";
    }
    std::fprintf(stderr, "calcscreen key fuzz: %s: keys %s\n", what, text.c_str());
    std::fflush(stderr);
    std::abort();
}

// The key a byte gives outside any sequence.
std::uint8_t Plain(std::uint8_t byte)
{
    if (byte == '\n' || byte == '\r') {
        return 13;
    }
    return byte == 127 ? 8 : byte;
}

class Decoder {
  public:
    std::vector<std::uint8_t> Feed(std::string_view bytes)
    {
        std::vector<std::uint8_t> keys;
        for (const char c : bytes) {
            DecodedKeys out;
            FeedTerminalByte(decoder_, static_cast<std::uint8_t>(c), out);
            // At most two keys a byte, and never so many that one is lost at the end of the buffer.
            Check(out.count <= 2 && out.count < out.keys.size(), "too many keys for one byte");
            keys.insert(keys.end(), out.keys.begin(),
                        out.keys.begin() + static_cast<std::ptrdiff_t>(out.count));
        }
        return keys;
    }

    std::vector<std::uint8_t> Flush()
    {
        DecodedKeys out;
        const std::size_t held = decoder_.pendingCount;
        FlushTerminalKeys(decoder_, out);
        Check(out.count <= held && out.count < out.keys.size(), "a flush gave more keys than were held");
        Check(!TerminalKeysPending(decoder_), "bytes still held after a flush");
        return {out.keys.begin(), out.keys.begin() + static_cast<std::ptrdiff_t>(out.count)};
    }

    bool Clean() const { return decoder_.pendingCount == 0 && !decoder_.discarding; }

  private:
    void Check(bool condition, const char* what) const
    {
        if (!condition || decoder_.pendingCount > TerminalKeyDecoder::MaxPending) {
            Fail(condition ? "more bytes held than the decoder holds" : what, {}, {});
        }
    }

    TerminalKeyDecoder decoder_;
};

void Require(bool condition, const char* what)
{
    if (!condition) {
        Fail(what, {}, {});
    }
}

void Expect(const char* what, const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want)
{
    if (got != want) {
        Fail(what, got, want);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    Decoder decoder;
    bool clean = true; // the decoder holds nothing, so the next piece's keys are known
    while (!in.Empty()) {
        const std::uint8_t piece = in.Byte();
        const KnownKey& known = KnownKeys[in.Byte() % KnownCount];
        switch (piece % 6) {
        case 0: {
            // Plain bytes, Esc excepted: one key each.
            std::string bytes;
            std::vector<std::uint8_t> want;
            for (int n = in.Byte() % 16; n > 0; --n) {
                std::uint8_t byte = in.Byte();
                byte = byte == Esc ? static_cast<std::uint8_t>(Esc + 1) : byte;
                bytes += static_cast<char>(byte);
                want.push_back(Plain(byte));
            }
            const auto got = decoder.Feed(bytes);
            if (clean) {
                Expect("plain bytes", got, want);
                Require(decoder.Clean(), "plain bytes left something held");
            }
            break;
        }
        case 1: {
            const auto got = decoder.Feed(known.bytes);
            if (clean) {
                Expect("a whole key sequence", got, {0, known.scan});
                Require(decoder.Clean(), "a whole key sequence left something held");
            }
            break;
        }
        case 2: {
            // Cut anywhere, then a pause: the bytes held come out as keys, the Esc as Esc.
            const std::size_t cut = 1 + in.Byte() % (known.bytes.size() - 1);
            auto got = decoder.Feed(known.bytes.substr(0, cut));
            const auto flushed = decoder.Flush();
            got.insert(got.end(), flushed.begin(), flushed.end());
            if (clean) {
                std::vector<std::uint8_t> want{Esc};
                for (const char c : known.bytes.substr(1, cut - 1)) {
                    want.push_back(Plain(static_cast<std::uint8_t>(c)));
                }
                Expect("a sequence cut by a pause", got, want);
            }
            break;
        }
        case 3: {
            // Cut by the start of another sequence: that one must still come through whole.
            const KnownKey& next = KnownKeys[in.Byte() % KnownCount];
            const std::size_t cut = 1 + in.Byte() % (known.bytes.size() - 1);
            const auto got = decoder.Feed(std::string(known.bytes.substr(0, cut)) + std::string(next.bytes));
            if (clean && (got.size() < 2 || got[got.size() - 2] != 0 || got.back() != next.scan)) {
                Fail("a sequence cut by another swallowed it", got, {0, next.scan});
            }
            break;
        }
        case 4: {
            // Anything at all; afterwards nothing is known until a pause.
            std::string bytes;
            for (int n = in.Byte() % 24; n > 0; --n) {
                bytes += static_cast<char>(in.Byte());
            }
            static_cast<void>(decoder.Feed(bytes));
            break;
        }
        default:
            static_cast<void>(decoder.Flush());
            break;
        }
        // Holding nothing, the decoder is as new: the next piece's keys are known again.
        clean = decoder.Clean();
    }
    static_cast<void>(decoder.Flush());
    return 0;
}
