// Recording a run as an animated GIF, every frame exactly the screen and palette of its moment. In a window
// a frame is taken whenever the window shows a changed screen, with its real delay; headless, at every read
// of a key or a line, each shown for the frame delay, the last one for 2 s. OpenConsole
// (<calcscreen/console.hpp>) starts one by itself when its options name a file.
#pragma once

#include <filesystem>

namespace calcscreen {

// Starts recording into file, streamed to a temporary file beside it. OpenConsole must have run first.
// frameDelayMilliseconds (20..655350) is the headless frames' delay. Throws std::runtime_error naming the
// file when it cannot be written, or when a recording is already running.
void StartRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds = 500);

// Finishes the file and renames it over the target; nothing when no recording runs. The end of the run
// (CloseConsole, the end of input, a closed window, Ctrl+C or SIGTERM) does this by itself. Throws
// std::runtime_error naming the file when it cannot be written; any older file of that name stays then.
void StopRecording();

bool Recording();

} // namespace calcscreen
