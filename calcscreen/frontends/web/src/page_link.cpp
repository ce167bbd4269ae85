// The JavaScript ends of the program's calls to the page, and the functions the page calls back.
#include "page_link.hpp"

#include <calcscreen/common/window_scale.hpp>
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>
#include <calcscreen/keys.hpp>
#include <calcscreen/recording.hpp>

#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// The page is told which codes each of the browser's key names gives: the keys without a character as 0 and
// their scan code, and the control keys as their code.
EM_JS(void, calcscreen_page_open, (const std::uint8_t* screen, int aspect, unsigned scale, const char* keys),
      { Module.calcscreen.open(screen, aspect != 0, scale, JSON.parse(UTF8ToString(keys))); });
EM_JS(void, calcscreen_page_drawn, (), { Module.calcscreen.drawn(); });
EM_JS(void, calcscreen_page_reading, (), { Module.calcscreen.reading(); });
EM_JS(void, calcscreen_page_show_now, (), { Module.calcscreen.showNow(); });
EM_JS(int, calcscreen_page_shows_as_drawn, (), { return Module.calcscreen.showsAsDrawn ? 1 : 0; });
EM_JS(int, calcscreen_page_asks_for_aspect, (), { return Module.calcscreen.aspect ? 1 : 0; });
// Asyncify suspends the program here and resumes it when the promise settles.
EM_ASYNC_JS(int, calcscreen_page_next_key, (), { return await Module.calcscreen.nextKey(); });

std::array<std::uint8_t, 256 * 3> PaletteBytes;

struct KeyName {
    const char* name; // the browser's KeyboardEvent.key
    std::uint8_t code;
};
namespace keys = calcscreen::keys;
constexpr KeyName ControlKeys[] = {
    {"Enter", keys::Enter}, {"Escape", keys::Esc}, {"Backspace", keys::Backspace}, {"Tab", keys::Tab}};
constexpr KeyName ScanKeys[] = {{"F1", keys::F1},
                                {"F2", keys::F2},
                                {"F3", keys::F3},
                                {"F4", keys::F4},
                                {"F5", keys::F5},
                                {"F6", keys::F6},
                                {"F7", keys::F7},
                                {"F8", keys::F8},
                                {"F9", keys::F9},
                                {"F10", keys::F10},
                                {"F11", keys::F11},
                                {"F12", keys::F12},
                                {"Home", keys::Home},
                                {"ArrowUp", keys::Up},
                                {"PageUp", keys::PageUp},
                                {"ArrowLeft", keys::Left},
                                {"ArrowRight", keys::Right},
                                {"End", keys::End},
                                {"ArrowDown", keys::Down},
                                {"PageDown", keys::PageDown},
                                {"Insert", keys::Insert},
                                {"Delete", keys::Delete}};

// {"Enter":[13],...,"ArrowUp":[0,72],...}
std::string KeyTable()
{
    std::string json = "{";
    const auto add = [&json](const KeyName& key, bool scan) {
        json += (json.size() > 1 ? ",\"" : "\"") + std::string(key.name) + "\":[";
        json += scan ? std::to_string(keys::ScanPrefix) + "," + std::to_string(key.code)
                     : std::to_string(key.code);
        json += "]";
    };
    for (const KeyName& key : ControlKeys) {
        add(key, false);
    }
    for (const KeyName& key : ScanKeys) {
        add(key, true);
    }
    return json + "}";
}

// Runs action for the page: 0 when it did its work, 1 with the reason on standard error (which the page
// shows) when it could not.
template <typename Action> int ZeroOrReported(Action action)
{
    try {
        action();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

namespace calcscreen {

void PageOpen(const std::uint8_t* screen, bool aspect, unsigned scale)
{
    calcscreen_page_open(screen, aspect ? 1 : 0, scale, KeyTable().c_str());
}
bool PageShowsAsDrawn() { return calcscreen_page_shows_as_drawn() != 0; }
bool PageAsksForAspect() { return calcscreen_page_asks_for_aspect() != 0; }
void PageDrawn() { calcscreen_page_drawn(); }
void PageReading() { calcscreen_page_reading(); }
void PageShowNow() { calcscreen_page_show_now(); }
int PageNextKey() { return calcscreen_page_next_key(); }

} // namespace calcscreen

// Called by the page while the program waits or between its frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint32_t calcscreen_web_palette_generation()
{
    return static_cast<std::uint32_t>(calcscreen::PaletteGeneration());
}

// Grows whenever screen bytes may have changed: the page draws a frame only then.
EMSCRIPTEN_KEEPALIVE std::uint32_t calcscreen_web_screen_generation()
{
    return static_cast<std::uint32_t>(calcscreen::ScreenGeneration());
}

EMSCRIPTEN_KEEPALIVE int calcscreen_web_graphics_mode() { return calcscreen::GraphicsMode() ? 1 : 0; }

// The current palette as 256 red, green, blue triples of 0..255, as screenshots record them.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* calcscreen_web_palette()
{
    for (int i = 0; i < 256; ++i) {
        const calcscreen::PaletteColour colour = calcscreen::PaletteEntry(static_cast<std::uint8_t>(i));
        PaletteBytes[static_cast<std::size_t>(i) * 3] = calcscreen::WidenComponent(colour.red);
        PaletteBytes[static_cast<std::size_t>(i) * 3 + 1] = calcscreen::WidenComponent(colour.green);
        PaletteBytes[static_cast<std::size_t>(i) * 3 + 2] = calcscreen::WidenComponent(colour.blue);
    }
    return PaletteBytes.data();
}

// The largest whole number of device pixels per dot at which the picture fits the canvas, as the window
// chooses it.
EMSCRIPTEN_KEEPALIVE int calcscreen_web_fitting_scale(int width, int height, int rows)
{
    return calcscreen::FittingScale(width, height, rows);
}

// The page has shown a changed screen: a frame of a recording that runs.
EMSCRIPTEN_KEEPALIVE void calcscreen_web_shown() { calcscreen::ScreenShown(); }

// Starts (start != 0) or stops a recording of the run into the in-memory file system as "/recording.gif",
// finished there when it stops or the run ends, for the page to offer as a download; 0 when done.
EMSCRIPTEN_KEEPALIVE int calcscreen_web_record(int start)
{
    return ZeroOrReported([start] {
        if (start != 0) {
            calcscreen::StartRecording("/recording.gif");
        } else {
            calcscreen::StopRecording();
        }
    });
}

// SaveScreenshot into the in-memory file system as "/screenshot.png", for the page to offer as a download;
// 0 when written. (A plain export: a call through ccall would wait for the suspended main to return.)
EMSCRIPTEN_KEEPALIVE int calcscreen_web_screenshot()
{
    return ZeroOrReported([] { calcscreen::SaveScreenshot("/screenshot.png"); });
}

} // extern "C"
