// Frames composed from a recording compared with the snapshots of the same run.
#include "gif_snapshots.hpp"

#include "png_read.hpp"

#include <string>

namespace calcscreen::test {

// Pads to three digits: 7 gives "007.png" and 1000 gives "1000.png". The size test keeps the
// unsigned 3 - size from wrapping on longer numbers.
std::string SnapshotName(std::size_t n)
{
    std::string name = std::to_string(n);
    return std::string(name.size() < 3 ? 3 - name.size() : 0, '0') + name + ".png";
}

std::string DifferenceFromSnapshots(const Gif& gif, const std::filesystem::path& snapshots)
{
    if (gif.width != 320 || gif.height != 200) {
        return "the recording is " + std::to_string(gif.width) + " x " + std::to_string(gif.height);
    }
    std::size_t count = 0;
    // Counting stops at the first missing number: with 000, 001 and 003 present, count is 2.
    while (std::filesystem::exists(snapshots / SnapshotName(count))) {
        ++count;
    }
    if (gif.frames.size() != count) {
        return std::to_string(gif.frames.size()) + " frames for " + std::to_string(count) + " snapshots";
    }
    for (std::size_t n = 0; n < count; ++n) {
        const IndexedPicture snapshot = ReadIndexedPng(snapshots / SnapshotName(n));
        const GifFrame& frame = gif.frames[n];
        const std::string which = "frame " + std::to_string(n);
        // Colours are checked as well as indices, because a dot may have been drawn with an
        // earlier frame's table. The size check above justifies the 320 here: p = 645 is reported
        // as (5, 2).
        for (std::size_t p = 0; p < frame.indices.size(); ++p) {
            if (frame.indices[p] != snapshot.pixels[p] ||
                frame.colours[p] != snapshot.palette[snapshot.pixels[p]]) {
                return which + ": dot (" + std::to_string(p % 320) + ", " + std::to_string(p / 320) +
                       ") differs from its snapshot";
            }
        }
        // Entries that no dot uses count too; both sides are black past the end of their stored
        // tables.
        for (std::size_t i = 0; i < 256; ++i) {
            if (frame.table[i] != snapshot.palette[i]) {
                return which + ": colour table entry " + std::to_string(i) + " differs from the snapshot's";
            }
        }
    }
    return {};
}

} // namespace calcscreen::test
