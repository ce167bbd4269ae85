// Recording: one frame encoded for a typical change (one text character) and for a change of every dot,
// the first frame of a recording, and the size of a screendemo recording beside its PNG snapshots.
#include "demo_screen.hpp"
#include <calcscreen/record/gif_stream.hpp>

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace calcscreen::bench {
namespace {

namespace fs = std::filesystem;

using Screen = std::vector<std::uint8_t>;

Screen Current() { return {ScreenMemory().begin(), ScreenMemory().end()}; }
ScreenBytes Bytes(const Screen& screen) { return ScreenBytes(screen.data(), ScreenSize); }

// A scratch folder for the recordings, removed at the end.
struct Scratch {
    fs::path path;
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "calcscreen-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Frames alternating between two screens, each encoded against the other.
void Alternate(benchmark::State& state, const Screen& first, const Screen& second)
{
    const Scratch scratch;
    const GifPalette palette = CurrentGifPalette();
    GifStream stream(scratch.path / "bench.gif");
    stream.Append(Bytes(first), palette, 50);
    bool odd = true;
    for (auto _ : state) {
        stream.Append(Bytes(odd ? second : first), palette, 50);
        odd = !odd;
    }
    state.counters["bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(stream.Size()) / static_cast<double>(stream.Frames()));
}

void Gif_TextCharacterFrame(benchmark::State& state)
{
    StartLibrary();
    DrawDemoScreen();
    const Screen before = Current();
    PutTextChar('Q');
    Alternate(state, before, Current());
}

void Gif_WholeScreenFrame(benchmark::State& state)
{
    StartLibrary();
    DrawDemoScreen();
    const Screen before = Current();
    Screen after = before;
    for (auto& dot : after) {
        dot ^= 0x10; // every dot another index, the picture's structure kept
    }
    Alternate(state, before, after);
}

// The first frame of a recording: the whole demo screen, header and colour table included.
void Gif_FirstFrame(benchmark::State& state)
{
    StartLibrary();
    DrawDemoScreen();
    const Screen screen = Current();
    const GifPalette palette = CurrentGifPalette();
    const Scratch scratch;
    for (auto _ : state) {
        GifStream stream(scratch.path / "first.gif");
        stream.Append(Bytes(screen), palette, 50);
    }
}

BENCHMARK(Gif_TextCharacterFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gif_WholeScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gif_FirstFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace calcscreen::bench
