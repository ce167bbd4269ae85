// Screens for the benchmarks: the library started with its fonts, and the picture the demos end on.
#pragma once

namespace calcscreen::bench {

// InitCalcScreen with the fonts beside the benchmark program, once.
void StartLibrary();

// The full display with the glyph sheet, the sine curve and a screen of text, as the demos draw them.
void DrawDemoScreen();

// The demo's glyph sheet and its 32-point curve (which sets its own view window).
void DrawGlyphSheet();
void DrawCurve();
void SetCurveWindow();
void PlotCurve(); // PlotPoint and ConnectPlots for each of the 32 points

} // namespace calcscreen::bench
