// The command-line options every program on the console shares (CLI11), so that an option added here
// reaches all of them with the same spelling, help text and exit codes.
#pragma once

#include <calcscreen/console.hpp>
#include <calcscreen/console/run_outputs.hpp>
#include <calcscreen/files/files.hpp>

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#ifndef CALCSCREEN_VERSION
#define CALCSCREEN_VERSION "unknown"
#endif

namespace calcscreen {

// A check of an option that takes a whole number, ahead of its range check, so that "--scale abc" says
// what it wants.
inline CLI::Validator WholeNumber()
{
    return CLI::Validator(
        [](std::string& value) {
            const bool whole = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
            return whole ? std::string() : "needs a whole number, not \"" + value + "\"";
        },
        "", "whole number");
}

// A check of an option that names a file or folder: an empty name names none.
inline CLI::Validator NonEmptyName()
{
    return CLI::Validator(
        [](std::string& value) { return value.empty() ? std::string("needs a name, not an empty one") : ""; },
        "", "name");
}

// --headless, --snapshots, --screenshot, --record, --frame-delay, --scale, --aspect, --fullscreen and
// --version (options.programName names the program in the version line); CLI11 itself gives --help.
inline void AddConsoleOptions(CLI::App& app, ConsoleOptions& options)
{
    app.add_flag("--headless", options.headless, "No window: keys from standard input, one byte each");
    app.add_option("--snapshots", options.snapshotDirectory,
                   "Save DIR/000.png, 001.png, ... just before each wait for a key or a line")
        ->check(NonEmptyName())
        ->type_name("DIR");
    app.add_option("--screenshot", options.screenshotFile, "Save the screen at the end into FILE (PNG)")
        ->check(NonEmptyName())
        ->type_name("FILE");
    app.add_option(
           "--record", options.recordFile,
           "Record the run into FILE, an animated GIF: in the window every change shown, at its pace; "
           "headless a frame at each wait for a key or a line")
        ->check(NonEmptyName())
        ->type_name("FILE.gif");
    app.add_option("--frame-delay", options.frameDelayMilliseconds,
                   "Headless recording: show each frame for MS milliseconds, rounded to hundredths (default "
                   "500; the last frame 2 s)")
        ->transform(WholeNumber())
        ->check(CLI::Range(20U, 655350U))
        ->type_name("MS");
    app.add_option("--scale", options.scale, "Physical pixels per dot (default: the largest that fits)")
        ->transform(WholeNumber())
        ->check(CLI::Range(1U, 64U))
        ->type_name("N");
    app.add_flag("--aspect", options.aspect,
                 "Show the 4:3 picture of a VGA monitor (pixels 1.2 times as high)");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.set_version_flag("--version", options.programName + " " + CALCSCREEN_VERSION);
}

// Says on standard error which of the window's options do nothing in a headless run.
inline void NoteHeadlessOptions(const ConsoleOptions& options)
{
    if (!options.headless) {
        return;
    }
    const std::string& name = options.programName;
    if (options.scale != 0) {
        std::cerr << name << ": --scale has no effect with --headless\n";
    }
    if (options.fullscreen) {
        std::cerr << name << ": --fullscreen has no effect with --headless\n";
    }
    if (options.aspect) {
        std::cerr << name
                  << ": with --headless, --aspect only records the 4:3 pixel shape in the pictures' pHYs "
                     "chunk\n";
    }
}

// Says on standard error where --frame-delay does nothing: in a window, and without a recording.
inline void NoteFrameDelay(const CLI::App& app, const ConsoleOptions& options)
{
    if (app.count("--frame-delay") == 0) {
        return;
    }
    const std::string& name = options.programName;
    if (!options.headless) {
        std::cerr
            << name
            << ": --frame-delay has no effect in a window, where each frame lasts as long as the screen "
               "showed it\n";
    } else if (options.recordFile.empty()) {
        std::cerr << name << ": --frame-delay has no effect without --record\n";
    }
}

// Parses the command line into the options AddConsoleOptions bound. Returns the exit code when the program
// ends here: 0 after --help or --version, 2 after a bad option (its message and the usage on standard error)
// or outputs that clash; nothing when the program goes on, after the notes of NoteHeadlessOptions and
// NoteFrameDelay.
inline std::optional<int> ParseConsoleCommandLine(CLI::App& app, int argc, char** argv,
                                                  const ConsoleOptions& options)
{
    GuardStandardStreams(options.programName); // lost output, --help's too, ends with exit code 1
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error); // --help or --version
        }
        std::cerr << options.programName << ": " << error.what() << "\n\n" << app.help();
        return 2;
    }
    if (const std::string clash = ClashingOutputs(options); !clash.empty()) {
        std::cerr << options.programName << ": " << clash << "\n";
        return 2;
    }
    NoteHeadlessOptions(options);
    NoteFrameDelay(app, options);
    return std::nullopt;
}

} // namespace calcscreen
