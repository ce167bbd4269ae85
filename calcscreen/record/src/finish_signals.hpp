// The signals that finish a recording before they end the program, and holding them back while the stream
// changes, so that their handler always finds whole frames. One implementation per system
// (finish_signals_posix.cpp, finish_signals_windows.cpp); SignalFinishesRecording is in recorder.hpp.
#pragma once

namespace calcscreen {

// Holds those signals back until ReleaseFinishSignals; not nested.
void HoldFinishSignals();
void ReleaseFinishSignals();

} // namespace calcscreen
