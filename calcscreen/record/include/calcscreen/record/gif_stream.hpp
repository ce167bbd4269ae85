// An animated GIF written frame by frame through the file layer (beside its target, then renamed over it),
// encoded by giflib. Each frame after the first stores only the rectangle that changed.
#pragma once

#include <calcscreen/display.hpp>
#include <calcscreen/files/files.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace calcscreen {

struct GifColour {
    std::uint8_t red, green, blue;
    bool operator==(const GifColour&) const = default;
};
using GifPalette = std::array<GifColour, 256>;

// The display's palette now, each component v * 255 / 63 rounded, as screenshots store it.
GifPalette CurrentGifPalette();

using ScreenBytes = std::span<const std::uint8_t, ScreenSize>;

class GifStream {
  public:
    // Opens the output; throws std::runtime_error naming target when it cannot (a folder, a device or FIFO,
    // a missing folder).
    explicit GifStream(const std::filesystem::path& target);
    // A stream that was not finished takes its temporary file away; the target stays as it was.
    ~GifStream();
    GifStream(const GifStream&) = delete;
    GifStream& operator=(const GifStream&) = delete;

    // Adds a frame shown for delay hundredths of a second (SetLastDelay may change it later). A frame with
    // nothing changed stores one unchanged dot. Throws std::runtime_error when the file cannot be written.
    void Append(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay);
    // Puts this screen in place of the last frame, which then starts when the last frame started.
    void ReplaceLast(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay);
    void SetLastDelay(std::uint16_t delay);
    // Ends the file and renames it over the target; throws std::runtime_error when that fails.
    void Finish();
    // From a signal handler, with the stream's calls kept out while it runs: ends the file at the last
    // whole frame and renames it. Only async-signal-safe calls.
    void FinishFromSignal(std::uint16_t lastDelay) noexcept;

    std::size_t Frames() const { return frames_; }
    // True when the screen and palette are what the last frame leaves shown.
    bool Shows(ScreenBytes screen, const GifPalette& palette) const;
    ScreenBytes Shown() const { return ScreenBytes(canvas_.data(), ScreenSize); }
    const GifPalette& ShownPalette() const { return canvasPalette_; }
    const std::filesystem::path& Target() const { return target_; }
    // Bytes in the file so far.
    std::uint64_t Size() const { return end_; }

  private:
    struct Rectangle {
        int left = 0, top = 0, width = 0, height = 0;
    };
    Rectangle Changed(ScreenBytes screen, const GifPalette& palette) const;
    void EncodeFrame(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay);
    void EncodeImage(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay, Rectangle area,
                     int transparent);
    void WriteAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count);
    [[noreturn]] void Fail(const std::string& problem) const;
    void Close() noexcept;

    std::filesystem::path target_;
    OutputFile file_;
    void* gif_ = nullptr; // GifFileType*
    void* globalMap_ = nullptr;
    void* localMap_ = nullptr;
    GifPalette global_{};
    bool finished_ = false;

    std::vector<std::uint8_t> out_;    // giflib's output since the last flush
    std::vector<std::uint8_t> plain_;  // one encoded frame, kept while another variant is tried
    std::vector<std::uint8_t> rows_;   // the rectangle's dots for giflib
    std::vector<std::uint8_t> canvas_; // what the frames so far leave shown
    std::vector<std::uint8_t> before_; // what was shown before the last frame
    GifPalette canvasPalette_{};       // the colours of the last frame
    GifPalette beforePalette_{};
    std::size_t frames_ = 0;
    std::uint64_t end_ = 0;       // bytes of whole frames in the file
    std::uint64_t lastStart_ = 0; // where the last frame begins
};

} // namespace calcscreen
