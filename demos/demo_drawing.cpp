// What the demonstration programs draw.
#include "demo_drawing.hpp"

#include <calcscreen/arith/extended_sine.hpp>

#include <calcscreen/calcscreen.hpp>

#include <cstdint>

namespace calcscreen {

// Draws either all 256 glyphs or a negated sine curve; the curve's view window must be set before
// its computed points are plotted and joined.
void DrawGlyphSheet()
{
    std::uint16_t column = 1;
    std::uint16_t row = 1;
    // Wider than the byte drawn, so code can reach 256 and end the loop.
    for (unsigned code = 0; code <= 255; ++code) {
        DrawGraphChar(column, row, static_cast<std::uint8_t>(code));
        // DrawGraphChar itself advances column; past 120 the next glyph starts a row 6 lower.
        if (column > 120) {
            column = 1;
            row = static_cast<std::uint16_t>(row + 6);
        }
    }
}

void SetCurveWindow() { SetViewWindow(0, 6.283185307179586, 0, -1, 1, 0, 0, 0, 0); }

std::array<CurvePoint, 32> CurvePoints()
{
    std::array<CurvePoint, 32> points{};
    const Extended pi = ExtendedPi();
    const Extended twoPi = 2 * pi;
    // Counting from 1, x runs from π/16 to 2π; i = 8 gives x = π/2, y = −1.
    for (std::uint16_t i = 1; i <= 32; ++i) {
        points[i - 1U].x = ToDouble(Extended((static_cast<float>(i) / 32.0F) * 2.0F) * pi);
        points[i - 1U].y = ToDouble(-Sine((Extended(i) * twoPi) / 32.0F));
    }
    return points;
}

void PlotCurve(const std::array<CurvePoint, 32>& points)
{
    for (const CurvePoint& point : points) {
        PlotPoint(point.x, point.y);
        ConnectPlots();
    }
}

void DrawCurve()
{
    SetCurveWindow();
    PlotCurve(CurvePoints());
}

} // namespace calcscreen
