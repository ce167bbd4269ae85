// A program that draws for about three seconds before it waits for a key: one screen row every 15 ms.
// Prints "drawn" when the drawing is done. slow_drawing FILE.gif records the run.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    calcscreen::ConsoleOptions options;
    options.programName = "slow_drawing";
    options.scale = 1;
    if (argc > 1) {
        options.recordFile = argv[1];
    }
    calcscreen::OpenConsole(options);
    calcscreen::SetVideoMode();
    for (std::uint16_t y = 0; y < 200; ++y) {
        calcscreen::DrawLine(0, y, 319, y, 15);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    std::puts("drawn");
    std::fflush(stdout);
    calcscreen::ReadKey();
    calcscreen::CloseConsole();
}
