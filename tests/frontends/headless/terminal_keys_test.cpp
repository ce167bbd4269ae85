// Terminal bytes turned into console keys.
#include <calcscreen/headless/terminal_keys.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calcscreen {
namespace {

std::vector<int> Decode(const std::string& bytes, bool flushAtEnd = true)
{
    TerminalKeyDecoder decoder;
    std::vector<int> keys;
    auto take = [&](const DecodedKeys& out) {
        keys.insert(keys.end(), out.keys.begin(), out.keys.begin() + static_cast<long>(out.count));
    };
    for (const char byte : bytes) {
        DecodedKeys out;
        FeedTerminalByte(decoder, static_cast<std::uint8_t>(byte), out);
        take(out);
    }
    if (flushAtEnd) {
        DecodedKeys out;
        FlushTerminalKeys(decoder, out);
        take(out);
    }
    return keys;
}

TEST(TerminalKeys, BytesAndSequencesBecomeKeys)
{
    const struct {
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"aZ9 ", {'a', 'Z', '9', ' '}},
        {"\n\r", {13, 13}},
        {std::string("\x7f\b\t\x01\x1a", 5), {8, 8, 9, 1, 26}},
        {"\xe9", {0xE9}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {0, 72, 0, 80, 0, 77, 0, 75}},
        {"\x1bOA\x1bOH\x1bOF", {0, 72, 0, 71, 0, 79}},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0, 82, 0, 83, 0, 73, 0, 81}},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", {0, 59, 0, 60, 0, 61, 0, 62}},
        {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {0, 59, 0, 63, 0, 64, 0, 68, 0, 133, 0, 134}},
        // every function key by its number, F1 to F12
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
         {0, 59, 0, 60, 0, 61, 0, 62, 0, 63, 0, 64, 0, 65, 0, 66, 0, 67, 0, 68, 0, 133, 0, 134}},
        {"\x1b[[A\x1b[[E", {0, 59, 0, 63}},                     // the Linux console's F1 and F5
        {"\x1b[1;5A\x1b[3;2~\x1b[1;3P", {0, 72, 0, 83, 0, 59}}, // modifiers are ignored
        {"\x1b[99~\x1b[?1h\x1b[Zq", {'q'}},                     // unknown sequences give nothing
        {"\x1b", {27}},                                         // a lone Esc, once the pause has passed
        {"\x1b\x1b[A", {27, 0, 72}},
        {"\x1bx", {27, 'x'}}, // Alt+x
        {"\x1b[\n", {13}},    // a sequence cut by Enter keeps the Enter
        {"\x1bO\r", {13}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.keys)
            << "bytes of length " << c.bytes.size() << ": " << c.bytes.substr(1);
    }
}

// Sequences with bytes the plain cases above leave out: key numbers with the digit 0, the intermediate byte
// 0x20 (the lowest a sequence takes in), and the control byte 0x1F just below it, which cuts a sequence.
TEST(TerminalKeys, DigitZeroIntermediateSpaceAndControlBytes)
{
    const std::string junk = "\x1b[" + std::string(100, '1'); // overlong: swallowed up to its end
    const struct {
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\x1b[20~", {0, 67}},                 // F9
        {"\x1b[20;5~\x1b[10~x", {0, 67, 'x'}}, // F9 with Ctrl; 10 is no key
        {"\x1b[1 qz", {'z'}},                  // an intermediate space belongs to the sequence
        {"\x1b[ @\x1b[2 ~", {}},
        {"\x1b[2\x1f", {31}}, // cut by 0x1F, which is a key of its own
        {"\x1b[\x1f~", {31, '~'}},
        {"\x1b[1;\x1f\x1b[B", {31, 0, 80}},
        {junk + " ~b", {'b'}},
        {junk + "\x1f" + "b", {31, 'b'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.keys)
            << "bytes of length " << c.bytes.size() << ": " << c.bytes.substr(1);
    }
}

TEST(TerminalKeys, UnfinishedSequenceIsHeldUntilTheFlush)
{
    TerminalKeyDecoder decoder;
    DecodedKeys out;
    for (const char byte : std::string("\x1b[1")) {
        FeedTerminalByte(decoder, static_cast<std::uint8_t>(byte), out);
    }
    EXPECT_EQ(out.count, 0U);
    EXPECT_TRUE(TerminalKeysPending(decoder));
    FlushTerminalKeys(decoder, out);
    EXPECT_FALSE(TerminalKeysPending(decoder));
    ASSERT_EQ(out.count, 3U);
    EXPECT_EQ(out.keys[0], 27);
    EXPECT_EQ(out.keys[1], '[');
    EXPECT_EQ(out.keys[2], '1');
}

TEST(TerminalKeys, OverlongSequenceIsDroppedAndDecodingGoesOn)
{
    const std::string junk = "\x1b[" + std::string(100, '1') + "~";
    EXPECT_EQ(Decode(junk + "\x1b[Ab"), (std::vector<int>{0, 72, 'b'}));
}

} // namespace
} // namespace calcscreen
