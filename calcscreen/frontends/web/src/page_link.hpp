// The calls between the program and the JavaScript around it (a page, or node for headless runs). The
// JavaScript side provides Module.calcscreen with open, drawn, reading, showNow and nextKey, and says
// whether it shows the screen as it is drawn (a page) or only reads keys (node).
#pragma once

#include <cstdint>

namespace calcscreen {

// True in a page, which shows the screen as it is drawn; false under node.
bool PageShowsAsDrawn();

// True when the page's address asks for the 4:3 picture.
bool PageAsksForAspect();

// The console is open: where screen memory is, and whether the page shows the 4:3 picture.
void PageOpen(const std::uint8_t* screen, bool aspect, unsigned scale);

// Screen bytes or the palette may have changed: the page draws a frame when the browser next paints.
void PageDrawn();

// The program is about to wait for a key or a line: the page shows the screen as it is now.
void PageReading();

// The page shows the screen as it is now (the end of a run).
void PageShowNow();

// Waits for the next key without using the processor (the program is suspended until one comes);
// -1 when input has ended.
int PageNextKey();

} // namespace calcscreen
