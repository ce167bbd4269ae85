// The console's front end in a web page (or under node): keys come from the JavaScript around the program,
// which shows the screen after every drawing operation; pictures of the run go to the (virtual) file system.
#include "page_link.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>

#include <deque>
#include <string>

namespace calcscreen {

namespace {

std::string Open(const ConsoleOptions& options)
{
    PageOpen(ScreenMemory().data(), options.aspect, options.scale);
    SetDrawnHook(PageDrawn);
    PageDrawn();
    return {};
}

bool WaitForKeys(std::deque<std::uint8_t>& keys)
{
    const int key = PageNextKey();
    if (key < 0) {
        return false; // end of input ends the run normally
    }
    keys.push_back(static_cast<std::uint8_t>(key));
    return true;
}

void Nothing() {}

// The page shows changed screens as they are drawn, but takes no recording's frames (none is built for it).
constexpr ConsoleFrontend Page{Open, PageReading, PageDrawn, WaitForKeys, Nothing, false};

} // namespace

// Headless runs under node come through the page's JavaScript too: it reads standard input there.
void OpenConsole(const ConsoleOptions& options) { OpenConsoleWith(options, Page); }

} // namespace calcscreen
