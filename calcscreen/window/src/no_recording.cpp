// Recording in a build without giflib: there is none, and asking for one says so.
#include "gif_recorder.hpp"

#include <calcscreen/recording.hpp>

#include <stdexcept>

namespace calcscreen {

void StartRecording(const std::filesystem::path& file, unsigned /*frameDelayMilliseconds*/)
{
    throw std::runtime_error("cannot record " + file.string() +
                             ": this build has no recording, it was made without giflib");
}

void StopRecording() {}
bool Recording() { return false; }

void BeginRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds)
{
    StartRecording(file, frameDelayMilliseconds);
}
void ArmRecordingSignals() {}
void RecordRead() {}
void RecordShown() {}
bool FinishRecording() { return true; }

} // namespace calcscreen
