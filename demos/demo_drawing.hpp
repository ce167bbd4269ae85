// What the demonstration programs draw: the glyph sheet of the graph font and the 32-point upside-down sine
// curve over 0..2π, for the demos and for the benchmarks, which measure the screens a program shows.
#pragma once

#include <array>

namespace calcscreen {

// The 256 glyphs of the graph font, row by row from the pane's top-left.
void DrawGlyphSheet();

// The curve's view window, x 0..2π and y −1..1, without ticks.
void SetCurveWindow();

struct CurvePoint {
    double x, y;
};
// The curve's points: (i / 32) · 2 in single precision times the extended π, and the sine of (i · 2π) / 32
// in the extended type, for i = 1..32.
std::array<CurvePoint, 32> CurvePoints();
// PlotPoint and ConnectPlots for each point.
void PlotCurve(const std::array<CurvePoint, 32>& points);
// The curve in its window.
void DrawCurve();

} // namespace calcscreen
