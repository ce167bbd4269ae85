// Starting a recording from a program, inside the console's run, at the pace of its front end.
#include <calcscreen/record/recorder.hpp>
#include <calcscreen/recording.hpp>

#include <optional>
#include <stdexcept>

namespace calcscreen {

namespace {

std::optional<FramePace> OpenRunPace; // empty while no run is open

} // namespace

void RunOpened(FramePace pace) { OpenRunPace = pace; }

void RunClosed() { OpenRunPace.reset(); }

void StartRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds)
{
    if (!OpenRunPace) {
        throw std::runtime_error("cannot record into " + file.string() + ": OpenConsole has not run");
    }
    BeginRecording(file, frameDelayMilliseconds, *OpenRunPace);
}

} // namespace calcscreen
