// State shared by the console's sources: the options of the run, keys waiting to be read, the run's end.
#pragma once

#include <calcscreen/window.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>

namespace calcscreen {

struct FrontendState {
    ConsoleOptions options;
    bool open = false;
    std::deque<std::uint8_t> keys; // typed but not yet read
    unsigned nextSnapshot = 0;
    bool finalScreenshotSaved = false;
};
extern FrontendState Frontend;

// Saves a picture of the screen, or ends the run with exit code 1 and a message when it cannot be written.
void SavePictureOrExit(const std::filesystem::path& file);

// Ends the run at once: the final screenshot, the terminal given back, then exit.
[[noreturn]] void EndRun(int exitCode);

} // namespace calcscreen
