// fontc's commands as the program runs them: output through the file layer, messages on std::cerr.
#pragma once

namespace calcscreen::fontc {

// Runs one command line and returns the exit code: 0 done, 1 failed (with a message, nothing written),
// 2 a bad command line (with the usage).
int RunCommandLine(int argc, char** argv);

} // namespace calcscreen::fontc
