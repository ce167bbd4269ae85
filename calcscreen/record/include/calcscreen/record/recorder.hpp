// Recording a run, as the console drives it: the file opened before the run starts, a frame at each of the
// console's moments, the file finished at the run's end (StopRecording, <calcscreen/recording.hpp>) or by
// the signals that end the program.
#pragma once

#include <filesystem>

namespace calcscreen {

// When frames are taken: at every read of a key or a line, each shown for the frame delay (headless); or
// whenever a front end shows a changed screen, each with its real delay (a window).
enum class FramePace { AtReads, AsShown };

// The console's run has opened on a front end whose frames come at this pace (StartRecording records at
// it), or has ended (StartRecording is refused until the next run opens).
void RunOpened(FramePace pace);
void RunClosed();

// Opens the recording's file; throws std::runtime_error naming the file when it cannot be written (a
// folder, a device or FIFO, a missing folder, a build without recording), or when one is already running.
void BeginRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds, FramePace pace);

// Takes a recording away unfinished: its file goes, any older file of its name stays (a start-up that
// fails after the recording began).
void DiscardRecording() noexcept;

// Whether a signal that ends the program finishes the recording first (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT).
// Those signals are held back while a frame is written, so that their handler always finds whole frames.
bool SignalFinishesRecording(int signal);

// From the handler of one of those signals: ends the file at its last whole frame and renames it over the
// target (or takes it away when it has none). Only async-signal-safe calls.
void FinishRecordingFromSignal() noexcept;

// A frame of the screen now: at a read (AtReads), or when a front end has shown a changed screen (AsShown;
// nothing when the screen did not change). Throws std::runtime_error when the file cannot be written, the
// recording then gone and any older file of its name as it was.
void RecordRead();
void RecordShown();

} // namespace calcscreen
