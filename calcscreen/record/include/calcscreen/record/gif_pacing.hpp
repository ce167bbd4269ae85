// A window's frames at their real pace: each frame lasts from its change to the next, in hundredths of a
// second; changes closer together than 2/100 s share a frame, a still screen only lengthens the last one,
// and a frame longer than its delay field can hold goes on in still frames.
#pragma once

#include <calcscreen/record/gif_stream.hpp>

namespace calcscreen {

inline constexpr long ShortestFrame = 2;    // hundredths of a second
inline constexpr long LongestDelay = 65535; // a frame's delay field

class PacedFrames {
  public:
    explicit PacedFrames(GifStream& stream) : stream_(stream) {}

    // The screen shown from now on (hundredths of a second since any fixed moment, never going back).
    void Show(ScreenBytes screen, const GifPalette& palette, long now);
    // The last frame held until now.
    void End(long now);
    // When the last frame began.
    long LastStart() const { return lastStart_; }
    // The delay the last frame gets when the run ends at now.
    static std::uint16_t Clamp(long delay);

  private:
    GifStream& stream_;
    long lastStart_ = 0;
};

} // namespace calcscreen
