// The demonstration programs' shared main sequence and their start-up around it.
#pragma once

#include <calcscreen/console.hpp>

namespace calcscreen {

// Glyph sheet, key, curve, text loop until Enter, "A", a line; firstStep builds the display.
void RunMainSequence(void (*firstStep)());

// Console start-up with these options (the library started before), the main sequence, end. Returns the
// exit code.
int RunDemoWith(const ConsoleOptions& options, void (*firstStep)());

// The options (from the command line; in a web page, from the page's address), then RunDemoWith.
int RunDemo(int argc, char** argv, const char* programName, void (*firstStep)());

} // namespace calcscreen
