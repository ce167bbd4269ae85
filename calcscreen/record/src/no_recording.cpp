// Recording in a build without giflib: there is none, and asking for one says so.
#include <calcscreen/record/recorder.hpp>
#include <calcscreen/recording.hpp>

#include <stdexcept>

namespace calcscreen {

void BeginRecording(const std::filesystem::path& file, unsigned /*frameDelayMilliseconds*/,
                    FramePace /*pace*/)
{
    throw std::runtime_error("cannot record " + file.string() +
                             ": this build has no recording, it was made without giflib");
}

bool SignalFinishesRecording(int /*signal*/) { return false; }
void FinishRecordingFromSignal() noexcept {}
void RecordRead() {}
void RecordShown() {}
void StopRecording() {}
bool Recording() { return false; }
void DiscardRecording() noexcept {}

} // namespace calcscreen
