// An animated GIF streamed to a temporary file through giflib: the first frame whole, each later one as the
// rectangle of dots whose index or colour changed, with the unchanged dots in it transparent when that
// encodes smaller, and a colour table of its own when the palette is not the first frame's.
#include <calcscreen/frontend.hpp>
#include <calcscreen/record/gif_stream.hpp>

#include <gif_lib.h>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <stdexcept>

namespace calcscreen {

namespace {

// Encodes screens through giflib into out_ and writes the finished bytes at offsets it tracks
// itself, so giflib never touches the file. Append adds a frame at end_, ReplaceLast goes back to
// lastStart_ and encodes again, and SetLastDelay patches two bytes in place. canvas_ and
// canvasPalette_ hold the picture after the last frame, which the next one is compared with;
// before_ and beforePalette_ hold the picture ahead of it, enough to undo one frame. Finish or
// FinishFromSignal adds the trailer and commits the file.
constexpr std::uint8_t Trailer = 0x3B;
// A frame begins with its graphic control block: 21 F9 04, the flags, then the delay (low byte first).
constexpr std::size_t DelayOffset = 4;

GifFileType* File(void* gif) { return static_cast<GifFileType*>(gif); }
ColorMapObject* Map(void* map) { return static_cast<ColorMapObject*>(map); }

void Fill(ColorMapObject* map, const GifPalette& palette)
{
    for (std::size_t i = 0; i < palette.size(); ++i) {
        map->Colors[i] = {palette[i].red, palette[i].green, palette[i].blue};
    }
}

// giflib's output callback: out_ arrives as UserData, and returning the full count tells giflib
// that the write succeeded.
int Collect(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

} // namespace

GifPalette CurrentGifPalette()
{
    GifPalette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteColour colour = PaletteEntry(static_cast<std::uint8_t>(i));
        palette[i] = {WidenComponent(colour.red), WidenComponent(colour.green), WidenComponent(colour.blue)};
    }
    return palette;
}

GifStream::GifStream(const std::filesystem::path& target) : target_(target)
{
    canvas_.assign(ScreenSize, 0);
    before_.assign(ScreenSize, 0);
    // Seekable, because delays and replaced frames are written over earlier offsets.
    if (const std::string problem = OpenOutput(target, OutputAccess::Seekable, file_); !problem.empty()) {
        Fail(problem);
    }

    int status = 0;
    gif_ = EGifOpen(&out_, Collect, &status);
    globalMap_ = GifMakeMapObject(256, nullptr);
    localMap_ = GifMakeMapObject(256, nullptr);
    // The destructor does not run when a constructor throws, so whatever was allocated has to be
    // released here.
    if (gif_ == nullptr || globalMap_ == nullptr || localMap_ == nullptr) {
        Close();
        throw std::runtime_error("cannot write recording " + target.string() + ": out of memory");
    }
    // True selects GIF89a, the version that has the control and looping extensions used below.
    EGifSetGifVersion(File(gif_), true);
}

GifStream::~GifStream() { Close(); }

void GifStream::Close() noexcept
{
    if (gif_ != nullptr) {
        int ignored = 0;
        // EGifCloseFile still writes a trailer through Collect, so out_ must be alive here; those
        // bytes stay in memory and are not part of the recording.
        out_.clear();
        EGifCloseFile(File(gif_), &ignored);
        gif_ = nullptr;
    }
    // GifFreeMapObject accepts null, so Close also works after a partly failed constructor.
    GifFreeMapObject(Map(globalMap_));
    GifFreeMapObject(Map(localMap_));
    globalMap_ = localMap_ = nullptr;
    DiscardOutput(file_); // after a Finish nothing is left to discard
}

void GifStream::Fail(const std::string& problem) const
{
    throw std::runtime_error("cannot write recording " + target_.string() + ": " + problem);
}

void GifStream::WriteAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count)
{
    if (const std::string problem = WriteOutputAt(file_, offset, {bytes, count}); !problem.empty()) {
        Fail(problem);
    }
}

bool GifStream::Shows(ScreenBytes screen, const GifPalette& palette) const
{
    // The frame count matters because canvas_ starts as zeros, which a blank first screen could
    // match although nothing has been recorded yet.
    return frames_ > 0 && palette == canvasPalette_ &&
           std::equal(screen.begin(), screen.end(), canvas_.begin());
}

// Finds the smallest rectangle around the changed dots; a dot that keeps its index still counts
// when that index has a new colour. Changes at (10, 5) and (20, 8) alone give left 10, top 5,
// width 11, height 4. The result is empty when no dot looks different, even if unused palette
// entries changed.
GifStream::Rectangle GifStream::Changed(ScreenBytes screen, const GifPalette& palette) const
{
    std::array<bool, 256> recoloured{};
    bool anyRecoloured = false;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        recoloured[i] = palette[i] != canvasPalette_[i];
        anyRecoloured = anyRecoloured || recoloured[i];
    }
    int top = ScreenHeight;
    int bottom = -1;
    int left = ScreenWidth;
    int right = -1;
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::uint8_t* now = screen.data() + y * ScreenWidth;
        const std::uint8_t* shown = canvas_.data() + y * ScreenWidth;
        // Equal bytes prove a row unchanged only while every index keeps its colour.
        if (!anyRecoloured && std::memcmp(now, shown, ScreenWidth) == 0) {
            continue;
        }
        int first = -1;
        int last = -1;
        for (int x = 0; x < ScreenWidth; ++x) {
            if (now[x] != shown[x] || recoloured[now[x]]) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
        if (first >= 0) {
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, first);
            right = std::max(right, last);
        }
    }
    if (bottom < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

void GifStream::EncodeImage(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay,
                            Rectangle area, int transparent)
{
    GraphicsControlBlock control{};
    // The picture stays in place under the next frame, which is what lets later frames cover just
    // a rectangle and leave dots transparent.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent < 0 ? NO_TRANSPARENT_COLOR : transparent;
    GifByteType block[4];
    const std::size_t start = out_.size();
    const int length = static_cast<int>(EGifGCBToExtension(&control, block));
    ColorMapObject* local = nullptr;
    if (palette != global_) {
        Fill(Map(localMap_), palette);
        local = Map(localMap_);
    } else if (File(gif_)->Image.ColorMap != nullptr) {
        // giflib keeps its copy of the last frame's own table, and would drop it unfreed for a frame
        // without one.
        GifFreeMapObject(File(gif_)->Image.ColorMap);
        File(gif_)->Image.ColorMap = nullptr;
    }
    if (EGifPutExtension(File(gif_), GRAPHICS_EXT_FUNC_CODE, length, block) == GIF_ERROR ||
        EGifPutImageDesc(File(gif_), area.left, area.top, area.width, area.height, false, local) ==
            GIF_ERROR) {
        throw std::runtime_error("cannot write recording " + target_.string() + ": " +
                                 GifErrorString(File(gif_)->Error));
    }
    // Plain rows are copied as well, since EGifPutLine takes a buffer it may write to.
    rows_.resize(static_cast<std::size_t>(area.width));
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::uint8_t* now = screen.data() + y * ScreenWidth + area.left;
        if (transparent < 0) {
            std::copy_n(now, area.width, rows_.begin());
        } else {
            const std::uint8_t* shown = canvas_.data() + y * ScreenWidth + area.left;
            for (int x = 0; x < area.width; ++x) {
                const bool same = now[x] == shown[x] && palette[now[x]] == canvasPalette_[now[x]];
                rows_[static_cast<std::size_t>(x)] = same ? static_cast<std::uint8_t>(transparent) : now[x];
            }
        }
        if (EGifPutLine(File(gif_), rows_.data(), area.width) == GIF_ERROR) {
            throw std::runtime_error("cannot write recording " + target_.string() + ": " +
                                     GifErrorString(File(gif_)->Error));
        }
    }
    // SetLastDelay and FinishFromSignal write at a fixed distance from the frame's start without
    // looking, so a frame beginning with anything else would have its other data overwritten.
    if (out_.size() < start + DelayOffset + 2 || out_[start] != 0x21 || out_[start + 1] != 0xF9) {
        throw std::logic_error("giflib wrote no graphic control block before the image");
    }
}

// Leaves the smaller encoding of the frame in out_ and moves the canvas on to the new screen;
// writing to the file is left to Append.
void GifStream::EncodeFrame(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay)
{
    out_.clear();
    Rectangle area{0, 0, ScreenWidth, ScreenHeight};
    int transparent = -1;
    std::size_t unchanged = 0;
    if (frames_ > 0) {
        area = Changed(screen, palette);
        if (area.width == 0) {
            // Even a frame without changes needs an image, as it carries a delay of its own.
            area = {0, 0, 1, 1}; // nothing changed: one dot as it is
        }
        std::bitset<256> used;
        for (int y = area.top; y < area.top + area.height; ++y) {
            for (int x = area.left; x < area.left + area.width; ++x) {
                const std::size_t p = static_cast<std::size_t>(y * ScreenWidth + x);
                const std::uint8_t now = screen[p];
                if (now != canvas_[p] || palette[now] != canvasPalette_[now]) {
                    used.set(now);
                } else {
                    ++unchanged;
                }
            }
        }
        // The transparent index must not be one that a changed dot shows. Unchanged dots may use
        // it, since they all become transparent anyway: if the changed dots use 0, 1 and 4, index
        // 2 is taken. With all 256 in use, or nothing unchanged, only the plain form is made.
        for (int i = 0; i < 256 && unchanged > 0; ++i) {
            if (!used.test(static_cast<std::size_t>(i))) {
                transparent = i;
                break;
            }
        }
    }
    EncodeImage(screen, palette, delay, area, -1);
    if (transparent >= 0) {
        plain_.swap(out_);
        out_.clear();
        EncodeImage(screen, palette, delay, area, transparent);
        // Transparent dots can break up runs that compress well, so both sizes are compared; a tie
        // keeps the plain form.
        if (plain_.size() <= out_.size()) {
            out_.swap(plain_);
        }
    }

    // After these two lines both buffers hold the previous picture; copying the area then
    // completes canvas_, as the dots outside it already match the screen.
    before_.swap(canvas_);
    canvas_ = before_;
    for (int y = area.top; y < area.top + area.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * ScreenWidth + area.left);
        std::copy_n(screen.begin() + static_cast<std::ptrdiff_t>(row), area.width,
                    canvas_.begin() + static_cast<std::ptrdiff_t>(row));
    }
    beforePalette_ = canvasPalette_;
    canvasPalette_ = palette;
}

void GifStream::Append(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay)
{
    // Zero only until the header is written. Replacing the first frame returns end_ to just past
    // the header, so the header and global_ stay, and a replacement with another palette gets its
    // own table.
    if (end_ == 0) {
        // The file's header, the first frame's palette as the global table, and endless looping.
        global_ = palette;
        Fill(Map(globalMap_), palette);
        out_.clear();
        static const GifByteType Netscape[] = "NETSCAPE2.0";
        static const GifByteType Loop[] = {1, 0, 0};
        if (EGifPutScreenDesc(File(gif_), ScreenWidth, ScreenHeight, 8, 0, Map(globalMap_)) == GIF_ERROR ||
            EGifPutExtensionLeader(File(gif_), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(File(gif_), 11, Netscape) == GIF_ERROR ||
            EGifPutExtensionBlock(File(gif_), 3, Loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(File(gif_)) == GIF_ERROR) {
            throw std::runtime_error("cannot write recording " + target_.string() + ": " +
                                     GifErrorString(File(gif_)->Error));
        }
        WriteAt(0, out_.data(), out_.size());
        end_ = out_.size();
    }
    EncodeFrame(screen, palette, delay);
    WriteAt(end_, out_.data(), out_.size());
    lastStart_ = end_;
    end_ += out_.size();
    ++frames_;
}

// Rewinds the canvas, palette, offset and count by one frame, then appends over the old bytes. It
// can be repeated, because the new frame leaves the same earlier picture in before_, but it cannot
// go back two frames.
void GifStream::ReplaceLast(ScreenBytes screen, const GifPalette& palette, std::uint16_t delay)
{
    if (frames_ == 0) {
        Append(screen, palette, delay);
        return;
    }
    canvas_.swap(before_);
    canvasPalette_ = beforePalette_;
    const std::uint64_t longer = end_;
    end_ = lastStart_;
    --frames_;
    Append(screen, palette, delay);
    // A last frame at 1000 to 1500 replaced by 300 bytes ends at 1300, and the 200 old bytes after
    // it are cut off.
    if (end_ < longer) {
        if (const std::string problem = TruncateOutput(file_, end_); !problem.empty()) {
            Fail(problem);
        }
    }
}

void GifStream::SetLastDelay(std::uint16_t delay)
{
    if (frames_ == 0) {
        return;
    }
    // Low byte first: a delay of 300 is 0x012C and is stored as 2C 01.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(delay & 0xFF),
                                   static_cast<std::uint8_t>(delay >> 8)};
    WriteAt(lastStart_ + DelayOffset, bytes, 2);
}

void GifStream::Finish()
{
    if (finished_) {
        return;
    }
    WriteAt(end_, &Trailer, 1);
    // The file must end right after the trailer; end_ itself does not move.
    std::string problem = TruncateOutput(file_, end_ + 1);
    if (problem.empty()) {
        problem = CommitOutput(file_);
    }
    if (!problem.empty()) {
        DiscardOutput(file_);
        Fail(problem);
    }
    finished_ = true;
}

// Runs inside a signal handler, so it encodes nothing and only writes a few bytes from the stack
// and the trailer constant. It relies on lastStart_ and end_ describing a whole frame, which is
// why the recorder holds the signals back while the stream changes.
void GifStream::FinishFromSignal(std::uint16_t lastDelay) noexcept
{
    if (finished_ || !file_.open()) {
        return;
    }
    // Set before the work, so that a further call returns at once.
    finished_ = true;
    if (frames_ == 0) {
        DiscardOutput(file_);
        return;
    }
    const std::uint8_t delay[2] = {static_cast<std::uint8_t>(lastDelay & 0xFF),
                                   static_cast<std::uint8_t>(lastDelay >> 8)};
    // The first failing step skips the rest, and the file is then discarded instead of committed.
    if (WriteOutputAtFromSignal(file_, lastStart_ + DelayOffset, delay) &&
        WriteOutputAtFromSignal(file_, end_, {&Trailer, 1}) && TruncateOutputFromSignal(file_, end_ + 1)) {
        CommitOutputFromSignal(file_);
    } else {
        DiscardOutput(file_);
    }
}

} // namespace calcscreen
