// Screens for the benchmarks: the library started with its fonts, and the picture the demos end on.
#pragma once

// DrawGlyphSheet, SetCurveWindow, CurvePoints, PlotCurve and DrawCurve: the demos' own drawing.
#include "demo_drawing.hpp"

namespace calcscreen::bench {

// The library as a program starts it, with the fonts beside the benchmark program: every benchmark that
// calls it begins from the same state, whatever ran before.
void StartLibrary();

// The full display with the glyph sheet, the sine curve and a screen of text, as the demos draw them (after
// StartLibrary).
void DrawDemoScreen();

} // namespace calcscreen::bench
