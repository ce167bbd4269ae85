// The start of a run on the front end OpenConsole has chosen.
#pragma once

#include <calcscreen/console.hpp>
#include <calcscreen/console/frontend_seam.hpp>

#include <string>

namespace calcscreen {

// The console start-up on this front end: the run's checks, its recording, the front end opened.
void OpenConsoleWith(const ConsoleOptions& options, const ConsoleFrontend& frontend);

// A start-up that fails before any front end is chosen: the message, then the run's end with exit code 1.
[[noreturn]] void RefuseRun(const ConsoleOptions& options, const std::string& problem);

// From the handler of a signal that ends the program: gives back what the open front end took.
void CloseFrontendFromSignal() noexcept;

} // namespace calcscreen
