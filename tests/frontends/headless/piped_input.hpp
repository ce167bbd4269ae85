// Standard input replaced by a pipe for a test: one implementation per operating system
// (piped_input_posix.cpp, piped_input_windows.cpp).
#pragma once

#include <functional>
#include <string>

namespace calcscreen::test {

// Calls run with descriptor 0 reading these bytes from a pipe and then the pipe's end; the standard input
// of before comes back afterwards, also when run throws.
void WithPipedStandardInput(const std::string& bytes, const std::function<void()>& run);

} // namespace calcscreen::test
