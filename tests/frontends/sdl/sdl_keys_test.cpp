// SDL key events turned into console keys, and the keys that save a screenshot instead.
#include <calcscreen/sdl/sdl_keys.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calcscreen {
namespace {

// Each case feeds one key press to AppendKeyDownKeys and compares everything it queued. Keys with
// a character code give one byte; function, arrow and editing keys give a zero byte followed by a
// scan code, so a reader has to take both. An empty list means the press queues nothing here, as
// for a plain letter, which comes as text through AppendTextKeys.
TEST(SdlKeys, KeyDownGivesKeysWithoutText)
{
    // Ctrl with a letter gives its place in the alphabet, a as 1 and z as 26. Ctrl together with
    // right Alt must give nothing, since some systems report AltGr that way and AltGr types
    // characters.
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
        // The function appends, so each case needs an empty queue of its own.
        std::deque<std::uint8_t> keys;
        AppendKeyDownKeys(key, keys);
        // Compared as int so that a failure prints numbers, not unprintable characters.
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), c.keys)
            << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

// The scan codes of the console's key list: every function key, and the keypad without NumLock, which gives
// the keys printed under its digits; with NumLock the digits come as text instead.
TEST(SdlKeys, FunctionKeysAndTheKeypadWithoutNumLock)
{
    // A scan code of 0 marks a key that gives nothing in either NumLock state, here the keypad's
    // 5.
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
            // SDL orders these codes 1 to 9, then 0, then the period, so the range takes in the
            // whole digit block and leaves the function keys out.
            const bool keypad = c.sym >= SDLK_KP_1 && c.sym <= SDLK_KP_PERIOD; // consecutive codes
            SDL_Keysym key{};
            key.sym = c.sym;
            key.mod = static_cast<Uint16>(numLock ? KMOD_NUM : KMOD_NONE);
            std::deque<std::uint8_t> keys;
            AppendKeyDownKeys(key, keys);
            // NumLock silences only the keypad: keypad 7 gives 0, 71 without it and nothing with
            // it, while F1 gives 0, 59 both ways.
            const std::vector<int> expected =
                c.scan == 0 || (keypad && numLock) ? std::vector<int>{} : std::vector<int>{0, c.scan};
            EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), expected)
                << SDL_GetKeyName(c.sym) << (numLock ? " with NumLock" : "");
        }
    }
}

// The text is UTF-8 and each character up to 0xFF becomes one byte: C3 A9 holds the bits 3 and
// 0x29, and 3 * 64 + 0x29 is 0xE9. A character beyond that must be skipped with all its bytes, so
// that the x after the emoji still arrives, and a sequence cut short must give nothing.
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

// PrintScreen counts with or without Shift, whereas F5 needs a Ctrl key, left or right, and may
// have Shift as well. The false cases hold the edges: F5 with only Alt or Shift, and Ctrl with the
// neighbouring F4 and F6 or the digit 5.
TEST(ScreenshotKeys, PrintScreenAndCtrlF5)
{
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        bool screenshot;
    } cases[] = {
        {SDLK_PRINTSCREEN, KMOD_NONE, true},
        {SDLK_PRINTSCREEN, KMOD_LSHIFT, true},
        {SDLK_F5, KMOD_LCTRL, true},
        {SDLK_F5, KMOD_RCTRL, true},
        {SDLK_F5, KMOD_LCTRL | KMOD_LSHIFT, true},
        {SDLK_F5, KMOD_NONE, false},
        {SDLK_F5, KMOD_LALT, false},
        {SDLK_F5, KMOD_LSHIFT, false},
        {SDLK_F6, KMOD_LCTRL, false},
        {SDLK_F4, KMOD_LCTRL, false},
        {SDLK_5, KMOD_LCTRL, false},
    };
    for (const auto& c : cases) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(IsScreenshotKey(key), c.screenshot) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

} // namespace
} // namespace calcscreen
