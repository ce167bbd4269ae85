// Headless runs of screendemo and modedemo with key scripts, their snapshots checked dot by dot against
// what the programs draw: frame and panes, glyph sheet, curve, text console, palette.
#include "output_targets.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace calcscreen::test {
namespace {

// Size of a whole snapshot. The frame and its four panes fill only the upper left 262 by 134
// pixels of it.
constexpr int Width = 320;
constexpr int Height = 200;

// Fixture fonts of our own, varied enough to show misplaced or mis-sized glyphs.
std::array<std::uint8_t, 2048> GraphTextFixture()
{
    // Eight bytes for each of the 256 codes: six rows of dots, one filler byte and the width.
    std::array<std::uint8_t, 2048> font{};
    for (int c = 0; c < 256; ++c) {
        for (int r = 0; r < 6; ++r) {
            // The cast keeps the low eight bits: code 7, row 0 gives 259 + 11 = 270, stored as 14.
            font[static_cast<std::size_t>(8 * c + r)] = static_cast<std::uint8_t>(c * 37 + r * 101 + 11);
        }
        font[static_cast<std::size_t>(8 * c + 6)] = 0xAA;                                       // never read
        // Code 0 is 1 dot wide and code 1 is 6; code 7 gives 36 % 9 = 0, a glyph that draws
        // nothing and does not move the column.
        font[static_cast<std::size_t>(8 * c + 7)] = static_cast<std::uint8_t>((c * 5 + 1) % 9); // width 0..8
    }
    return font;
}

// All eight bits of a row are filled although the console shows only bits 6 to 1, so a glyph
// shifted by one bit would show up in the comparison.
std::array<std::uint8_t, 2048> TextFixture()
{
    std::array<std::uint8_t, 2048> font{};
    for (int c = 0; c < 256; ++c) {
        for (int r = 0; r < 8; ++r) {
            font[static_cast<std::size_t>(8 * c + r)] = static_cast<std::uint8_t>(c * 53 + r * 29 + 7);
        }
    }
    return font;
}

// A count below N writes a shortened font, and 0 leaves an empty file; it must not exceed N. The
// stream is a temporary, so the file is flushed and closed before the function returns and a
// program started next reads all of it.
template <std::size_t N>
void WriteFile(const std::filesystem::path& file, const std::array<std::uint8_t, N>& bytes,
               std::size_t count = N)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
}

// A copy of the program with the fixture fonts beside it, where it looks for them.
std::filesystem::path InstallProgram(const std::string& program, const std::filesystem::path& directory)
{
    // Every name other than "screendemo" selects modedemo.
    const std::filesystem::path source = program == "screendemo" ? SCREENDEMO_PATH : MODEDEMO_PATH;
    const std::filesystem::path copy = directory / program;
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    WriteFile(directory / "textfont.fnt", TextFixture());
    WriteFile(directory / "grtext.fnt", GraphTextFixture());
    // Blank glyphs are enough here: the file must be present and long enough to load, and no
    // expected picture is built from it.
    WriteFile(directory / "matrix.fnt", std::array<std::uint8_t, 208>{});
    return copy;
}

// What a run leaves behind. The pictures are read from the folder on request, so the folder must
// stay in place until the checks are done.
struct DemoRun {
    RunResult result;
    std::filesystem::path snapshots;
    // The number is padded to three digits, so 7 reads 007.png.
    IndexedPicture snapshot(int n) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", n);
        return ReadIndexedPng(snapshots / name);
    }
    // Counts up from 000.png and stops at the first gap, so a picture after a missing number is
    // not counted. A folder that was never made gives 0.
    int snapshotCount() const
    {
        int n = 0;
        while (std::filesystem::exists(snapshots / (std::string(n < 10    ? "00"
                                                                : n < 100 ? "0"
                                                                          : "") +
                                                    std::to_string(n) + ".png"))) {
            ++n;
        }
        return n;
    }
};

// The folder is named after program and test, and the program runs in it, so the relative name
// "snapshots" ends up where DemoRun looks. Extra options follow the fixed ones.
DemoRun RunHeadless(const std::string& program, const std::string& name, const std::string& keys,
                    std::vector<std::string> extra = {})
{
    const std::filesystem::path directory = FreshDirectory(program + "-" + name);
    const std::filesystem::path copy = InstallProgram(program, directory);
    std::vector<std::string> arguments{"--headless", "--snapshots", "snapshots"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return {RunProgram(copy, arguments, keys, directory), directory / "snapshots"};
}

// --- what the programs draw, worked out from the fixture fonts -------------------------------------------

using Pane = std::array<std::array<std::uint8_t, 128>, 64>; // [row][column]

// Left and top are the pixel of pane dot (0, 0). The picture is addressed by x then y, the pane by
// row then column.
Pane PaneOf(const IndexedPicture& picture, int left, int top)
{
    Pane pane{};
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 128; ++c) {
            pane[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = picture.at(left + c, top + r);
        }
    }
    return pane;
}

// The glyph sheet over a pane of background bytes: each glyph cell's lit dots get colour 4, dark ones lose
// it.
Pane GlyphSheet(std::uint8_t background)
{
    const auto font = GraphTextFixture();
    Pane pane{};
    for (auto& row : pane) {
        row.fill(background);
    }
    // Dots are numbered from 1 in both directions, so pane column 0 and row 0 keep the background.
    int column = 1;
    int row = 1;
    for (int code = 0; code < 256; ++code) {
        const int width = font[static_cast<std::size_t>(8 * code + 7)];
        // A glyph that does not fit is left out and the column stays. At column 120 a glyph 8 wide
        // would reach 128 and is skipped, while a following one of 7 or less is still drawn there.
        if (column + width <= 127) {
            // The second condition cuts a glyph off at the bottom row and keeps the index inside
            // the pane.
            for (int r = 0; r < 6 && row + r <= 63; ++r) {
                const std::uint8_t bits = font[static_cast<std::size_t>(8 * code + r)];
                for (int k = 0; k < width; ++k) {
                    std::uint8_t& dot =
                        pane[static_cast<std::size_t>(row + r)][static_cast<std::size_t>(column + k)];
                    // The leftmost dot is bit 7. Only the bit of value 4 changes, so over 0x80 the
                    // result is 0x84 or 0x80, and over 0 it is 4 or 0.
                    dot = static_cast<std::uint8_t>((dot & ~4) | (((bits >> (7 - k)) & 1) != 0 ? 4 : 0));
                }
            }
            column += width;
        }
        // Tested after every code, drawn or not: past column 120 the next glyph starts a new line
        // six rows down.
        if (column > 120) {
            column = 1;
            row += 6;
        }
    }
    return pane;
}

// The text console as cells: 7 lines of 21, each a character code or blank.
struct Console {
    std::array<std::array<std::optional<std::uint8_t>, 21>, 7> cells{};
    int column = 0;
    int line = 0;
    void put(std::uint8_t code)
    {
        // The line break waits for the next character. After 21 characters the column stays at 21,
        // so a full bottom line does not scroll until something more is written.
        if (column == 21) {
            column = 0;
            if (line == 6) {
                // Copied from the top down, so that each line is read before it is overwritten.
                for (int l = 0; l < 6; ++l) {
                    cells[static_cast<std::size_t>(l)] = cells[static_cast<std::size_t>(l + 1)];
                }
                cells[6] = {}; // the never-written eighth line comes up blank
            } else {
                ++line;
            }
        }
        // The column is at most 20 here, because a full line was broken above.
        cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column++)] = code;
    }
    // Seven lines of 8 rows and 21 cells of 6 columns cover 56 rows and 126 columns; the remaining
    // rows 56 to 63 and columns 126 and 127 stay background.
    Pane draw(std::uint8_t background) const
    {
        const auto font = TextFixture();
        Pane pane{};
        for (auto& row : pane) {
            row.fill(background);
        }
        for (int l = 0; l < 7; ++l) {
            for (int k = 0; k < 21; ++k) {
                const auto& cell = cells[static_cast<std::size_t>(l)][static_cast<std::size_t>(k)];
                // Skipping is not the same as drawing a space: over background 0 a written cell's
                // dark dots become 0x80, while this cell stays 0.
                if (!cell) {
                    continue;
                }
                for (int r = 0; r < 8; ++r) {
                    const std::uint8_t bits = font[static_cast<std::size_t>(8 * *cell + r)];
                    for (int c = 0; c < 6; ++c) {
                        // Six dots are taken from bits 6 down to 1; bits 7 and 0 are not shown.
                        // Both values are whole bytes, so the former content of the dot does not
                        // matter.
                        pane[static_cast<std::size_t>(8 * l + r)][static_cast<std::size_t>(6 * k + c)] =
                            ((bits >> (6 - c)) & 1) != 0 ? 0x84 : 0x80;
                    }
                }
            }
        }
        return pane;
    }
};

// A pass writes all 256 codes with no line break at its end: 256 = 12 * 21 + 4. After one pass the
// console has scrolled six times, shows codes 126 to 255 and has four characters on its bottom
// line. The next pass, or the final A, goes on from there.
Console AfterPasses(int passes, bool withA)
{
    Console console;
    for (int p = 0; p < passes; ++p) {
        for (int code = 0; code < 256; ++code) {
            console.put(static_cast<std::uint8_t>(code));
        }
    }
    if (withA) {
        console.put('A');
    }
    return console;
}

// The first differing dot, or "" when the panes agree.
std::string PaneDifference(const Pane& actual, const Pane& expected)
{
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 128; ++c) {
            // Widened to int because a stream would print a byte as a character.
            const int a = actual[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const int e = expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (a != e) {
                std::ostringstream text;
                text << "pane dot (" << c << ", " << r << ") is " << a << ", expected " << e;
                return text.str();
            }
        }
    }
    return "";
}

// Turns a palette level of 0 to 63 into 0 to 255. Adding 31, half of the divisor, rounds to the
// nearest: 40 gives 10231 / 63 = 162, and 63 gives 255.
std::uint8_t Scale(int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

// The mode switch's palette, from the library's table.
std::array<Rgb, 256> DefaultPalette()
{
    // Entries that the table does not list stay black.
    std::array<Rgb, 256> palette{};
    std::ifstream in(DEFAULT_PALETTE_TABLE);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int index = 0, red = 0, green = 0, blue = 0;
        // Blank lines, comment lines and lines without four leading numbers are passed over.
        if (line.empty() || line[0] == '#' || !(fields >> index >> red >> green >> blue)) {
            continue;
        }
        palette[static_cast<std::size_t>(index)] = {Scale(red), Scale(green), Scale(blue)};
    }
    return palette;
}

// The highest layer bit set decides the colour, which is why the ranges double in length: 0x86
// holds layers 2 and 4 and shows the blue of layer 4. Entries outside 0x80 to 0x8F keep their
// default.
std::array<Rgb, 256> LayerPalette()
{
    auto palette = DefaultPalette();
    palette[0x80] = {Scale(50), Scale(50), Scale(63)};
    palette[0x81] = {Scale(63), 0, 0};
    for (int i = 0x82; i <= 0x83; ++i)
        palette[static_cast<std::size_t>(i)] = {0, Scale(40), 0};
    for (int i = 0x84; i <= 0x87; ++i)
        palette[static_cast<std::size_t>(i)] = {0, 0, Scale(40)};
    for (int i = 0x88; i <= 0x8F; ++i)
        palette[static_cast<std::size_t>(i)] = {Scale(63), 0, 0};
    return palette;
}

// Both edges belong to the rectangle, so 2 to 129 is 128 columns.
bool InRect(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// Four panes of 128 by 64 dots, with two columns between left and right and three rows between
// upper and lower. What lies between and around them is frame.
bool InPane(int x, int y)
{
    return InRect(x, y, 2, 2, 129, 65) || InRect(x, y, 132, 2, 259, 65) || InRect(x, y, 2, 69, 129, 132) ||
           InRect(x, y, 132, 69, 259, 132);
}

// --- the curve
// ----------------------------------------------------------------------------------------------

constexpr std::array<std::array<int, 2>, 32> CurveDots = {{
    {5, 26},  {9, 20},   {13, 15},  {17, 10},  {21, 6},   {25, 3},   {29, 2},   {32, 1},
    {36, 2},  {40, 3},   {44, 6},   {48, 10},  {52, 15},  {56, 20},  {60, 26},  {64, 32},
    {68, 38}, {72, 44},  {76, 49},  {80, 54},  {84, 58},  {88, 61},  {92, 62},  {95, 63},
    {99, 62}, {103, 61}, {107, 58}, {111, 54}, {115, 49}, {119, 44}, {123, 38}, {127, 32},
}};

// Graph dot (c, r) is pane dot (c, 64 - r).
std::uint8_t GraphDot(const Pane& pane, int column, int row)
{
    // Graph rows count upwards: row 63 is pane row 1 and row 1 is pane row 63. Pane row 0 would be
    // graph row 64, which no curve point uses.
    return pane[static_cast<std::size_t>(64 - row)][static_cast<std::size_t>(column)];
}

// Three checks that need each other: the points are lit, the lines between them have no gaps, and
// colour 4 appears nowhere else. The exact path of a line inside its box is left open.
void ExpectCurve(const Pane& graph)
{
    for (std::size_t i = 0; i < CurveDots.size(); ++i) {
        // Tests the bit and not the whole value, since a dot can hold colour 2 as well.
        EXPECT_TRUE(GraphDot(graph, CurveDots[i][0], CurveDots[i][1]) & 4)
            << "curve point " << i + 1 << " at graph dot (" << CurveDots[i][0] << ", " << CurveDots[i][1]
            << ")";
    }
    // Each of the 31 lines joins its two points: in every column (and every row) between them a dot of
    // colour 4 lies within their box.
    for (std::size_t i = 0; i + 1 < CurveDots.size(); ++i) {
        const auto [c1, r1] = CurveDots[i];
        const auto [c2, r2] = CurveDots[i + 1];
        // The curve rises and falls, so the rows need sorting; the columns in the table only go
        // up.
        const int rowLow = std::min(r1, r2), rowHigh = std::max(r1, r2);
        // Columns alone would miss gaps in steep lines. The first line goes from (5, 26) to (9,
        // 20): 5 columns but 7 rows, so some columns must hold more than one dot.
        for (int c = c1; c <= c2; ++c) {
            bool lit = false;
            for (int r = rowLow; r <= rowHigh; ++r)
                lit = lit || (GraphDot(graph, c, r) & 4) != 0;
            EXPECT_TRUE(lit) << "line " << i + 1 << " has no dot in column " << c;
        }
        for (int r = rowLow; r <= rowHigh; ++r) {
            bool lit = false;
            for (int c = c1; c <= c2; ++c)
                lit = lit || (GraphDot(graph, c, r) & 4) != 0;
            EXPECT_TRUE(lit) << "line " << i + 1 << " has no dot in row " << r;
        }
    }
    // Nothing else in colour 4 (the glyph sheet is gone), and every dot a pane dot of layers 2 and 4 only.
    for (int row = 0; row < 64; ++row) {
        for (int column = 0; column < 128; ++column) {
            const std::uint8_t dot = graph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Lets through 0x80, 0x82, 0x84 and 0x86. This holds for modedemo too, where the pane
            // was 0 behind the glyph sheet, so the graph screen must have rewritten every dot. A
            // failure leaves this function only, not the calling test.
            ASSERT_EQ(dot & ~6, 0x80) << "pane dot (" << column << ", " << row << ")";
            if ((dot & 4) == 0) {
                continue;
            }
            // The reverse of GraphDot, back to graph numbering.
            const int c = column, r = 64 - row;
            bool onALine = false;
            for (std::size_t i = 0; i + 1 < CurveDots.size() && !onALine; ++i) {
                // The box of one line is enough. Boxes start at column 5 and row 1 and end at row
                // 63, so a lit dot in pane row 0 or in columns 0 to 4 is always a stray.
                onALine = c >= CurveDots[i][0] && c <= CurveDots[i + 1][0] &&
                          r >= std::min(CurveDots[i][1], CurveDots[i + 1][1]) &&
                          r <= std::max(CurveDots[i][1], CurveDots[i + 1][1]);
            }
            EXPECT_TRUE(onALine) << "stray colour-4 dot at graph dot (" << c << ", " << r << ")";
        }
    }
}

// --- the tests
// ----------------------------------------------------------------------------------------------

class BothPrograms : public ::testing::TestWithParam<std::string> {
  protected:
    // The parameter is the program's name, and the tests below differ between the programs only by
    // what follows from it.
    bool screendemo() const { return GetParam() == "screendemo"; }
    // Screendemo's panes start as layer bytes with no layer set; modedemo's screen is still all 0.
    std::uint8_t background() const { return screendemo() ? 0x80 : 0; }
};

// One pass of the text loop: key after the sheet, Enter Enter, a line.
TEST_P(BothPrograms, OnePassShowsSheetFrameCurveTextAndTheFinalA)
{
    // The program saves a picture at each key or line it waits for, so a snapshot shows what was
    // drawn before that input: 0 the sheet, 1 and 2 the two keys of the pass, 3 the line.
    const DemoRun run = RunHeadless(GetParam(), "one-pass", "x\n\nsome line\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_EQ(run.snapshotCount(), 4); // the key, the two keys of the pass, the line

    const IndexedPicture sheet = run.snapshot(0);
    ASSERT_EQ(sheet.width, Width);
    ASSERT_EQ(sheet.height, Height);
    EXPECT_EQ(PaneDifference(PaneOf(sheet, 2, 2), GlyphSheet(background())), "") << "glyph sheet";
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (InRect(x, y, 2, 2, 129, 65)) {
                continue;
            }
            int expected = 0;
            // The panes are tested before the frame, because the frame's rectangle contains them.
            // Modedemo draws neither, so everything outside its sheet must be 0.
            if (screendemo()) {
                expected = InPane(x, y) ? 0x80 : InRect(x, y, 0, 0, 261, 133) ? 7 : 0;
            }
            // Stops at the first wrong pixel; going on could report up to 64000.
            ASSERT_EQ(sheet.at(x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
    // Compared inside EXPECT_TRUE, so a mismatch does not print 256 colours twice.
    EXPECT_TRUE(sheet.palette == (screendemo() ? LayerPalette() : DefaultPalette())) << "palette";

    const IndexedPicture pass = run.snapshot(1);
    ExpectCurve(PaneOf(pass, 2, 2));
    EXPECT_EQ(PaneDifference(PaneOf(pass, 132, 2), AfterPasses(1, false).draw(background())), "")
        << "one pass";
    // Both keys of a pass are read after its drawing is finished.
    EXPECT_EQ(run.snapshot(2).pixels, pass.pixels) << "nothing is drawn between the two keys of a pass";

    const IndexedPicture end = run.snapshot(3);
    // One pass leaves four characters on the bottom line, so the A belongs in its fifth cell.
    EXPECT_EQ(PaneDifference(PaneOf(end, 132, 2), AfterPasses(1, true).draw(background())), "") << "final A";
    // Writing the A must leave the curve alone.
    EXPECT_EQ(PaneDifference(PaneOf(end, 2, 2), PaneOf(pass, 2, 2)), "");
    EXPECT_TRUE(end.palette == (screendemo() ? LayerPalette() : DefaultPalette())) << "palette";
}

// Enter then another key, a function key (0 and its scan code), then any key and Enter: three passes.
TEST_P(BothPrograms, TextLoopGoesOnUntilTheSecondKeyOfAPassIsEnter)
{
    const DemoRun run =
        RunHeadless(GetParam(), "passes", std::string("x") + "\nz" + std::string("\0H", 2) + "a\n" + "\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    // One for each of the 8 codes: the x, six for the three passes, and the empty line.
    ASSERT_EQ(run.snapshotCount(), 8);
    // Pass p is first seen in snapshot 2p - 1, at the first of its two keys.
    for (const auto& [snapshot, passes] : {std::pair{1, 1}, {3, 2}, {5, 3}}) {
        EXPECT_EQ(PaneDifference(PaneOf(run.snapshot(snapshot), 132, 2),
                                 AfterPasses(passes, false).draw(background())),
                  "")
            << passes << " passes";
    }
    // The text position carries over from pass to pass, so the A follows the 768th character.
    EXPECT_EQ(PaneDifference(PaneOf(run.snapshot(7), 132, 2), AfterPasses(3, true).draw(background())), "");
}

INSTANTIATE_TEST_SUITE_P(Demos, BothPrograms, ::testing::Values("screendemo", "modedemo"));

// After the mode switch, the graph screen of the curve is drawn alike in both programs.
TEST(Demos, CurvePaneIsTheSameInBothPrograms)
{
    const DemoRun screen = RunHeadless("screendemo", "curve-same", "x\n\n\n");
    const DemoRun mode = RunHeadless("modedemo", "curve-same", "x\n\n\n");
    ASSERT_EQ(screen.result.exitCode, 0);
    ASSERT_EQ(mode.result.exitCode, 0);
    // ExpectCurve leaves the path of the lines and the dots of layer 2 open; this compares every
    // dot of the pane.
    EXPECT_EQ(PaneDifference(PaneOf(mode.snapshot(1), 2, 2), PaneOf(screen.snapshot(1), 2, 2)), "");
}

TEST(Demos, EndOfInputEndsTheRunWithZeroAndTheFinalScreenshot)
{
    // The input ends at a different read each time: at the sheet, at the first key of a pass, at
    // the line, and inside a line that has no Enter.
    for (const std::string& keys :
         {std::string(), std::string("x"), std::string("x\n\n"), std::string("x\n\nab")}) {
        const DemoRun run = RunHeadless("screendemo", "end-of-input", keys, {"--screenshot", "end.png"});
        EXPECT_EQ(run.result.exitCode, 0) << "keys '" << keys << "': " << run.result.err;
        const int count = run.snapshotCount();
        // Even a run without any key leaves a picture, since the read that meets the end of input
        // saves one too.
        ASSERT_GT(count, 0);
        const IndexedPicture end = ReadIndexedPng(run.snapshots.parent_path() / "end.png");
        // Nothing may be drawn between the last read and the end of the run.
        EXPECT_EQ(end.pixels, run.snapshot(count - 1).pixels) << "keys '" << keys << "'";
    }
}

TEST(Demos, AspectIsRecordedInThePictures)
{
    // Empty input is enough, because the first read already saves a picture.
    const DemoRun plain = RunHeadless("screendemo", "no-aspect", "");
    EXPECT_FALSE(plain.snapshot(0).hasPhys);
    const DemoRun tall = RunHeadless("screendemo", "aspect", "", {"--aspect"});
    const IndexedPicture picture = tall.snapshot(0);
    ASSERT_TRUE(picture.hasPhys);
    // A pixel 1.2 times as high as wide: 6 pixels per unit across for every 5 down.
    EXPECT_EQ(picture.physX * 5, picture.physY * 6);
}

// One way for a font to be unusable, with the whole text expected on standard output.
struct FontCase {
    const char* name;
    const char* file;
    std::size_t size; // bytes written; 0 with missing: no file at all
    bool missing;
    const char* message;
};

TEST(Demos, MissingOrShortFontGivesItsMessageAndExitCodeOne)
{
    // 2047 is a single byte short of the full 2048, so the length check is tested right at its
    // limit; the empty file must be told apart from a missing one.
    const FontCase cases[] = {
        {"textfont-missing", "textfont.fnt", 0, true, "File not found: textfont.fnt\n"},
        {"matrix-missing", "matrix.fnt", 0, true, "File not found: matrix.fnt\n"},
        {"grtext-missing", "grtext.fnt", 0, true, "File not found: grtext.fnt\n"},
        {"textfont-short", "textfont.fnt", 2047, false, "Fontfile too short: textfont.fnt\n"},
        {"matrix-empty", "matrix.fnt", 0, false, "Fontfile too short: matrix.fnt\n"},
        {"grtext-short", "grtext.fnt", 100, false, "Fontfile too short: grtext.fnt\n"},
    };
    for (const std::string program : {"screendemo", "modedemo"}) {
        for (const FontCase& c : cases) {
            const std::filesystem::path directory = FreshDirectory(program + "-" + c.name);
            const std::filesystem::path copy = InstallProgram(program, directory);
            // The good font goes first in every case, so that a missing one really is missing and
            // a short one is written anew.
            std::filesystem::remove(directory / c.file);
            if (!c.missing) {
                // Zeros will do, since only the length counts here.
                WriteFile(directory / c.file, std::array<std::uint8_t, 2048>{}, c.size);
            }
            const RunResult result =
                RunProgram(copy, {"--headless", "--snapshots", "snapshots"}, "x\n\n\n", directory);
            EXPECT_EQ(result.exitCode, 1) << program << " " << c.name;
            // Standard output must match exactly, while standard error is only searched for its
            // parts below.
            EXPECT_EQ(result.out, c.message) << program << " " << c.name;
            // Standard error names the whole folder searched and what a person does about it.
            const std::string folder = std::filesystem::absolute(directory).lexically_normal().string();
            EXPECT_NE(result.err.find(program + ": the fonts"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(folder), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("reinstall calcscreen"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("CALCSCREEN_FONT_DIR"), std::string::npos) << result.err;
            // The fonts are checked before the first picture, so not even the folder for them may
            // be made.
            EXPECT_FALSE(std::filesystem::exists(directory / "snapshots"))
                << "the main sequence must not run";
        }
    }
}

TEST(Demos, CalcscreenFontDirNamesTheFontsFolder)
{
    const std::filesystem::path directory = FreshDirectory("font-dir");
    const std::filesystem::path copy = InstallProgram("screendemo", directory);
    const std::filesystem::path fonts = directory / "fonts";
    const std::filesystem::path empty = directory / "empty";
    std::filesystem::create_directory(fonts);
    std::filesystem::create_directory(empty);
    for (const char* name : {"textfont.fnt", "grtext.fnt", "matrix.fnt"}) {
        // Moved and not copied: with the fonts still beside the program, the first run would
        // succeed without the variable.
        std::filesystem::rename(directory / name, fonts / name);
    }
    // The fonts only in the folder named: the run goes to its end.
    const RunResult found =
        RunProgram(copy, {"--headless"}, "x\n\nline\n", directory, {{"CALCSCREEN_FONT_DIR", fonts.string()}});
    EXPECT_EQ(found.exitCode, 0) << found.out << found.err;
    // A folder without them: the message says the variable named it.
    const RunResult missing =
        RunProgram(copy, {"--headless"}, "x\n\nline\n", directory, {{"CALCSCREEN_FONT_DIR", empty.string()}});
    EXPECT_EQ(missing.exitCode, 1);
    // All three fonts are missing, but only the first one looked for is reported.
    EXPECT_EQ(missing.out, "File not found: textfont.fnt\n");
    EXPECT_NE(missing.err.find(empty.string() + ", which CALCSCREEN_FONT_DIR names"), std::string::npos)
        << missing.err;
}

TEST(Demos, OptionsAndMissingDisplay)
{
    const std::filesystem::path directory = FreshDirectory("options");
    const std::filesystem::path copy = InstallProgram("screendemo", directory);
    // An unknown option, a scale below the range, a scale that is no number, an argument too many
    // and an option without its value.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--bogus"},
                                                {"--scale", "0"},
                                                {"--scale", "two"},
                                                {"--headless", "extra"},
                                                {"--snapshots"}}) {
        const RunResult result = RunProgram(copy, bad, "", directory);
        // Wrong usage gives 2, which keeps it apart from the 1 of a run that could not start.
        EXPECT_EQ(result.exitCode, 2) << bad[0];
        EXPECT_NE(result.err.find("--headless"), std::string::npos)
            << "usage names the options: " << result.err;
    }
    const RunResult help = RunProgram(copy, {"--help"}, "", directory);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--snapshots"), std::string::npos);
    EXPECT_NE(help.out.find("PrintScreen or Ctrl+F5 saves a screenshot"), std::string::npos) << help.out;
    const RunResult version = RunProgram(copy, {"--version"}, "", directory);
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the name.
    EXPECT_EQ(version.out.rfind("screendemo ", 0), 0U) << version.out;

    // No display named, or one that cannot be reached: one line saying so and how to run headless.
    for (const std::string display : {"", ":59999"}) {
        // The other two variables are emptied so that a display of the machine running the tests
        // cannot take the place of the missing one.
        const RunResult noDisplay =
            RunProgram(copy, {}, "", directory,
                       {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
        EXPECT_EQ(noDisplay.exitCode, 1) << "DISPLAY=" << display;
        EXPECT_EQ(noDisplay.out, "");
        EXPECT_NE(noDisplay.err.find("--headless"), std::string::npos) << noDisplay.err;
        // Counting line ends proves that the message is a single line with nothing else around it.
        EXPECT_EQ(std::count(noDisplay.err.begin(), noDisplay.err.end(), '\n'), 1) << noDisplay.err;
    }
}

TEST(Demos, WindowOptionsWithHeadlessSayWhatTheyDoThere)
{
    // In the last case the options come in the opposite order to the messages: the notes have a
    // fixed order that does not follow the command line.
    const struct {
        std::vector<std::string> options;
        std::string errors; // the whole of standard error
    } cases[] = {
        {{}, ""},
        {{"--scale", "3"}, "screendemo: --scale has no effect with --headless\n"},
        {{"--fullscreen"}, "screendemo: --fullscreen has no effect with --headless\n"},
        {{"--aspect"},
         "screendemo: with --headless, --aspect only records the 4:3 pixel shape in the pictures' pHYs "
         "chunk\n"},
        {{"--fullscreen", "--scale", "2"},
         "screendemo: --scale has no effect with --headless\nscreendemo: --fullscreen has no effect with "
         "--headless\n"},
    };
    for (const auto& c : cases) {
        const DemoRun run = RunHeadless("screendemo", "headless-notes", "x\n\n\n", c.options);
        const std::string name = c.options.empty() ? "no window options" : c.options[0];
        EXPECT_EQ(run.result.exitCode, 0) << name;
        // Compared as a whole, so the case without window options also proves that a plain
        // headless run reports nothing.
        EXPECT_EQ(run.result.err, c.errors) << name;
        // The sheet key, two keys of one pass and the empty line: a note must not shorten the run.
        EXPECT_EQ(run.snapshotCount(), 4) << name << ": the run goes on";
    }
}

TEST(Demos, ScreenshotThatCannotBeWrittenEndsTheStartUp)
{
    // Each target fails for a different reason, and the message has to name that reason.
    const struct {
        const char* name;
        const char* file;
        const char* problem;
    } cases[] = {
        {"a folder", "pictures", "it is a folder; name a file in it, such as pictures/end.png"},
        {"a folder that does not exist", "missing/end.png", "the folder missing does not exist"},
        {"a file where the folder should be", "blocked/end.png", "blocked is no folder"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path directory = FreshDirectory("screenshot-target");
        const std::filesystem::path copy = InstallProgram("screendemo", directory);
        // Both obstacles are set up in every case, so the cases differ only in the file named.
        std::filesystem::create_directory(directory / "pictures");
        std::ofstream(directory / "blocked") << "a file, not a folder";
        const RunResult result = RunProgram(
            copy, {"--headless", "--snapshots", "snapshots", "--screenshot", c.file}, "x\n\n\n", directory);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        const std::string message =
            std::string("screendemo: cannot write the screenshot ") + c.file + ": " + c.problem;
        // Only the beginning is compared, and the count below limits the message to one line.
        EXPECT_EQ(result.err.rfind(message, 0), 0U) << c.name << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // Before the run: no snapshot, and nothing made or replaced.
        EXPECT_FALSE(std::filesystem::exists(directory / "snapshots" / "000.png")) << c.name;
        // The message suggests a file in this folder, but the program must not write one there by
        // itself.
        EXPECT_TRUE(std::filesystem::is_empty(directory / "pictures")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(directory / "missing")) << c.name;
    }
}

// The final screenshot and the snapshots go to every kind of target by the one file rule; a folder among the
// snapshots' names stops the run there.
TEST(Demos, PicturesOfARunFollowTheFileRule)
{
    namespace fs = std::filesystem;
    const std::string keys = "x\n\n\n";
    const std::vector<std::string> options{"--headless", "--snapshots", "snapshots", "--screenshot",
                                           "end.png"};
    // A run to plain files gives the bytes that the other kinds of target are compared with.
    const fs::path reference = FreshDirectory("picture-kinds-reference");
    ASSERT_EQ(RunProgram(InstallProgram("screendemo", reference), options, keys, reference).exitCode, 0);
    for (const TargetKind kind : AllTargetKinds) {
        const std::string what = Describe(kind);
        const fs::path directory = FreshDirectory("picture-kinds");
        const fs::path copy = InstallProgram("screendemo", directory);
        // Made ahead of the program, because the target has to be in place under its name before
        // the run starts.
        fs::create_directory(directory / "snapshots");
        // The second picture and not the first, so that the Folder case shows a run stopping
        // midway.
        OutputTarget snapshot(directory / "snapshots", "001.png", kind);
        // A kind that could not be set up is passed over without failing the test.
        if (!snapshot.Ready()) {
            continue;
        }
        // Stays empty for a folder; every use below is in the branch for the other kinds.
        std::optional<OutputTarget> screenshot;
        if (kind != TargetKind::Folder) { // a folder as the screenshot stops the start-up (tested above)
            screenshot.emplace(directory, "end.png", kind);
        }
        const RunResult result = RunProgram(copy, options, keys, directory);
        if (kind == TargetKind::Folder) {
            EXPECT_EQ(result.exitCode, 1) << what;
            EXPECT_EQ(result.err,
                      "screendemo: cannot write screenshot snapshots/001.png: it is a folder; the run "
                      "stops\n");
            // The run stops at picture 001, so the next one must not exist.
            EXPECT_FALSE(fs::exists(directory / "snapshots/002.png")) << what << ": the run went on";
        } else {
            EXPECT_EQ(result.exitCode, 0) << what << ": " << result.err;
            // For a device the content is not compared; the exit code and ExpectKept are the
            // checks that remain.
            if (kind != TargetKind::Device) {
                EXPECT_EQ(snapshot.Written(), Contents(reference / "snapshots/001.png")) << what;
                EXPECT_EQ(screenshot->Written(), Contents(reference / "end.png")) << what;
            }
            screenshot->ExpectKept(what);
        }
        // Outside the branches, because a target must be kept after a refused write as well.
        snapshot.ExpectKept(what);
    }
}

TEST(Demos, SnapshotDirectoryThatCannotBeMadeIsReported)
{
    const std::filesystem::path directory = FreshDirectory("snapshot-blocked");
    const std::filesystem::path copy = InstallProgram("screendemo", directory);
    // A file already has the name, so no directory can be made under it.
    std::ofstream(directory / "blocked") << "a file, not a directory";
    const RunResult result = RunProgram(copy, {"--headless", "--snapshots", "blocked"}, "x\n\n\n", directory);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("blocked"), std::string::npos) << result.err;
}

} // namespace
} // namespace calcscreen::test
