// Recording the run: frames at the console's moments into a GIF stream, its end at the run's end, or at the
// signal that ends the program (the console's handler calls FinishRecordingFromSignal).
#include "finish_signals.hpp"

#include <calcscreen/display.hpp>
#include <calcscreen/record/gif_pacing.hpp>
#include <calcscreen/record/gif_stream.hpp>
#include <calcscreen/record/recorder.hpp>
#include <calcscreen/recording.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace calcscreen {

namespace {

constexpr std::uint16_t HoldLast = 200; // hundredths of a second for a headless run's last frame

std::unique_ptr<GifStream> Stream;
std::uint16_t FrameDelay = 50;
FramePace Paced = FramePace::AtReads;
std::chrono::steady_clock::time_point Origin;
std::unique_ptr<PacedFrames> Pace; // a window's frames

// Hundredths of a second since the recording began.
long Now()
{
    const auto elapsed = std::chrono::steady_clock::now() - Origin;
    return static_cast<long>(
        (std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() + 5'000'000) / 10'000'000);
}

// Keeps the signals that finish the file out while the stream changes.
class SignalsHeld {
  public:
    SignalsHeld() { HoldFinishSignals(); }
    ~SignalsHeld() { ReleaseFinishSignals(); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

// A failed write: the recording is gone (its temporary file with it), and the caller hears why.
[[noreturn]] void Abandon(const std::exception& failure)
{
    const std::string file = Stream ? Stream->Target().string() : std::string();
    Pace.reset();
    Stream.reset();
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        throw std::runtime_error("cannot write recording " + file + ": out of memory");
    }
    throw std::runtime_error(failure.what());
}

} // namespace

void FinishRecordingFromSignal() noexcept
{
    if (GifStream* stream = Stream.get(); stream != nullptr) {
        stream->FinishFromSignal(
            Paced == FramePace::AtReads || !Pace ? HoldLast : PacedFrames::Clamp(Now() - Pace->LastStart()));
    }
}

void BeginRecording(const std::filesystem::path& file, unsigned frameDelayMilliseconds, FramePace pace)
{
    if (Stream) {
        throw std::runtime_error("cannot record into " + file.string() + ": a recording is already running");
    }
    if (frameDelayMilliseconds < 20 || frameDelayMilliseconds > 655350) {
        throw std::runtime_error("cannot record into " + file.string() +
                                 ": the frame delay must be 20 to 655350 ms");
    }
    try {
        Stream = std::make_unique<GifStream>(file);
        Pace = std::make_unique<PacedFrames>(*Stream);
    } catch (const std::bad_alloc& failure) {
        Stream.reset();
        throw std::runtime_error("cannot record into " + file.string() + ": out of memory");
    }
    FrameDelay = static_cast<std::uint16_t>((frameDelayMilliseconds + 5) / 10);
    Paced = pace;
    Origin = std::chrono::steady_clock::now();
}

void StopRecording()
{
    if (!Stream) {
        return;
    }
    try {
        const SignalsHeld held;
        const GifPalette palette = CurrentGifPalette();
        if (Paced == FramePace::AtReads) {
            // What was drawn after the last read is the run's last picture.
            if (!Stream->Shows(ScreenMemory(), palette)) {
                Stream->Append(ScreenMemory(), palette, HoldLast);
            }
            Stream->SetLastDelay(HoldLast);
        } else if (Stream->Frames() == 0) {
            Stream->Append(ScreenMemory(), palette, HoldLast);
        } else {
            Pace->End(Now());
        }
        Stream->Finish();
        Pace.reset();
        Stream.reset();
    } catch (const std::exception& failure) {
        Abandon(failure);
    }
}

bool Recording() { return Stream != nullptr; }

void DiscardRecording() noexcept
{
    Pace.reset();
    Stream.reset();
}

void RecordRead()
{
    if (!Stream) {
        return;
    }
    try {
        const SignalsHeld held;
        Stream->Append(ScreenMemory(), CurrentGifPalette(), FrameDelay);
    } catch (const std::exception& e) {
        Abandon(e);
    }
}

void RecordShown()
{
    if (!Stream) {
        return;
    }
    try {
        const SignalsHeld held;
        Pace->Show(ScreenMemory(), CurrentGifPalette(), Now());
    } catch (const std::exception& e) {
        Abandon(e);
    }
}

} // namespace calcscreen
