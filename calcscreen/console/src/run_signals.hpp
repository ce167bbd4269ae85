// The signals that end a run.
#pragma once

namespace calcscreen {

// From now on every signal that would end the program (Ctrl+C, SIGTERM, SIGUSR1, SIGPIPE, a crash, ...)
// first finishes a recording (for Ctrl+C, SIGTERM, SIGHUP and SIGQUIT), takes away the temporary files of
// the outputs being written and gives the terminal back, then the program ends by that signal (or, for a
// crash, a handler the program had installed runs). A signal the program ignores stays ignored, and any
// other one it handles goes to its handler alone. Once a run; later calls change nothing.
void ArmRunSignals();

} // namespace calcscreen
