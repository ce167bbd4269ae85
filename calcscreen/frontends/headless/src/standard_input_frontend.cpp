// The front end of a headless run: keys from standard input, nothing shown.
#include "standard_input.hpp"

#include <calcscreen/console/frontend_seam.hpp>

namespace calcscreen {

namespace {

bool Headless(const ConsoleOptions& options) { return options.headless; }
void Nothing() {}

} // namespace

const ConsoleFrontend StandardInputFrontend{
    Headless,        StartHeadlessInput,        Nothing, Nothing, ReadHeadlessKeys,
    RestoreTerminal, RestoreTerminalFromSignal, false};

} // namespace calcscreen
