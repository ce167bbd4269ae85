// Animated GIFs decoded by giflib and composed frame by frame: a frame's rectangle is drawn over what the
// frames before it left, its transparent dots leaving the dot below as it was.
#include "gif_read.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace calcscreen::test {

namespace {

// The file's bytes, read by giflib from memory (its own file opening takes no wide paths on Windows).
struct Bytes {
    std::vector<char> data;
    // Counts the bytes already handed out and never passes data.size(), so the subtraction in
    // ReadBytes cannot wrap.
    std::size_t at = 0;
};

// giflib calls this whenever it wants more input; UserData is the pointer given to DGifOpen. Near
// the end it returns fewer bytes than asked: with 10 left and 16 wanted, it copies 10 and returns
// 10, then 0 on the next call.
int ReadBytes(GifFileType* gif, GifByteType* out, int count)
{
    Bytes& bytes = *static_cast<Bytes*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(count), bytes.data.size() - bytes.at);
    std::copy_n(bytes.data.begin() + static_cast<std::ptrdiff_t>(bytes.at), n, out);
    bytes.at += n;
    return static_cast<int>(n);
}

} // namespace

Gif ReadGif(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    // giflib keeps a pointer to this object, so it is declared before the handle and thus
    // destroyed after it.
    Bytes bytes{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    int error = 0;
    GifFileType* raw = DGifOpen(&bytes, ReadBytes, &error);
    if (raw == nullptr) {
        throw std::runtime_error("cannot open " + file.string() + ": " + GifErrorString(error));
    }
    // Closing the handle also frees the saved images and colour maps, on a throw as on a return,
    // so the result holds copies and no pointers into them.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(raw, [](GifFileType* g) {
        int ignored = 0;
        DGifCloseFile(g, &ignored);
    });
    if (DGifSlurp(gif.get()) != GIF_OK) {
        throw std::runtime_error("cannot read " + file.string() + ": " + GifErrorString(gif->Error));
    }
    Gif result;
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    const std::size_t size = static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
    // One canvas serves all frames. Dots that no frame has drawn stay at index 0 and black.
    std::vector<std::uint8_t> indices(size, 0);
    std::vector<Rgb> colours(size, Rgb{0, 0, 0});
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        GifFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        // The drawing loops index the canvas unchecked and rely on this test: in a picture 320
        // wide, left 300 with width 20 passes, width 21 throws.
        if (frame.left + frame.width > result.width || frame.top + frame.height > result.height) {
            throw std::runtime_error(file.string() + ": frame " + std::to_string(n) +
                                     " lies outside the picture");
        }
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (map == nullptr) {
            throw std::runtime_error(file.string() + ": frame " + std::to_string(n) + " has no colour table");
        }
        frame.localTable = image.ImageDesc.ColorMap != nullptr;
        // Entries past ColorCount stay black from GifFrame's initialiser, so any 8-bit index finds
        // an entry.
        for (int i = 0; i < map->ColorCount && i < 256; ++i) {
            frame.table[static_cast<std::size_t>(i)] = {map->Colors[i].Red, map->Colors[i].Green,
                                                        map->Colors[i].Blue};
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // Without a control block the frame keeps its defaults, delay 0 and transparent -1; no
        // index from 0 to 255 equals -1, so every dot is then drawn.
        if (DGifSavedExtensionToGCB(gif.get(), n, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.transparent = control.TransparentColor;
        }
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const std::uint8_t index = image.RasterBits[y * frame.width + x];
                if (index == frame.transparent) {
                    continue;
                }
                const std::size_t p =
                    static_cast<std::size_t>((frame.top + y) * result.width + frame.left + x);
                // The colour is stored beside the index because a later frame may bring another
                // table, while dots it leaves alone keep the colour they were drawn with.
                indices[p] = index;
                colours[p] = frame.table[index];
            }
        }
        // Copied, not moved, since the next frame draws on the same canvas.
        frame.indices = indices;
        frame.colours = colours;
        result.frames.push_back(std::move(frame));
    }
    return result;
}

} // namespace calcscreen::test
