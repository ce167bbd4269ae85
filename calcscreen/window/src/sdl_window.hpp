// The window: the screen memory shown through the palette, whole-number scaled and centred on black.
#pragma once

#include <calcscreen/window.hpp>

#include <string>

namespace calcscreen {

// Opens the window; false with the reason when there is no display to open it on.
bool OpenWindow(const ConsoleOptions& options, std::string& reason);

// Shows what changed since the last refresh; converts and uploads nothing when nothing did.
void RefreshWindow();

// Sleeps in the event wait until something happens, then handles all waiting events: keys go to the queue,
// closing the window ends the run.
void WaitForWindowEvents();

// Handles waiting events without sleeping.
void PollWindowEvents();

// Called after drawing operations: refreshes when the last refresh is about a frame old.
void WindowDrawn();

} // namespace calcscreen
