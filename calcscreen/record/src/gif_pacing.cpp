// Frames at a window's pace, over a GIF stream.
#include <calcscreen/record/gif_pacing.hpp>

#include <algorithm>
#include <vector>

namespace calcscreen {

// Turns screens shown at arbitrary times into frames whose delays follow the clock, in hundredths
// of a second. Show gives a new frame a provisional delay, which End replaces once the time it
// stayed up is known; a screen that comes too soon replaces the last frame instead.
std::uint16_t PacedFrames::Clamp(long delay)
{
    return static_cast<std::uint16_t>(std::clamp(delay, ShortestFrame, LongestDelay));
}

void PacedFrames::Show(ScreenBytes screen, const GifPalette& palette, long now)
{
    if (stream_.Shows(screen, palette)) {
        return; // a still screen only lengthens the last frame
    }
    if (stream_.Frames() > 0 && now - lastStart_ < ShortestFrame) {
        stream_.ReplaceLast(screen, palette, ShortestFrame);
        return;
    }
    if (stream_.Frames() > 0) {
        End(now);
    }
    stream_.Append(screen, palette, ShortestFrame);
    lastStart_ = now;
}

void PacedFrames::End(long now)
{
    if (stream_.Frames() == 0) {
        return;
    }
    long delay = now - lastStart_;
    while (delay > LongestDelay) {
        // Leaves at least ShortestFrame for the copy: a delay of LongestDelay + 1 splits into
        // LongestDelay + 1 - ShortestFrame and ShortestFrame.
        const long part = std::min(LongestDelay, delay - ShortestFrame);
        stream_.SetLastDelay(static_cast<std::uint16_t>(part));
        const std::vector<std::uint8_t> still(stream_.Shown().begin(), stream_.Shown().end());
        stream_.Append(ScreenBytes(still.data(), ScreenSize), stream_.ShownPalette(), ShortestFrame);
        lastStart_ += part;
        delay -= part;
    }
    stream_.SetLastDelay(Clamp(delay));
}

} // namespace calcscreen
