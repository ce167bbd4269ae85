// A program that embeds the library and records through the public interface: a bare mode switch (the
// default palette), then the framed display with its pane palette, then the entry of the top left dot
// recoloured, reading a key after each; a line drawn after StopRecording is not in the file. Usage:
// palette_steps FILE.gif
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/recording.hpp>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    using namespace calcscreen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: palette_steps FILE.gif\n");
        return 2;
    }
    ConsoleOptions options;
    options.programName = "palette_steps";
    options.headless = true;
    options.snapshotDirectory = "snapshots";
    OpenConsole(options);
    try {
        StartRecording(argv[1], 300);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "palette_steps: %s\n", e.what());
        return 1;
    }
    SetVideoMode();
    DrawLine(0, 0, 319, 199, 15);
    ReadKey();
    InitScreen();
    ReadKey();
    SetPaletteEntry(ScreenMemory()[0], 10, 20, 30); // a colour on screen, its dots' indices unchanged
    ReadKey();
    StopRecording();
    DrawLine(0, 199, 319, 0, 15);
    CloseConsole();
    return Recording() ? 1 : 0;
}
