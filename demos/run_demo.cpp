// Start-up of a demonstration program: its options, the library, the console, then the main sequence.
#include "main_sequence.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/window.hpp>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#ifndef CALCSCREEN_VERSION
#define CALCSCREEN_VERSION "unknown"
#endif

namespace calcscreen {

int RunDemo(int argc, char** argv, const char* programName, void (*firstStep)())
{
    ConsoleOptions options;
    options.programName = programName;
    CLI::App app{std::string(programName) +
                     ": shows the calculator display's glyph sheet, a sine curve and the text screen.\n"
                     "Keys: any key after the glyph sheet; after each text pass two keys, the second Enter "
                     "to stop; then a line ended by Enter.\n"
                     "In the window: Alt+Enter toggles fullscreen, PrintScreen saves a screenshot.",
                 programName};
    app.add_flag("--headless", options.headless, "No window: keys from standard input, one byte each");
    app.add_option("--snapshots", options.snapshotDirectory,
                   "Save DIR/000.png, 001.png, ... just before each wait for a key or a line")
        ->type_name("DIR");
    app.add_option("--screenshot", options.screenshotFile, "Save the screen at the end into FILE (PNG)")
        ->type_name("FILE");
    app.add_option(
           "--record", options.recordFile,
           "Record the run into FILE, an animated GIF: in the window every change shown, at its pace; "
           "headless a frame at each wait for a key or a line")
        ->type_name("FILE.gif");
    app.add_option("--frame-delay", options.frameDelayMilliseconds,
                   "Headless recording: show each frame for MS milliseconds, rounded to hundredths (default "
                   "500; the last frame 2 s)")
        ->check(CLI::Range(20U, 655350U))
        ->type_name("MS");
    app.add_option("--scale", options.scale, "Physical pixels per dot (default: the largest that fits)")
        ->check(CLI::Range(1U, 64U))
        ->type_name("N");
    app.add_flag("--aspect", options.aspect,
                 "Show the 4:3 picture of a VGA monitor (pixels 1.2 times as high)");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.set_version_flag("--version", std::string(programName) + " " + CALCSCREEN_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error); // --help or --version
        }
        std::cerr << programName << ": " << error.what() << "\n\n" << app.help();
        return 2;
    }

    InitCalcScreen();     // the fonts beside the program, or its message and the end
    OpenConsole(options); // the console start-up
    RunMainSequence(firstStep);
    CloseConsole();
    return 0;
}

} // namespace calcscreen
