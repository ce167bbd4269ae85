// The console's front end in a web page (or under node): keys come from the JavaScript around the program,
// which in a page shows the screen after drawing; pictures and recordings of the run go to the (in a page,
// in-memory) file system.
#include "page_link.hpp"

#include <calcscreen/console.hpp>
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>
#include <calcscreen/web/page_options.hpp>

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

bool InAPage(const ConsoleOptions& /*options*/) { return PageShowsAsDrawn(); }

} // namespace

// A page shows changed screens as they are drawn, and tells the run of each one it shows (a recording's
// frames); at the end of the run it shows the last screen at once.
const ConsoleFrontend WebPageFrontend{InAPage,     Open,    PageReading, PageShowNow,
                                      WaitForKeys, Nothing, nullptr,     true};
// Under node the screen is seen only at reads, as in a headless desktop run; the JavaScript around the
// program reads standard input there.
const ConsoleFrontend NodeRunFrontend{EveryRun,    Open,    PageReading, PageDrawn,
                                      WaitForKeys, Nothing, nullptr,     false};

ConsoleOptions PageOptions(const char* programName)
{
    ConsoleOptions options;
    options.programName = programName;
    options.aspect = PageAsksForAspect();
    return options;
}

} // namespace calcscreen
