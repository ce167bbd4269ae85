// The one interface between the console's run and a front end. The run (OpenConsole, ReadKey, ReadLine,
// CloseConsole, the end of a run) is written once, in the console; each front end (a window, a web page,
// standard input when headless) fills in a ConsoleFrontend, and OpenConsole runs the first of the build's
// front ends that takes the run's options.
#pragma once

#include <calcscreen/console.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace calcscreen {

struct ConsoleFrontend {
    // Whether this front end runs a console with these options (headless or not, keys given).
    bool (*takes)(const ConsoleOptions& options);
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
    // The same from the handler of a signal that ends the program: only async-signal-safe calls. Null when
    // nothing open took outlives the process by itself.
    void (*closeFromSignal)() noexcept;
    // True when the front end shows changed screens by itself, as they are drawn (a window): a recording's
    // frames then follow ScreenShown. False when the screen is seen only at reads (headless).
    bool showsAsDrawn;
};

// A front end's takes for every run that reaches it in the list.
inline bool EveryRun(const ConsoleOptions& /*options*/) { return true; }

// The front ends, each defined in its room (frontends/...). The build's list of those it has, in the order
// OpenConsole tries them, comes from CMake (each front end's CMakeLists.txt adds its own).
extern const ConsoleFrontend ScriptedKeysFrontend; // headless: the keys given as bytes (ConsoleOptions::keys)
extern const ConsoleFrontend StandardInputFrontend; // headless: keys from standard input, a terminal decoded
extern const ConsoleFrontend SdlWindowFrontend;     // sdl: the SDL2 window
extern const ConsoleFrontend WebPageFrontend;       // web: a page, which shows the screen as it is drawn
extern const ConsoleFrontend NodeRunFrontend;       // web: under node, the screen seen at reads only
extern const ConsoleFrontend NoDisplayFrontend;     // none: refuses a run that wants a display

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

} // namespace calcscreen
