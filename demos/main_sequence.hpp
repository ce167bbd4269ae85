// The demonstration programs' shared main sequence and their start-up around it.
#pragma once

namespace calcscreen {

// Glyph sheet, key, curve, text loop until Enter, "A", a line; firstStep builds the display.
void RunMainSequence(void (*firstStep)());

// Options, library start-up, console start-up, the main sequence, end. Returns the exit code.
int RunDemo(int argc, char** argv, const char* programName, void (*firstStep)());

} // namespace calcscreen
