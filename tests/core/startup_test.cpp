// Start-up: the default window and the three font files, and the messages of a program whose fonts are
// missing or short, run as a separate program.
#include "files.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"
#include "support.hpp"

#include <algorithm>
#include <cstdio>

#ifndef CALCSCREEN_STARTUP_PROBE
#error "CALCSCREEN_STARTUP_PROBE must name the start-up probe program"
#endif

namespace calcscreen::test {
namespace {

namespace fs = std::filesystem;

// Runs a program in a working directory (none given: this one), with standard output captured and standard
// error kept apart, in a scratch file.
Outcome RunCommand(const std::vector<std::string>& arguments, const fs::path& directory = {})
{
    const ScratchDir errors;
    RunOptions options;
    options.errors = errors.path() / "errors";
    options.directory = directory;
    return RunChild(arguments, options);
}

const fs::path Probe = CALCSCREEN_STARTUP_PROBE;

struct FontSizes {
    std::size_t text = 2048, matrix = 208, grtext = 2048; // 0: file missing
};

void WriteFonts(const fs::path& dir, FontSizes sizes)
{
    if (sizes.text != 0) {
        WriteFile(dir / "textfont.fnt", Pattern(sizes.text, 1));
    }
    if (sizes.matrix != 0) {
        WriteFile(dir / "matrix.fnt", Pattern(sizes.matrix, 2));
    }
    if (sizes.grtext != 0) {
        WriteFile(dir / "grtext.fnt", Pattern(sizes.grtext, 3));
    }
}

std::string Digest(const std::vector<std::uint8_t>& bytes, std::size_t size)
{
    std::uint32_t hash = 2166136261U;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 16777619U;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

// What the probe prints after a start-up that found all three fonts (written by WriteFonts, any length
// from the font's size on).
std::string StartedOutput()
{
    return "before pen 4 axes 1 grid 0 picture 0 cursor 132 2\nfonts " + Digest(Pattern(4096, 1), 2048) +
           " " + Digest(Pattern(4096, 2), 208) + " " + Digest(Pattern(4096, 3), 2048) + "\n";
}

// Fonts missing or short, and the one line the start-up prints for them.
struct FontCase {
    const char* name;
    FontSizes sizes;
    const char* message;
};
const FontCase FontCases[] = {
    {"no fonts", {0, 0, 0}, "File not found: textfont.fnt"},
    {"text font missing, graph text too", {0, 208, 0}, "File not found: textfont.fnt"},
    {"matrix missing", {2048, 0, 0}, "File not found: matrix.fnt"},
    {"graph text missing", {2048, 208, 0}, "File not found: grtext.fnt"},
    {"text font one byte short", {2047, 208, 2048}, "Fontfile too short: textfont.fnt"},
    {"text font short, matrix missing", {100, 0, 2048}, "Fontfile too short: textfont.fnt"},
    {"matrix short", {2048, 207, 2048}, "Fontfile too short: matrix.fnt"},
    {"graph text short", {2048, 208, 1}, "Fontfile too short: grtext.fnt"},
};

TEST(StartUp, MissingAndShortFontsEndTheProgramWithOneLine)
{
    for (const FontCase& c : FontCases) {
        ScratchDir dir;
        WriteFonts(dir.path(), c.sizes);
        const Outcome run = RunCommand({Probe, dir.path()});
        EXPECT_EQ(run.out, std::string(c.message) + "\n") << c.name;
        EXPECT_EQ(run.exitCode, 1) << c.name;
    }
}

TEST(StartUp, StandardErrorSaysWhereTheFontsWereLookedFor)
{
    struct Case {
        const char* name;
        FontSizes sizes;
        const char* argument; // the font folder given, relative to the working directory
        bool hint;            // standard error names the folder and what to do
    };
    const Case cases[] = {
        {"no fonts", {0, 0, 0}, "fonts", true},
        {"a short graph-text font", {2048, 208, 10}, "fonts", true},
        {"a relative folder is shown whole", {0, 0, 0}, "./fonts/../fonts", true},
        {"all three fonts: nothing on standard error", {}, "fonts", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        fs::create_directory(dir.path() / "fonts");
        WriteFonts(dir.path() / "fonts", c.sizes);
        RunOptions options;
        options.errors = dir.path() / "errors";
        options.directory = dir.path();
        const Outcome run = RunChild({Probe, c.argument}, options);
        const std::string errors = Contents(dir.path() / "errors");
        EXPECT_EQ(run.exitCode, c.hint ? 1 : 0);
        if (!c.hint) {
            EXPECT_EQ(errors, "");
            continue;
        }
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        const std::string folder = fs::absolute(dir.path() / c.argument).string();
        EXPECT_NE(errors.find("read from " + folder + ";"), std::string::npos) << errors;
        EXPECT_NE(errors.find("calcscreen_add_fonts(TARGET)"), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST(StartUp, InOnePipeTheMessageComesBeforeTheHint)
{
    ScratchDir dir;
    RunOptions options;
    options.errorsWithOutput = true;
    const Outcome run = RunChild({Probe, dir.path()}, options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.starts_with("File not found: textfont.fnt\ncalcscreen: the fonts ")) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
}

TEST(StartUp, EmptyUnreadableOrMisplacedFonts)
{
    ScratchDir dir;
    WriteFonts(dir.path(), {});
    WriteFile(dir.path() / "textfont.fnt", {});
    Outcome run = RunCommand({Probe, dir.path()});
    EXPECT_EQ(run.out, "Fontfile too short: textfont.fnt\n");
    EXPECT_EQ(run.exitCode, 1);

    fs::remove(dir.path() / "textfont.fnt");
    fs::create_directory(dir.path() / "textfont.fnt"); // a directory is no font file
    run = RunCommand({Probe, dir.path()});
    EXPECT_EQ(run.out, "File not found: textfont.fnt\n");
    EXPECT_EQ(run.exitCode, 1);

    run = RunCommand({Probe, dir.path() / "no-such-directory"});
    EXPECT_EQ(run.out, "File not found: textfont.fnt\n");
    EXPECT_EQ(run.exitCode, 1);

    // Letter case counts.
    ScratchDir upper;
    WriteFile(upper.path() / "TEXTFONT.FNT", Pattern(2048, 1));
    run = RunCommand({Probe, upper.path()});
    EXPECT_EQ(run.out, "File not found: textfont.fnt\n");
}

TEST(StartUp, FontsOfTheirSizeOrLongerAreAccepted)
{
    for (const FontSizes sizes : {FontSizes{}, FontSizes{4096, 4096, 2049}, FontSizes{2048, 209, 4096}}) {
        ScratchDir dir;
        WriteFile(dir.path() / "textfont.fnt", Pattern(sizes.text, 1));
        WriteFile(dir.path() / "matrix.fnt", Pattern(sizes.matrix, 2));
        WriteFile(dir.path() / "grtext.fnt", Pattern(sizes.grtext, 3));
        const Outcome run = RunCommand({Probe, dir.path()});
        EXPECT_EQ(run.out, StartedOutput()) << sizes.text << " " << sizes.matrix << " " << sizes.grtext;
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(StartUp, FontsAreFoundBesideTheRunningProgram)
{
    ScratchDir root;
    const fs::path programDir = root.path() / "libexec";
    const fs::path elsewhere = root.path() / "elsewhere";
    fs::create_directories(programDir);
    fs::create_directories(elsewhere);
    const fs::path program = programDir / "graphs-probe"; // not 8 characters: no cut of the path
    fs::copy_file(Probe, program);
    fs::permissions(program, fs::perms::owner_all);

    // Without fonts beside it the program does not look in its working directory.
    WriteFonts(elsewhere, {});
    Outcome run = RunCommand({program}, elsewhere);
    EXPECT_EQ(run.out, "File not found: textfont.fnt\n");
    EXPECT_EQ(run.exitCode, 1);

    WriteFonts(programDir, {});
    run = RunCommand({program}, elsewhere);
    EXPECT_EQ(run.out, StartedOutput());
    EXPECT_EQ(run.exitCode, 0);

    // Started through a symbolic link in a directory without fonts, and by a relative path.
    const fs::path bin = root.path() / "bin";
    fs::create_directories(bin);
    fs::create_symlink(program, bin / "probe");
    run = RunCommand({bin / "probe"}, elsewhere);
    EXPECT_EQ(run.out, StartedOutput());
    EXPECT_EQ(run.exitCode, 0);
    run = RunCommand({"./probe"}, bin);
    EXPECT_EQ(run.out, StartedOutput());
    EXPECT_EQ(run.exitCode, 0);
}

// In-process: a start-up that finds its fonts sets the default window and fills the font buffers.
using StartUpState = Library;

TEST_F(StartUpState, DefaultWindowPlotPositionAndFonts)
{
    ScratchDir dir;
    WriteFonts(dir.path(), {4096, 208, 3000});
    SetViewWindow(-5, 5, 1, -5, 5, 1, 1, 2, 3);
    PlotPoint(0, 0);
    PlotPoint(1, 1);
    InitCalcScreen(dir.path());
    const ViewWindowRecord& w = ViewWindow;
    EXPECT_EQ((std::array{w.Xmin, w.Xmax, w.Xscl, w.Ymin, w.Ymax, w.Yscl, w.TThetaMin, w.TThetaMax,
                          w.TThetaPitch, w.Xdot, w.Ydot}),
              (std::array{1.0, 127.0, 0.0, 1.0, 63.0, 0.0, 0.0, 360.0, 3.6, 1.0, 1.0}));
    EXPECT_EQ(PlotColumn, 0);
    EXPECT_EQ(PlotRow, 0);
    EXPECT_EQ(PrevPlotColumn, 0);
    EXPECT_EQ(PrevPlotRow, 0);
    // The graph of the start-up window is drawn (into screen memory) and shows no axis.
    for (int y = 2; y <= 65; ++y) {
        for (int x = 2; x <= 129; ++x) {
            ASSERT_EQ(At(x, y), 0x80);
        }
    }
    const auto text = Pattern(4096, 1), matrix = Pattern(208, 2), grtext = Pattern(3000, 3);
    const LibraryState::Fonts& fonts = State.fonts;
    EXPECT_TRUE(std::equal(fonts.text.begin(), fonts.text.end(), text.begin()));
    EXPECT_TRUE(std::equal(fonts.matrix.begin(), fonts.matrix.end(), matrix.begin()));
    EXPECT_TRUE(std::equal(fonts.graphText.begin(), fonts.graphText.end(), grtext.begin()));
}

// FontsProblem gives the line the start-up would print, and neither ends the program nor touches the fonts
// the library holds.
TEST_F(StartUpState, FontsProblemNamesTheFontAndLoadsNothing)
{
    ScratchDir loaded;
    WriteFonts(loaded.path(), {});
    InitCalcScreen(loaded.path());
    const LibraryState::Fonts before = State.fonts;
    for (const FontCase& c : FontCases) {
        ScratchDir dir;
        WriteFonts(dir.path(), c.sizes);
        EXPECT_EQ(FontsProblem(dir.path()), c.message) << c.name;
    }
    ScratchDir other;
    WriteFile(other.path() / "textfont.fnt", Pattern(2048, 7));
    WriteFile(other.path() / "matrix.fnt", Pattern(208, 8));
    WriteFile(other.path() / "grtext.fnt", Pattern(2048, 9));
    EXPECT_EQ(FontsProblem(other.path()), "");
    EXPECT_EQ(FontsProblem(other.path() / "missing"), "File not found: textfont.fnt");
    EXPECT_TRUE(State.fonts.text == before.text && State.fonts.matrix == before.matrix &&
                State.fonts.graphText == before.graphText);
}

} // namespace
} // namespace calcscreen::test
