// The one interface between the console's run and a front end. The run (OpenConsole, ReadKey, ReadLine,
// CloseConsole, the end of a run) is written once, in the console; each front end (a window, a web page,
// standard input when headless) fills in a ConsoleFrontend and starts the run with it.
#pragma once

#include <calcscreen/console.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace calcscreen {

struct ConsoleFrontend {
    // Takes what the run needs (a window, the terminal); empty when open, otherwise why it cannot, which
    // ends the start-up.
    std::string (*open)(const ConsoleOptions& options);
    // The program is about to wait for a key or a line: show the screen as it is now.
    void (*reading)();
    // The program has ended its run normally (CloseConsole): show the screen as it is now.
    void (*show)();
    // Waits until input comes and appends its keys to keys; false when input has ended.
    bool (*waitForKeys)(std::deque<std::uint8_t>& keys);
    // Gives back what open took; called once when the run ends, however it ends.
    void (*close)();
    // True when the front end shows changed screens by itself, as they are drawn (a window): a recording's
    // frames then follow ScreenShown. False when the screen is seen only at reads (headless).
    bool showsAsDrawn;
};

// The console start-up with this front end (what OpenConsole does in each front end's library).
void OpenConsoleWith(const ConsoleOptions& options, const ConsoleFrontend& frontend);

// The keys typed but not yet read; a front end appends to it whenever keys arrive.
std::deque<std::uint8_t>& TypedKeys();

// A front end has shown a changed screen (a frame of a recording that follows the shown screens).
void ScreenShown();

// The options of the run, for messages and the front end's choices.
const ConsoleOptions& RunOptions();

// Ends the run at once: the recording finished, the final screenshot saved, the front end closed, then the
// program ends with exitCode (1 when the recording or the screenshot could not be written).
[[noreturn]] void EndRun(int exitCode);

// The start-up message of a run that wanted a window and has none, with the reason.
std::string NoDisplayProblem(const std::string& reason);

// The front end of a headless run: keys from standard input (a terminal in raw mode, decoded).
const ConsoleFrontend& StandardInputFrontend();
// The front end of a run with its keys given as bytes (ConsoleOptions::keys); OpenConsoleWith takes it by
// itself whenever the options give keys.
const ConsoleFrontend& ScriptFrontend();

} // namespace calcscreen
