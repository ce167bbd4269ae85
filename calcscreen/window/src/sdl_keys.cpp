// SDL key symbols to the PC's character codes and scan codes.
#include "sdl_keys.hpp"

namespace calcscreen {

namespace {

// Turns SDL key presses and text input into a PC's keyboard bytes, appended in order to a queue
// the caller owns. Key-down events supply the control characters and the keys without a character.
// Printable characters come in separately as UTF-8 text, so a plain letter adds nothing at
// key-down and is not queued twice. A key without a character takes two bytes, 0 and then its scan
// code, so whoever reads a 0 must take the next byte with it.
void Scan(std::deque<std::uint8_t>& keys, std::uint8_t scan)
{
    keys.push_back(0);
    keys.push_back(scan);
}

// Scan code of a key without a character; 0 when the key is none of them.
std::uint8_t ScanCode(SDL_Keycode sym, bool numLock)
{
    switch (sym) {
    case SDLK_F1:
        return 59;
    case SDLK_F2:
        return 60;
    case SDLK_F3:
        return 61;
    case SDLK_F4:
        return 62;
    case SDLK_F5:
        return 63;
    case SDLK_F6:
        return 64;
    case SDLK_F7:
        return 65;
    case SDLK_F8:
        return 66;
    case SDLK_F9:
        return 67;
    case SDLK_F10:
        return 68;
    // F11 and F12 do not run on from F10's 68, so the codes cannot be computed from the key
    // number.
    case SDLK_F11:
        return 133;
    case SDLK_F12:
        return 134;
    case SDLK_HOME:
        return 71;
    case SDLK_UP:
        return 72;
    case SDLK_PAGEUP:
        return 73;
    case SDLK_LEFT:
        return 75;
    case SDLK_RIGHT:
        return 77;
    case SDLK_END:
        return 79;
    case SDLK_DOWN:
        return 80;
    case SDLK_PAGEDOWN:
        return 81;
    case SDLK_INSERT:
        return 82;
    case SDLK_DELETE:
        return 83;
    default:
        break;
    }
    if (numLock) {
        return 0; // the keypad types digits, which arrive as text
    }
    switch (sym) {
    case SDLK_KP_7:
        return 71;
    case SDLK_KP_8:
        return 72;
    case SDLK_KP_9:
        return 73;
    case SDLK_KP_4:
        return 75;
    case SDLK_KP_6:
        return 77;
    case SDLK_KP_1:
        return 79;
    case SDLK_KP_2:
        return 80;
    case SDLK_KP_3:
        return 81;
    case SDLK_KP_0:
        return 82;
    case SDLK_KP_PERIOD:
        return 83;
    default:
        return 0;
    }
}

} // namespace

void AppendKeyDownKeys(const SDL_Keysym& key, std::deque<std::uint8_t>& keys)
{
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    // AltGr (KMOD_MODE) counts as Alt, so that AltGr with a letter, which some systems report as
    // Ctrl too, is left to the text input.
    const bool alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        keys.push_back(13);
        return;
    case SDLK_ESCAPE:
        keys.push_back(27);
        return;
    case SDLK_BACKSPACE:
        keys.push_back(8);
        return;
    case SDLK_TAB:
        keys.push_back(9);
        return;
    default:
        break;
    }
    // Ctrl+A gives 1 and Ctrl+Z gives 26; Ctrl+M gives 13, the same byte as Enter.
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        keys.push_back(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
        return;
    }
    if (const std::uint8_t scan = ScanCode(key.sym, (key.mod & KMOD_NUM) != 0); scan != 0) {
        Scan(keys, scan);
    }
}

void AppendTextKeys(const char* utf8, std::deque<std::uint8_t>& keys)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // Control characters are dropped here because the key-down side already queues them.
            if (lead >= 0x20 && lead != 0x7F) {
                keys.push_back(lead);
            }
            ++p;
            continue;
        }
        // Two-byte sequences up to U+00FF are Latin-1 characters; longer ones have no 8-bit code.
        int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A string cut off after the lead byte fails this test, since its terminating 0 is no
        // continuation byte. For C3 A9 the code is (3 << 6) | 0x29 = 0xE9.
        if ((lead == 0xC2 || lead == 0xC3) && (p[1] & 0xC0) == 0x80) {
            const unsigned code = ((lead & 0x1FU) << 6U) | (p[1] & 0x3FU);
            if (code >= 0xA0) {
                keys.push_back(static_cast<std::uint8_t>(code));
            }
        }
        // Skips the whole sequence, queued or not, but stops at the terminator when it is cut
        // short.
        for (; length > 0 && *p != 0; --length) {
            ++p;
        }
    }
}

bool IsScreenshotKey(const SDL_Keysym& key)
{
    // AppendKeyDownKeys would queue 0, 63 for Ctrl+F5, so ask here first if the program must not
    // see that key.
    return key.sym == SDLK_PRINTSCREEN || (key.sym == SDLK_F5 && (key.mod & KMOD_CTRL) != 0);
}

} // namespace calcscreen
