// The command-line options every program on the console shares (CLI11), so that an option added here
// reaches all of them with the same spelling, help text and exit codes.
#pragma once

#include <calcscreen/window.hpp>

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#ifndef CALCSCREEN_VERSION
#define CALCSCREEN_VERSION "unknown"
#endif

namespace calcscreen {

// --headless, --snapshots, --screenshot, --scale, --aspect, --fullscreen and --version (options.programName
// names the program in the version line); CLI11 itself gives --help.
inline void AddConsoleOptions(CLI::App& app, ConsoleOptions& options)
{
    app.add_flag("--headless", options.headless, "No window: keys from standard input, one byte each");
    app.add_option("--snapshots", options.snapshotDirectory,
                   "Save DIR/000.png, 001.png, ... just before each wait for a key or a line")
        ->type_name("DIR");
    app.add_option("--screenshot", options.screenshotFile, "Save the screen at the end into FILE (PNG)")
        ->type_name("FILE");
    app.add_option("--scale", options.scale, "Physical pixels per dot (default: the largest that fits)")
        ->check(CLI::Range(1U, 64U))
        ->type_name("N");
    app.add_flag("--aspect", options.aspect,
                 "Show the 4:3 picture of a VGA monitor (pixels 1.2 times as high)");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.set_version_flag("--version", options.programName + " " + CALCSCREEN_VERSION);
}

// Parses the command line. Returns the exit code when the program ends here: 0 after --help or --version,
// 2 after a bad option (its message and the usage on standard error); nothing when the program goes on.
inline std::optional<int> ParseConsoleCommandLine(CLI::App& app, int argc, char** argv,
                                                  const std::string& programName)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error); // --help or --version
        }
        std::cerr << programName << ": " << error.what() << "\n\n" << app.help();
        return 2;
    }
    return std::nullopt;
}

} // namespace calcscreen
