// Drawing glyph sheets through the library: the font is loaded as the library loads fonts, each glyph is
// drawn into its pane, and the pane dots are copied onto the sheet in the palette's colours; the sheet is
// written as a PNG.
#include "sheet.hpp"
#include "file_io.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/image/colour.hpp>
#include <calcscreen/image/png.hpp>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace calcscreen::fontc {

namespace {

constexpr Rgb8 Margin{244, 244, 240};
constexpr Rgb8 GridLine{150, 150, 150};
constexpr Rgb8 Label{40, 40, 40};
constexpr Rgb8 BeyondWidth{205, 205, 200};

// 3 x 5 hex digits for the sheet's labels, one string of 15 dots each.
constexpr std::array<const char*, 16> LabelDigits = {
    "####.##.##.####", ".#.##..#..#.###", "###..#####..###", "###..#.##..####",
    "#.##.####..#..#", "####..###..####", "####..####.####", "###..#..#.#..#.",
    "####.#####.####", "####.####..####", ".#.#.#####.##.#", "##.#.###.#.###.",
    ".###..#..#...##", "##.#.##.##.###.", "####..##.#..###", "####..##.#..#..",
};

Rgb8 PaneColour(std::uint8_t value)
{
    const PaletteColour colour = PaletteEntry(value);
    return {WidenComponent(colour.red), WidenComponent(colour.green), WidenComponent(colour.blue)};
}

class Canvas {
  public:
    Canvas(int dotsWide, int dotsHigh, int scale)
    {
        image_.width = dotsWide;
        image_.height = dotsHigh;
        image_.scale = scale;
        image_.rgb.resize(static_cast<std::size_t>(dotsWide) * static_cast<std::size_t>(dotsHigh) * 3);
        Fill(0, 0, dotsWide, dotsHigh, Margin);
    }

    void Dot(int x, int y, Rgb8 colour)
    {
        const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                         static_cast<std::size_t>(x)) *
                        3;
        image_.rgb[at] = colour.red;
        image_.rgb[at + 1] = colour.green;
        image_.rgb[at + 2] = colour.blue;
    }

    void Fill(int x, int y, int w, int h, Rgb8 colour)
    {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                Dot(x + i, y + j, colour);
            }
        }
    }

    void Digit(int x, int y, unsigned digit)
    {
        for (int k = 0; k < 15; ++k) {
            if (LabelDigits[digit][k] == '#') {
                Dot(x + k % 3, y + k / 3, Label);
            }
        }
    }

    Image Take() { return std::move(image_); }

  private:
    Image image_;
};

// A folder made for this run under the temporary directory: one that is there already is never used.
std::filesystem::path NewScratchFolder()
{
    std::random_device random;
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path directory = parent / ("fontc-sheet-" + std::to_string(random()));
        if (std::filesystem::create_directory(directory)) {
            return directory; // moved: nothing between the folder's making and its owner may fail
        }
    }
    throw Error("cannot make a scratch folder in " + parent.string());
}

// The scratch folder's fonts, named before any is written so that removing them takes no memory.
struct ScratchFonts {
    std::filesystem::path directory;
    std::array<std::filesystem::path, 3> files; // textfont.fnt, grtext.fnt, matrix.fnt

    ~ScratchFonts()
    {
        std::error_code ignored;
        for (const std::filesystem::path& file : files) {
            if (!file.empty()) {
                std::filesystem::remove(file, ignored);
            }
        }
        std::filesystem::remove(directory, ignored);
    }
};

// One of the scratch fonts: the folder is new and this run's own, so the file is written in place.
void WriteScratchFont(const std::filesystem::path& file, const std::string& bytes)
{
    errno = 0;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw Error("cannot write " + file.string() + ": " +
                    (errno != 0 ? std::strerror(errno) : "a write failed"));
    }
}

// Writes the font where the library expects it, in a fresh scratch directory, and starts the library on it.
void LoadIntoLibrary(const Font& font)
{
    std::string text(TextFontBytes, '\0');
    std::string graph(GraphFontBytes, '\0');
    std::string matrix(MatrixFontBytes, '\0');
    std::string& target = font.kind == FontKind::Graph ? graph : text;
    // A matrix font has the text cell format: its 26 glyphs are drawn as text codes 0..25.
    std::copy(font.bytes.begin(), font.bytes.end(), target.begin());
    {
        ScratchFonts scratch{NewScratchFolder(), {}};
        scratch.files[0] = scratch.directory / "textfont.fnt";
        scratch.files[1] = scratch.directory / "grtext.fnt";
        scratch.files[2] = scratch.directory / "matrix.fnt";
        WriteScratchFont(scratch.files[0], text);
        WriteScratchFont(scratch.files[1], graph);
        WriteScratchFont(scratch.files[2], matrix);
        InitCalcScreen(scratch.directory);
    }
    InitScreen();
    AxesOn = false;
    GridOn = false;
}

std::uint8_t ScreenAt(int x, int y) { return ScreenMemory()[static_cast<std::size_t>(y * ScreenWidth + x)]; }

Image GridSheet(const Font& font, int scale)
{
    const bool graph = font.kind == FontKind::Graph;
    const int cellW = graph ? GraphMaxColumns : CellColumns;
    const int cellH = graph ? GraphRows : CellRows;
    const int count = static_cast<int>(GlyphCount(font.kind));
    constexpr int Columns = 16, Left = 5, Top = 7;
    const int rows = (count + Columns - 1) / Columns;
    Canvas canvas(Left + Columns * (cellW + 1) + 1, Top + rows * (cellH + 1) + 1, scale);
    canvas.Fill(Left, Top, Columns * (cellW + 1) + 1, rows * (cellH + 1) + 1, GridLine);
    for (int c = 0; c < Columns; ++c) {
        canvas.Digit(Left + 1 + c * (cellW + 1) + (cellW - 3) / 2, 1, static_cast<unsigned>(c));
    }
    for (int r = 0; r < rows; ++r) {
        canvas.Digit(1, Top + 1 + r * (cellH + 1) + (cellH - 5) / 2, static_cast<unsigned>(r));
    }
    for (int code = 0; code < count; ++code) {
        const int x0 = Left + 1 + (code % Columns) * (cellW + 1);
        const int y0 = Top + 1 + (code / Columns) * (cellH + 1);
        if (graph) {
            ClearGraph();
            std::uint16_t column = 0;
            DrawGraphChar(column, 0, static_cast<std::uint8_t>(code));
            const int width = font.bytes[static_cast<std::size_t>(code) * GlyphBytes + GraphWidthByte];
            for (int y = 0; y < cellH; ++y) {
                for (int x = 0; x < cellW; ++x) {
                    canvas.Dot(x0 + x, y0 + y, x < width ? PaneColour(ScreenAt(2 + x, 2 + y)) : BeyondWidth);
                }
            }
        } else {
            ClearTextPane();
            PutTextChar(static_cast<std::uint8_t>(code));
            for (int y = 0; y < cellH; ++y) {
                for (int x = 0; x < cellW; ++x) {
                    canvas.Dot(x0 + x, y0 + y, PaneColour(ScreenAt(132 + x, 2 + y)));
                }
            }
        }
    }
    return canvas.Take();
}

// The graph pane as the demonstration programs leave it after their glyph loop.
Image PaneSheet(int scale)
{
    ClearGraph();
    std::uint16_t column = 1;
    std::uint16_t row = 1;
    for (int code = 0; code < 256; ++code) {
        DrawGraphChar(column, row, static_cast<std::uint8_t>(code));
        if (column > 120) {
            column = 1;
            row = static_cast<std::uint16_t>(row + 6);
        }
    }
    Canvas canvas(128 + 2, 64 + 2, scale);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            canvas.Dot(1 + x, 1 + y, PaneColour(ScreenAt(2 + x, 2 + y)));
        }
    }
    return canvas.Take();
}

} // namespace

Image RenderSheet(const Font& font, int scale, SheetLayout layout)
{
    if (scale < 1 || scale > 64) {
        throw Error("the scale must be 1..64");
    }
    if (layout == SheetLayout::Pane && font.kind != FontKind::Graph) {
        throw Error("the pane layout shows a graph-text font; this is a " + std::string(KindName(font.kind)) +
                    " font");
    }
    LoadIntoLibrary(font);
    return layout == SheetLayout::Pane ? PaneSheet(scale) : GridSheet(font, scale);
}

void WritePng(const std::string& file, const Image& image)
{
    const PngPicture picture{
        static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height), image.rgb, {}};
    PngOptions options;
    options.scale = static_cast<std::uint32_t>(image.scale);
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = EncodePng(picture, options, bytes); !problem.empty()) {
        throw Error("cannot write " + file + ": " + problem);
    }
    WriteOutput(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

} // namespace calcscreen::fontc
