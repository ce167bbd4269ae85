// Recording a run, as the console drives it: the file opened before the run starts, a frame at each of the
// console's moments, the file finished at the run's end (StopRecording, <calcscreen/recording.hpp>) or by
// the signals that end the program.
#pragma once

#include <filesystem>

namespace calcscreen {

// When frames are taken: at every read of a key or a line, each shown for the frame delay (headless); or
// whenever a front end shows a changed screen, each with its real delay (a window).
enum class FramePace { AtReads, AsShown };

// Opens the recording's file; throws std::runtime_error naming the file when it cannot be written (a
// folder, a device or FIFO, a missing folder, a build without recording), or when one is already running.
void BeginRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds, FramePace pace);

// Ctrl+C, SIGTERM, SIGHUP and SIGQUIT finish the file first, then do what they did before.
void ArmRecordingSignals();

// A frame of the screen now: at a read (AtReads), or when a front end has shown a changed screen (AsShown;
// nothing when the screen did not change). Throws std::runtime_error when the file cannot be written, the
// recording then gone and any older file of its name as it was.
void RecordRead();
void RecordShown();

} // namespace calcscreen
