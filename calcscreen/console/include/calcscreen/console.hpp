// The keyboard console: a program's run on a front end (a window, a web page, or standard input when
// headless), its keys and lines, and the pictures it saves. Key codes are in <calcscreen/keys.hpp>.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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
    // A headless run with its keys from these bytes instead of standard input, one key a byte, a line
    // feed counting as Enter; their end is the end of input.
    std::optional<std::string> keys;
    // The end of the run (the end of input, a picture that cannot be written, a start-up that fails) throws
    // RunEnded, after the recording and the final screenshot are done, instead of ending the program: for a
    // program that runs the console inside another (a script's function, a test).
    bool endByException = false;
};

// What a run with ConsoleOptions::endByException throws where it ends: the exit code it would have ended
// the program with, and why when it ended on a failure (the message the run wrote on standard error). A
// later OpenConsole starts a new run.
class RunEnded : public std::exception {
  public:
    explicit RunEnded(int exitCode, std::string reason = {}) : exitCode_(exitCode), reason_(std::move(reason))
    {
    }
    int ExitCode() const { return exitCode_; }
    const char* what() const noexcept override
    {
        return reason_.empty() ? "the console's run has ended" : reason_.c_str();
    }

  private:
    int exitCode_;
    std::string reason_;
};

// The console start-up. Without a display to open a window on (and not headless) it writes one line saying
// so and how to run headless, and ends the program with exit code 1; it does the same when the snapshot
// directory cannot be made, or the screenshot or the recording cannot be written where the options say.
// Each call after the end of a run starts a new one.
void OpenConsole(const ConsoleOptions& options);

// The normal end of a run: finishes a recording, saves the final screenshot and gives the terminal back. A
// window stays up until the process ends.
void CloseConsole();

// Waits for one key and returns it, without echo. Keys with a character give its code (Enter 13, Esc 27,
// Backspace 8, Tab 9, Ctrl+A..Z 1..26); keys without one give 0 on this read and the PC scan code on the
// next (the names are in <calcscreen/keys.hpp>). Saves the next snapshot first. When input has ended the
// program ends here with exit code 0.
std::uint8_t ReadKey();

// Collects keys up to Enter, Backspace taking back the last character; keys without a character are
// ignored. Returns the line without its Enter, not echoed. Ends the program like ReadKey at end of input.
std::string ReadLine();

} // namespace calcscreen
