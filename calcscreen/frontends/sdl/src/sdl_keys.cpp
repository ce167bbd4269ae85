// SDL key symbols to the PC's character codes and scan codes.
#include <calcscreen/keys.hpp>
#include <calcscreen/sdl/sdl_keys.hpp>

namespace calcscreen {

namespace {

// Scan code of a key without a character; 0 when the key is none of them.
std::uint8_t ScanCode(SDL_Keycode sym, bool numLock)
{
    // F1 to F12 have consecutive key symbols, so F3 gives 2 + 1 = 3.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return keys::FunctionKey(static_cast<int>(sym - SDLK_F1) + 1);
    }
    switch (sym) {
    case SDLK_HOME:
        return keys::Home;
    case SDLK_UP:
        return keys::Up;
    case SDLK_PAGEUP:
        return keys::PageUp;
    case SDLK_LEFT:
        return keys::Left;
    case SDLK_RIGHT:
        return keys::Right;
    case SDLK_END:
        return keys::End;
    case SDLK_DOWN:
        return keys::Down;
    case SDLK_PAGEDOWN:
        return keys::PageDown;
    case SDLK_INSERT:
        return keys::Insert;
    case SDLK_DELETE:
        return keys::Delete;
    default:
        break;
    }
    // The keys above act the same whatever NumLock says; only the keypad below depends on it.
    if (numLock) {
        return 0; // the keypad types digits, which arrive as text
    }
    switch (sym) {
    case SDLK_KP_7:
        return keys::Home;
    case SDLK_KP_8:
        return keys::Up;
    case SDLK_KP_9:
        return keys::PageUp;
    case SDLK_KP_4:
        return keys::Left;
    case SDLK_KP_6:
        return keys::Right;
    case SDLK_KP_1:
        return keys::End;
    case SDLK_KP_2:
        return keys::Down;
    case SDLK_KP_3:
        return keys::PageDown;
    case SDLK_KP_0:
        return keys::Insert;
    case SDLK_KP_PERIOD:
        return keys::Delete;
    default:
        return 0;
    }
}

} // namespace

void AppendKeyDownKeys(const SDL_Keysym& key, std::deque<std::uint8_t>& typed)
{
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    // KMOD_MODE is AltGr, which some layouts report together with Ctrl. Counting it as Alt keeps
    // an AltGr character from also giving a control code.
    const bool alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
    // These keys are matched before any modifier is looked at, so Shift+Tab gives the same code as
    // Tab.
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        typed.push_back(keys::Enter);
        return;
    case SDLK_ESCAPE:
        typed.push_back(keys::Esc);
        return;
    case SDLK_BACKSPACE:
        typed.push_back(keys::Backspace);
        return;
    case SDLK_TAB:
        typed.push_back(keys::Tab);
        return;
    default:
        break;
    }
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        // The letter's place in the alphabet is its control code: Ctrl+C gives 3, Ctrl+Z gives 26.
        typed.push_back(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
        return;
    }
    // A zero means the key has no scan code here, and nothing is added. Otherwise the prefix and
    // the code go in together, in that order, as one key.
    if (const std::uint8_t scan = ScanCode(key.sym, (key.mod & KMOD_NUM) != 0); scan != 0) {
        typed.push_back(keys::ScanPrefix);
        typed.push_back(scan);
    }
}

void AppendTextKeys(const char* utf8, std::deque<std::uint8_t>& keys)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // Control characters are dropped because Enter, Tab and the like already come from
            // AppendKeyDownKeys and would otherwise count twice.
            if (lead >= 0x20 && lead != 0x7F) {
                keys.push_back(lead);
            }
            ++p;
            continue;
        }
        // Two-byte sequences up to U+00FF are Latin-1 characters; longer ones have no 8-bit code.
        int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Only the leads C2 and C3 encode U+0080 to U+00FF. For C3 A9 the code is (3 << 6) | 0x29
        // = 0xE9. Reading p[1] stays within the string, as it is at worst the terminating zero.
        if ((lead == 0xC2 || lead == 0xC3) && (p[1] & 0xC0) == 0x80) {
            const unsigned code = ((lead & 0x1FU) << 6U) | (p[1] & 0x3FU);
            // U+0080 to U+009F are control codes, not characters.
            if (code >= 0xA0) {
                keys.push_back(static_cast<std::uint8_t>(code));
            }
        }
        // Skips the whole sequence, used or not, but stops at the terminating zero if it is cut
        // short. A stray continuation byte counts as one.
        for (; length > 0 && *p != 0; --length) {
            ++p;
        }
    }
}

bool IsScreenshotKey(const SDL_Keysym& key)
{
    // F5 without Ctrl is not caught here and still reaches the program as a function key.
    return key.sym == SDLK_PRINTSCREEN || (key.sym == SDLK_F5 && (key.mod & KMOD_CTRL) != 0);
}

} // namespace calcscreen
