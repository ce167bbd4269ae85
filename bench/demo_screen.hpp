// Screens for the benchmarks: the library started with its fonts, and the picture the demos end on.
#pragma once

#include <array>

namespace calcscreen::bench {

// The library as a program starts it, with the fonts beside the benchmark program: every benchmark that
// calls it begins from the same state, whatever ran before.
void StartLibrary();

// The full display with the glyph sheet, the sine curve and a screen of text, as the demos draw them (after
// StartLibrary).
void DrawDemoScreen();

// The demo's glyph sheet and its 32-point curve (which sets its own view window).
void DrawGlyphSheet();
void DrawCurve();
void SetCurveWindow();
struct CurvePoint {
    double x, y;
};
std::array<CurvePoint, 32> CurvePoints();                 // the demo's points, worked out as the demo does
void PlotCurve(const std::array<CurvePoint, 32>& points); // PlotPoint and ConnectPlots for each

} // namespace calcscreen::bench
