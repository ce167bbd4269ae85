// Terminal bytes and SDL key events turned into console keys.
#include <calcscreen/headless/terminal_keys.hpp>
#include <calcscreen/sdl/sdl_keys.hpp>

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

TEST(SdlKeys, KeyDownGivesKeysWithoutText)
{
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        std::vector<int> keys;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, {13}},
        {SDLK_KP_ENTER, KMOD_NONE, {13}},
        {SDLK_ESCAPE, KMOD_NONE, {27}},
        {SDLK_BACKSPACE, KMOD_NONE, {8}},
        {SDLK_TAB, KMOD_NONE, {9}},
        {SDLK_a, KMOD_LCTRL, {1}},
        {SDLK_z, KMOD_RCTRL, {26}},
        {SDLK_a, KMOD_NONE, {}},
        {SDLK_a, KMOD_LCTRL | KMOD_RALT, {}},
        {SDLK_F1, KMOD_NONE, {0, 59}},
        {SDLK_F10, KMOD_NONE, {0, 68}},
        {SDLK_F11, KMOD_NONE, {0, 133}},
        {SDLK_F12, KMOD_NONE, {0, 134}},
        {SDLK_HOME, KMOD_NONE, {0, 71}},
        {SDLK_UP, KMOD_NONE, {0, 72}},
        {SDLK_PAGEUP, KMOD_NONE, {0, 73}},
        {SDLK_LEFT, KMOD_NONE, {0, 75}},
        {SDLK_RIGHT, KMOD_NONE, {0, 77}},
        {SDLK_END, KMOD_NONE, {0, 79}},
        {SDLK_DOWN, KMOD_NONE, {0, 80}},
        {SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
        {SDLK_INSERT, KMOD_NONE, {0, 82}},
        {SDLK_DELETE, KMOD_NONE, {0, 83}},
        {SDLK_KP_8, KMOD_NONE, {0, 72}},
        {SDLK_KP_8, KMOD_NUM, {}},
        {SDLK_LSHIFT, KMOD_NONE, {}},
    };
    for (const auto& c : cases) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        std::deque<std::uint8_t> keys;
        AppendKeyDownKeys(key, keys);
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), c.keys)
            << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

// The scan codes of the console's key list: every function key, and the keypad without NumLock, which gives
// the keys printed under its digits; with NumLock the digits come as text instead.
TEST(SdlKeys, FunctionKeysAndTheKeypadWithoutNumLock)
{
    const struct {
        SDL_Keycode sym;
        int scan;
    } cases[] = {
        {SDLK_F1, 59},   {SDLK_F2, 60},        {SDLK_F3, 61},   {SDLK_F4, 62},   {SDLK_F5, 63},
        {SDLK_F6, 64},   {SDLK_F7, 65},        {SDLK_F8, 66},   {SDLK_F9, 67},   {SDLK_F10, 68},
        {SDLK_F11, 133}, {SDLK_F12, 134},      {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73},
        {SDLK_KP_4, 75}, {SDLK_KP_6, 77},      {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81},
        {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83}, {SDLK_KP_5, 0},
    };
    for (const auto& c : cases) {
        for (const bool numLock : {false, true}) {
            const bool keypad = c.sym >= SDLK_KP_1 && c.sym <= SDLK_KP_PERIOD; // consecutive codes
            SDL_Keysym key{};
            key.sym = c.sym;
            key.mod = static_cast<Uint16>(numLock ? KMOD_NUM : KMOD_NONE);
            std::deque<std::uint8_t> keys;
            AppendKeyDownKeys(key, keys);
            const std::vector<int> expected =
                c.scan == 0 || (keypad && numLock) ? std::vector<int>{} : std::vector<int>{0, c.scan};
            EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), expected)
                << SDL_GetKeyName(c.sym) << (numLock ? " with NumLock" : "");
        }
    }
}

TEST(SdlKeys, TextGivesLatin1Codes)
{
    const struct {
        const char* text;
        std::vector<int> keys;
    } cases[] = {
        {"A", {65}},
        {"hi!", {'h', 'i', '!'}},
        {"\xc3\xa9", {0xE9}},
        {"\xc2\xa0", {0xA0}},
        {"\xe2\x82\xac", {}},         // the euro sign has no 8-bit code
        {"\xf0\x9f\x98\x80x", {'x'}}, // nor has an emoji
        {"\x7f\x01", {}},             // control characters come as key presses
        {"\xc3", {}},                 // cut short
    };
    for (const auto& c : cases) {
        std::deque<std::uint8_t> keys;
        AppendTextKeys(c.text, keys);
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), c.keys) << c.text;
    }
}

} // namespace
} // namespace calcscreen
