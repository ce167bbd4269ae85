// Console start-up and end: shows the display surface in a window (SDL2), or runs headless with keys from
// standard input, and saves pictures of the run.
#pragma once

#include <filesystem>
#include <string>

namespace calcscreen {

struct ConsoleOptions {
    std::string programName = "calcscreen";  // for messages, the window title and screenshot names
    bool headless = false;                   // no window; keys from standard input, one byte each
    std::filesystem::path snapshotDirectory; // non-empty: DIR/000.png, 001.png, ... before each read
    std::filesystem::path screenshotFile;    // non-empty: the screen at the end of the run
    unsigned scale = 0;                      // physical pixels per dot; 0: the largest that fits the desktop
    bool aspect = false;                     // 4:3 picture, each pixel 1.2 times as high as wide
    bool fullscreen = false;
    std::filesystem::path recordFile;      // non-empty: the run recorded as an animated GIF
    unsigned frameDelayMilliseconds = 500; // headless: how long each recorded frame is shown
};

// The console start-up. Without a display to open a window on (and not headless) it writes one line saying
// so and how to run headless, and ends the program with exit code 1; it does the same when the snapshot
// directory cannot be made or the recording cannot be written.
void OpenConsole(const ConsoleOptions& options);

// The normal end of a run: finishes a recording, saves the final screenshot and gives the terminal back. The
// window stays up until the process ends.
void CloseConsole();

} // namespace calcscreen
