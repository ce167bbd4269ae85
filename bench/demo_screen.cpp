// The demos' drawing, repeated here so that the benchmarks work on the screens a program shows.
#include "demo_screen.hpp"

#include <calcscreen/calcscreen.hpp>

#include <cmath>
#include <cstdint>

namespace calcscreen::bench {

namespace {

constexpr long double Pi = 3.14159265358979323846264338327950288L;
constexpr long double TwoPi = 2.0L * Pi;

} // namespace

void StartLibrary()
{
    static const bool started = [] {
        InitCalcScreen();
        return true;
    }();
    (void)started;
}

void DrawGlyphSheet()
{
    std::uint16_t column = 1;
    std::uint16_t row = 1;
    for (unsigned code = 0; code <= 255; ++code) {
        DrawGraphChar(column, row, static_cast<std::uint8_t>(code));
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
    for (std::uint16_t i = 1; i <= 32; ++i) {
        // (i / 32) * 2 in single precision, times the extended pi; the sine of (i * 2pi) / 32 likewise.
        points[i - 1U].x = static_cast<double>(((static_cast<float>(i) / 32.0F) * 2.0F) * Pi);
        points[i - 1U].y = static_cast<double>(-std::sin((static_cast<long double>(i) * TwoPi) / 32.0F));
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

void DrawDemoScreen()
{
    StartLibrary();
    InitScreen();
    DrawGlyphSheet();
    DrawCurve();
    for (unsigned code = 0; code <= 255; ++code) {
        PutTextChar(static_cast<std::uint8_t>(code));
    }
}

} // namespace calcscreen::bench
