// The window of a build without SDL2: there is none, and programs run headless only.
#include "sdl_window.hpp"

namespace calcscreen {

bool OpenWindow(const ConsoleOptions& /*options*/, std::string& reason)
{
    reason = "this build has no window, it was made without SDL2";
    return false;
}

void RefreshWindow() {}
void WaitForWindowEvents() {}
void PollWindowEvents() {}
void WindowDrawn() {}

} // namespace calcscreen
