// Checks, before a run, that its pictures can later be written where they are asked for.
#pragma once

#include <calcscreen/console.hpp>

#include <string>

namespace calcscreen {

// Why two of the options' outputs would overwrite each other (--record and --screenshot naming one file, or
// either taking a snapshot's name in the --snapshots folder); empty when they do not.
std::string ClashingOutputs(const ConsoleOptions& options);

// Refuses clashing outputs, makes the snapshot folder and checks the screenshot's name by the file layer's
// rule; empty when both are fine, otherwise the message that ends the start-up. (A recording checks its own
// file when it begins.)
std::string PrepareRunOutputs(const ConsoleOptions& options);

} // namespace calcscreen
