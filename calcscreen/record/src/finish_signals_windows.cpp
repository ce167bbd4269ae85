// Windows has no POSIX signals, and the console arms no handler that finishes a recording: a recording
// ends with the run, and there is nothing to hold back while a frame is written.
#include "finish_signals.hpp"

#include <calcscreen/record/recorder.hpp>

namespace calcscreen {

bool SignalFinishesRecording(int /*signal*/) { return false; }
void HoldFinishSignals() {}
void ReleaseFinishSignals() {}

} // namespace calcscreen
