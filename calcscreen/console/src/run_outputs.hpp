// Checks, before a run, that its pictures can later be written where they are asked for.
#pragma once

#include <calcscreen/console.hpp>

#include <string>

namespace calcscreen {

// Makes the snapshot folder and checks the screenshot's name by the file layer's rule; empty when both are
// fine, otherwise the message that ends the start-up. (A recording checks its own file when it begins.)
std::string PrepareRunOutputs(const ConsoleOptions& options);

} // namespace calcscreen
