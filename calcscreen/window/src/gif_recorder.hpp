// The console's side of a recording: when frames are taken, and the run's end.
#pragma once

#include <filesystem>

namespace calcscreen {

// Makes the recording's file, before the console opens a window or takes the terminal; throws
// std::runtime_error as StartRecording does.
void BeginRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds);
// Ctrl+C, SIGTERM, SIGHUP and SIGQUIT finish the file first, then do what they did before.
void ArmRecordingSignals();

// Headless: a frame of the screen now (called at every read of a key or a line).
void RecordRead();
// Window: the window now shows the screen memory and palette; a frame unless nothing changed.
void RecordShown();
// The end of the run: the last frame, the file finished; a failure is reported on standard error and
// gives false.
bool FinishRecording();

} // namespace calcscreen
