// The main sequence that both demonstration programs run after their first step.
#include "main_sequence.hpp"

#include <calcscreen/arith/extended_sine.hpp>

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/keys.hpp>

#include <cstdint>

namespace calcscreen {

namespace {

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

void DrawCurve()
{
    SetViewWindow(0, 6.283185307179586, 0, -1, 1, 0, 0, 0, 0);
    const Extended pi = ExtendedPi();
    const Extended twoPi = 2 * pi;
    for (std::uint16_t i = 1; i <= 32; ++i) {
        // (i / 32) * 2 in single precision, times the extended pi; the sine of (i * 2pi) / 32 likewise.
        const auto x = ToDouble(Extended((static_cast<float>(i) / 32.0F) * 2.0F) * pi);
        const auto y = ToDouble(-Sine((Extended(i) * twoPi) / 32.0F));
        PlotPoint(x, y);
        ConnectPlots();
    }
}

void RunTextLoop()
{
    for (;;) {
        for (unsigned code = 0; code <= 255; ++code) {
            PutTextChar(static_cast<std::uint8_t>(code));
        }
        ReadKey();
        if (ReadKey() == keys::Enter) {
            return;
        }
    }
}

} // namespace

void RunMainSequence(void (*firstStep)())
{
    firstStep();
    DrawGlyphSheet();
    ReadKey();
    DrawCurve();
    RunTextLoop();
    PutTextChar('A');
    ReadLine();
}

int RunDemoWith(const ConsoleOptions& options, void (*firstStep)())
{
    OpenConsole(options); // the console start-up, the library started before
    RunMainSequence(firstStep);
    CloseConsole();
    return 0;
}

} // namespace calcscreen
