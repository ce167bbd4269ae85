// The main sequence that both demonstration programs run after their first step.
#include "main_sequence.hpp"

#include "demo_drawing.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/keys.hpp>

#include <cstdint>

namespace calcscreen {

namespace {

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
