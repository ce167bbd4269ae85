// A program outside the project: draws through the installed library and checks one dot.
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace calcscreen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer SCREENSHOT.png\n");
        return 2;
    }
    InitScreen();
    SetViewWindow(1, 127, 0, 1, 63, 0, 0, 360, 3.6);
    PlotPoint(1, 1); // graph dot (1, 1) is screen pixel (3, 65)
    if (ScreenMemory()[65 * ScreenWidth + 3] != (PaneBackground | PenColour)) {
        std::fprintf(stderr, "the plotted dot is not where it belongs\n");
        return 1;
    }
    SaveScreenshot(argv[1]);
    return 0;
}
