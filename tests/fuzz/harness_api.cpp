// Fuzz harness for the public interface: the input becomes a sequence of calls of every public operation
// and setting with arbitrary arguments. After each call it checks that only the bytes the call may touch
// changed (and how), that the call returned within a time bound, and that the state programs can read stays
// in its ranges. Any breach aborts with a message naming the call. What the screen must hold is worked out
// by the model in api_model.cpp.
#include "api_model.hpp"
#include "fuzz_input.hpp"
#include "state.hpp"
#include "test_access.hpp"

#include <calcscreen/arith/extended.hpp>
#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace calcscreen;
using namespace calcscreen::fuzz;
using calcscreen::fuzz::FuzzInput;
using calcscreen::fuzz::Scramble;
using PaletteTable = std::array<PaletteColour, 256>;

// Longest a single call may take before it counts as a hang.
constexpr auto CallLimit = std::chrono::seconds(2);

const char* CurrentCall = "start";
std::uint64_t HookCalls = 0;
PaletteTable DefaultPaletteSeen{};
LibraryState::Fonts FixtureFonts;
std::filesystem::path FontDirectory;
std::array<Picture, 6> PictureStore{};

// CALCSCREEN_FUZZ_TRACE=1 lists the calls an input makes, to see what a saved input does.
const bool Trace = std::getenv("CALCSCREEN_FUZZ_TRACE") != nullptr;

void CountHook() { ++HookCalls; }

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "calcscreen fuzz: after %s: %s\n", CurrentCall, what.c_str());
    const ViewWindowRecord& w = ViewWindow;
    std::fprintf(
        stderr,
        "window x %.17g..%.17g dot %.17g scl %.17g, y %.17g..%.17g dot %.17g scl %.17g; axes %d grid %d "
        "picture %d pen %d\n",
        w.Xmin, w.Xmax, w.Xdot, w.Xscl, w.Ymin, w.Ymax, w.Ydot, w.Yscl, AxesOn, GridOn, BackgroundPicture,
        PenColour);
    std::fflush(stderr);
    std::abort();
}

void Require(bool condition, const char* what)
{
    if (!condition) {
        Fail(what);
    }
}

ScreenBytes TakeScreen()
{
    ScreenBytes bytes;
    std::memcpy(bytes.data(), ScreenMemory().data(), bytes.size());
    return bytes;
}

PaletteTable TakePalette()
{
    PaletteTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = PaletteEntry(static_cast<std::uint8_t>(i));
    }
    return table;
}

bool SameColour(PaletteColour a, PaletteColour b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::uint8_t Now(int x, int y) { return ScreenMemory()[static_cast<std::size_t>(y * ScreenWidth + x)]; }

// Every byte that changed must satisfy allowed(x, y, before, now); unchanged rows are skipped quickly.
template <typename Allowed> void CheckChanges(const ScreenBytes& before, Allowed allowed)
{
    const std::uint8_t* now = ScreenMemory().data();
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::size_t row = At(0, y);
        if (std::memcmp(before.data() + row, now + row, ScreenWidth) == 0) {
            continue;
        }
        for (int x = 0; x < ScreenWidth; ++x) {
            const std::size_t i = row + static_cast<std::size_t>(x);
            if (before[i] != now[i] && !allowed(x, y, before[i], now[i])) {
                Fail("byte at (" + std::to_string(x) + ", " + std::to_string(y) + ") went from " +
                     std::to_string(before[i]) + " to " + std::to_string(now[i]));
            }
        }
    }
}

// The screen must now be exactly the expected bytes.
void CheckExpected(const ScreenBytes& expected)
{
    CheckChanges(expected, [](int, int, std::uint8_t, std::uint8_t) { return false; });
}

void CheckUnchanged(const ScreenBytes& before) { CheckExpected(before); }

// Every byte of the area must satisfy holds(x, y, now).
template <typename Holds> void CheckArea(const Rect& area, Holds holds)
{
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (!holds(x, y, Now(x, y))) {
                Fail("byte at (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                     std::to_string(Now(x, y)));
            }
        }
    }
}

// The graph pane as a clear must leave it: exactly, wherever the window and spacings let the axes, ticks
// and grid be worked out by their definitions; else within what a clear may draw.
void CheckGraphPane(const Picture* picture)
{
    ScreenBytes expected;
    std::memcpy(expected.data(), ScreenMemory().data(), expected.size());
    if (ExpectedGraphPane(picture, expected)) {
        CheckExpected(expected);
    } else {
        CheckArea(GraphPaneArea,
                  [&](int x, int y, std::uint8_t is) { return ClearedGraphDot(x, y, is, picture); });
    }
}

void CheckGraphCleared(const ScreenBytes& before, const Picture* picture)
{
    CheckChanges(before, [](int x, int y, std::uint8_t, std::uint8_t) { return GraphPaneArea.Holds(x, y); });
    CheckGraphPane(picture);
    Require(PlotColumn == 0 && PlotRow == 0, "the current plot dot survived a clear");
    Require(PenColour == 4, "PenColour is not 4 after a clear");
    const ViewWindowRecord& w = ViewWindow;
    const double xdot = ToDouble((Extended(w.Xmax) - w.Xmin) / 126);
    const double ydot = ToDouble((Extended(w.Ymax) - w.Ymin) / 62);
    Require(std::bit_cast<std::uint64_t>(xdot) == std::bit_cast<std::uint64_t>(w.Xdot) ||
                (xdot != xdot && w.Xdot != w.Xdot),
            "Xdot does not match the bounds");
    Require(std::bit_cast<std::uint64_t>(ydot) == std::bit_cast<std::uint64_t>(w.Ydot) ||
                (ydot != ydot && w.Ydot != w.Ydot),
            "Ydot does not match the bounds");
}

bool SameReal(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The state that programs read stays in the ranges the library gives it.
void CheckExposedState()
{
    Require(PlotColumn <= 127 && PlotRow <= 63, "current plot dot out of range");
    Require((PlotColumn == 0) == (PlotRow == 0), "current plot dot half set");
    Require(PrevPlotColumn <= 127 && PrevPlotRow <= 63, "previous plot dot out of range");
    Require((PrevPlotColumn == 0) == (PrevPlotRow == 0), "previous plot dot half set");
    if (!(TextCursorX >= 132 && TextCursorX <= 258 && (TextCursorX - 132) % 6 == 0 && TextCursorY >= 2 &&
          TextCursorY <= 50 && (TextCursorY - 2) % 8 == 0)) {
        Fail("text cursor (" + std::to_string(TextCursorX) + ", " + std::to_string(TextCursorY) +
             ") out of range");
    }
}

// A line across the graph at one row (horizontal) or one column: only that line's graph dots, each OR-ed
// with the pen, and either all of them or none.
void CheckWorldLine(const ScreenBytes& before, bool horizontal, bool nothingExpected)
{
    const std::uint8_t pen = PenColour;
    int line = -1;
    CheckChanges(before, [&](int x, int y, std::uint8_t was, std::uint8_t is) {
        if (nothingExpected || is != (was | pen) || !(x >= 3 && x <= 129 && y >= 3 && y <= 65)) {
            return false;
        }
        const int here = horizontal ? y : x;
        if (line < 0) {
            line = here;
        }
        return line == here;
    });
    if (line >= 0) {
        for (int i = 3; i <= (horizontal ? 129 : 65); ++i) {
            Require(Contains(horizontal ? Now(i, line) : Now(line, i), pen),
                    "a line at a world value has a gap");
        }
    }
}

// The line between two screen pixels as its definition samples it, whatever way the library walks it.
void CheckSampledLine(const ScreenBytes& before, int x1, int y1, int x2, int y2, std::uint8_t colour)
{
    CheckExpected(ExpectedSampledLine(before, x1, y1, x2, y2, colour));
}

// The tick walk limit the harness's graph clears draw with: walks of at most so many steps are stepped one at
// a time; the library's clears step none.
std::uint64_t WalkLimit = 0;

void ResetLibrary()
{
    ResetLibraryState();
    State.fonts = FixtureFonts;
    WalkLimit = 0;
    SetViewWindow(1, 127, 0, 1, 63, 0, 0, 360, 3.6);
    SetVideoMode();
    SetDrawnHook(&CountHook);
}

void FillPicture(FuzzInput& in, Picture& picture)
{
    const std::uint8_t mode = in.Byte();
    const std::uint8_t value = in.Byte();
    switch (mode % 4) {
    case 0:
        picture.fill(0);
        break;
    case 1:
        picture.fill(value);
        break;
    case 2: {
        Scramble scramble(value | static_cast<std::uint64_t>(in.Word()) << 8);
        for (auto& byte : picture) {
            byte = scramble.Next();
        }
        break;
    }
    default:
        // A border: only pane column 0, pane row 0 and the last column and row.
        for (std::size_t i = 0; i < picture.size(); ++i) {
            const std::size_t row = i / 128, column = i % 128;
            picture[i] = row == 0 || row == 63 || column == 0 || column == 127 ? value : 0;
        }
        break;
    }
}

double PickSpacing(FuzzInput& in, double dot)
{
    // Either any real, or a multiple (of either sign) of the dot size, which gives ticks inside the window.
    if (in.Flag()) {
        return static_cast<double>(dot * in.Real());
    }
    return in.Real();
}

// What the library showed before an operation, for the checks after it.
struct Before {
    ScreenBytes screen;
    PaletteTable palette;
    std::uint64_t screenGeneration, paletteGeneration;
    std::uint8_t pen;
    std::uint16_t plotColumn, plotRow, prevColumn, prevRow;
    std::uint16_t cursorX, cursorY;
    ViewWindowRecord window;
    std::chrono::steady_clock::time_point started;
};

Before TakeBefore()
{
    return {TakeScreen(),
            TakePalette(),
            ScreenGeneration(),
            PaletteGeneration(),
            PenColour,
            PlotColumn,
            PlotRow,
            PrevPlotColumn,
            PrevPlotRow,
            TextCursorX,
            TextCursorY,
            ViewWindow,
            std::chrono::steady_clock::now()};
}

// Makes a call of the operation, which must return within the time bound counted from the operation's
// start.
template <typename Call> void Timed(const Before& before, const char* name, Call call)
{
    CurrentCall = name;
    call();
    if (std::chrono::steady_clock::now() - before.started > CallLimit) {
        Fail("did not return within the time bound");
    }
}

// Makes a call that clears the graph, as it draws with the harness's tick walk limit: where that is not
// the library's, the library's clear follows with it. A clear depends on the window and the settings alone,
// which the call has left as they are, so the pane ends as the call would leave it with that limit.
template <typename Call> void TimedClear(const Before& before, const char* name, Call call)
{
    Timed(before, name, [&] {
        call();
        if (WalkLimit != 0) {
            ClearGraphWithWalkLimit(WalkLimit);
        }
    });
}

// The operations an input is made of: each reads its arguments, makes its call and checks what the call
// did.

void CallSetVideoMode(FuzzInput&, const Before& before)
{
    Timed(before, "SetVideoMode", [] { SetVideoMode(); });
    CheckExpected(ScreenBytes{});
    for (std::size_t i = 0; i < 256; ++i) {
        Require(SameColour(PaletteEntry(static_cast<std::uint8_t>(i)), DefaultPaletteSeen[i]),
                "the default palette is not loaded");
    }
}

void CallSetPaletteEntry(FuzzInput& in, const Before& before)
{
    const std::uint8_t index = in.Byte(), red = in.Byte(), green = in.Byte(), blue = in.Byte();
    Timed(before, "SetPaletteEntry", [&] { SetPaletteEntry(index, red, green, blue); });
    CheckUnchanged(before.screen);
    for (std::size_t i = 0; i < 256; ++i) {
        const PaletteColour expected = i == index ? PaletteColour{static_cast<std::uint8_t>(red & 63),
                                                                  static_cast<std::uint8_t>(green & 63),
                                                                  static_cast<std::uint8_t>(blue & 63)}
                                                  : before.palette[i];
        Require(SameColour(PaletteEntry(static_cast<std::uint8_t>(i)), expected), "palette entry wrong");
    }
}

void CallOrPixel(FuzzInput& in, const Before& before)
{
    const std::uint16_t x = in.Coordinate(330), y = in.Coordinate(210);
    const std::uint8_t value = in.Byte();
    Timed(before, "OrPixel", [&] { OrPixel(x, y, value); });
    ScreenBytes expected = before.screen;
    if (x < ScreenWidth && y < ScreenHeight) {
        expected[At(x, y)] |= value;
    }
    CheckExpected(expected);
}

void CallClearLowerLeftPane(FuzzInput&, const Before& before)
{
    Timed(before, "ClearLowerLeftPane", [] { ClearLowerLeftPane(); });
    ScreenBytes expected = before.screen;
    Fill(expected, LowerLeftArea, Blank);
    CheckExpected(expected);
    Require(PenColour == 4, "PenColour is not 4");
}

void CallClearLowerRightPane(FuzzInput&, const Before& before)
{
    Timed(before, "ClearLowerRightPane", [] { ClearLowerRightPane(); });
    ScreenBytes expected = before.screen;
    Fill(expected, LowerRightArea, Blank);
    CheckExpected(expected);
    Require(PenColour == before.pen, "PenColour changed");
}

void CallDrawLine(FuzzInput& in, const Before& before)
{
    const std::uint16_t x1 = in.Coordinate(330), y1 = in.Coordinate(210);
    const std::uint16_t x2 = in.Coordinate(330), y2 = in.Coordinate(210);
    const std::uint8_t colour = in.Byte();
    Timed(before, "DrawLine", [&] { DrawLine(x1, y1, x2, y2, colour); });
    CheckSampledLine(before.screen, x1, y1, x2, y2, colour);
}

void CallInitScreen(FuzzInput&, const Before& before)
{
    const Picture* picture = SelectedPicture();
    TimedClear(before, "InitScreen", [] { InitScreen(); });
    // The frame in 7 around and between four blank panes, nothing else; the graph pane as a clear leaves it.
    ScreenBytes expected{};
    Fill(expected, FrameArea, 7);
    for (const Rect& pane : {GraphPaneArea, TextPaneArea, LowerLeftArea, LowerRightArea}) {
        Fill(expected, pane, Blank);
    }
    for (int y = GraphPaneArea.top; y <= GraphPaneArea.bottom; ++y) {
        std::memcpy(expected.data() + At(GraphPaneArea.left, y),
                    ScreenMemory().data() + At(GraphPaneArea.left, y), 128);
    }
    CheckExpected(expected);
    CheckGraphPane(picture);
    Require(PenColour == 4 && TextCursorX == 132 && TextCursorY == 2, "InitScreen left pen or cursor");
    for (std::size_t i = 0; i < 256; ++i) {
        PaletteColour colour = DefaultPaletteSeen[i];
        if (i == 0x80) {
            colour = {50, 50, 63};
        } else if (i == 0x81 || (i >= 0x88 && i <= 0x8F)) {
            colour = {63, 0, 0};
        } else if (i >= 0x82 && i <= 0x83) {
            colour = {0, 40, 0};
        } else if (i >= 0x84 && i <= 0x87) {
            colour = {0, 0, 40};
        }
        Require(SameColour(PaletteEntry(static_cast<std::uint8_t>(i)), colour), "pane palette wrong");
    }
}

void CallSetViewWindow(FuzzInput& in, const Before& before)
{
    const std::uint8_t relative = in.Byte();
    const double xmin = in.Real();
    const double xmaxValue = in.Real();
    const double xmax = (relative & 1U) != 0 ? static_cast<double>(xmin + xmaxValue) : xmaxValue;
    const double ymin = in.Real();
    const double ymaxValue = in.Real();
    const double ymax = (relative & 2U) != 0 ? static_cast<double>(ymin + ymaxValue) : ymaxValue;
    const double xscl = PickSpacing(in, (xmax - xmin) / 126);
    const double yscl = PickSpacing(in, (ymax - ymin) / 62);
    const double t1 = in.Real(), t2 = in.Real(), t3 = in.Real();
    const Picture* picture = SelectedPicture();
    TimedClear(before, "SetViewWindow",
               [&] { SetViewWindow(xmin, xmax, xscl, ymin, ymax, yscl, t1, t2, t3); });
    const ViewWindowRecord& w = ViewWindow;
    Require(SameReal(w.Xmin, xmin) && SameReal(w.Xmax, xmax) && SameReal(w.Xscl, xscl) &&
                SameReal(w.Ymin, ymin) && SameReal(w.Ymax, ymax) && SameReal(w.Yscl, yscl) &&
                SameReal(w.TThetaMin, t1) && SameReal(w.TThetaMax, t2) && SameReal(w.TThetaPitch, t3),
            "the window does not hold the values given");
    CheckGraphCleared(before.screen, picture);
    Require(PrevPlotColumn == before.prevColumn && PrevPlotRow == before.prevRow,
            "the previous plot dot changed");
}

void CallColumnToX(FuzzInput& in, const Before& before)
{
    const std::uint8_t column = in.Byte();
    Timed(before, "ColumnToX", [&] { static_cast<void>(ColumnToX(column)); });
    CheckUnchanged(before.screen);
}

void CallRowToY(FuzzInput& in, const Before& before)
{
    const std::uint8_t row = in.Byte();
    Timed(before, "RowToY", [&] { static_cast<void>(RowToY(row)); });
    CheckUnchanged(before.screen);
}

void CallClearGraph(FuzzInput&, const Before& before)
{
    const Picture* picture = SelectedPicture();
    TimedClear(before, "ClearGraph", [] { ClearGraph(); });
    CheckGraphCleared(before.screen, picture);
}

void CallOverlayPicture(FuzzInput& in, const Before& before)
{
    const Picture& picture = PictureStore[in.Byte() % PictureStore.size()];
    Timed(before, "OverlayPicture", [&] { OverlayPicture(picture); });
    ScreenBytes expected = before.screen;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        expected[At(static_cast<int>(i % 128) + 2, static_cast<int>(i / 128) + 2)] |= picture[i];
    }
    CheckExpected(expected);
}

void CallOrGraphDot(FuzzInput& in, const Before& before)
{
    const bool near = in.Flag();
    const auto column =
        near ? static_cast<std::int16_t>(in.Byte() % 140 - 6) : static_cast<std::int16_t>(in.Word());
    const auto row =
        near ? static_cast<std::int16_t>(in.Byte() % 76 - 6) : static_cast<std::int16_t>(in.Word());
    Timed(before, "OrGraphDot", [&] { OrGraphDot(column, row); });
    const bool inside = column >= 0 && column <= 127 && row >= 0 && row <= 63;
    ScreenBytes expected = before.screen;
    if (inside) {
        expected[At(column + 2, row + 2)] |= before.pen;
    }
    CheckExpected(expected);
}

// HorizontalAt (horizontal) or VerticalAt.
void CallLineAt(FuzzInput& in, const Before& before, bool horizontal)
{
    const double value = in.Real();
    Timed(before, horizontal ? "HorizontalAt" : "VerticalAt", [&] {
        if (horizontal) {
            HorizontalAt(value);
        } else {
            VerticalAt(value);
        }
    });
    const ViewWindowRecord& window = before.window;
    const int index = horizontal ? LineMapping(value, window.Ymin, window.Ydot, 63)
                                 : LineMapping(value, window.Xmin, window.Xdot, 127);
    if (index < 0) {
        CheckWorldLine(before.screen, horizontal,
                       horizontal ? Unplaceable(value, window.Ymin, window.Ydot)
                                  : Unplaceable(value, window.Xmin, window.Xdot));
        return;
    }
    // Graph row r across columns 1..127, or graph column c up rows 1..63; pane row and column 0 stay.
    ScreenBytes expected = before.screen;
    for (int i = 1; index > 0 && i <= (horizontal ? 127 : 63); ++i) {
        expected[horizontal ? At(DotX(i), DotY(index)) : At(DotX(index), DotY(i))] |= before.pen;
    }
    CheckExpected(expected);
}

void CallHorizontalAt(FuzzInput& in, const Before& before) { CallLineAt(in, before, true); }
void CallVerticalAt(FuzzInput& in, const Before& before) { CallLineAt(in, before, false); }

void CallPlotPoint(FuzzInput& in, const Before& before)
{
    const double x = in.Real(), y = in.Real();
    Timed(before, "PlotPoint", [&] { PlotPoint(x, y); });
    const bool moved = PlotColumn != before.plotColumn || PlotRow != before.plotRow ||
                       PrevPlotColumn != before.prevColumn || PrevPlotRow != before.prevRow;
    const ViewWindowRecord& window = before.window;
    const int column = PlotMapping(x, window.Xmin, window.Xdot, 127);
    const int row = PlotMapping(y, window.Ymin, window.Ydot, 63);
    if (Unmappable(x, y) || column == 0 || (column > 0 && row == 0)) {
        Require(!moved, "a point that maps to no dot moved the plot position");
        CheckUnchanged(before.screen);
        return;
    }
    const std::uint8_t pen = before.pen;
    if (column > 0 && row > 0) {
        Require(PlotColumn == column && PlotRow == row && PrevPlotColumn == before.plotColumn &&
                    PrevPlotRow == before.plotRow,
                "the plot position is not the point's dot after the old current one");
        ScreenBytes expected = before.screen;
        expected[At(DotX(column), DotY(row))] |= pen;
        CheckExpected(expected);
        return;
    }
    if (moved) {
        Require(PrevPlotColumn == before.plotColumn && PrevPlotRow == before.plotRow,
                "the previous dot is not the old current");
        Require(PlotColumn >= 1 && PlotRow >= 1, "a plotted dot outside the graph");
        Require(Contains(Now(DotX(PlotColumn), DotY(PlotRow)), pen), "the plotted dot lacks the pen");
    }
    CheckChanges(before.screen, [&](int px, int py, std::uint8_t was, std::uint8_t is) {
        const bool dot = PlotColumn != 0 && px == DotX(PlotColumn) && py == DotY(PlotRow);
        return dot && is == (was | pen);
    });
}

void CallConnectPlots(FuzzInput&, const Before& before)
{
    Timed(before, "ConnectPlots", [] { ConnectPlots(); });
    if (before.plotColumn == 0 || before.plotRow == 0 || before.prevColumn == 0 || before.prevRow == 0) {
        CheckUnchanged(before.screen);
    } else {
        CheckSampledLine(before.screen, DotX(before.prevColumn), DotY(before.prevRow),
                         DotX(before.plotColumn), DotY(before.plotRow),
                         static_cast<std::uint8_t>(Blank | before.pen));
    }
}

void CallDrawGraphChar(FuzzInput& in, const Before& before)
{
    const std::uint16_t startX = in.Coordinate(140);
    const std::uint16_t y = in.Coordinate(72);
    const std::uint8_t code = in.Byte();
    std::uint16_t x = startX;
    Timed(before, "DrawGraphChar", [&] { DrawGraphChar(x, y, code); });
    const int width = State.fonts.graphText[8U * code + 7];
    if (startX + width > 127) {
        Require(x == startX, "a glyph that does not fit moved the column");
        CheckUnchanged(before.screen);
        return;
    }
    Require(x == startX + width, "the column did not advance by the width");
    const Rect box{startX + 2, y + 2, startX + width + 1, std::min(y + 5, 63) + 2};
    // Only the pen's bits change, inside the glyph's box; columns from the ninth on are dark.
    const std::uint8_t pen = before.pen;
    CheckChanges(before.screen, [&](int px, int py, std::uint8_t was, std::uint8_t is) {
        return box.Holds(px, py) && ((was ^ is) & ~pen) == 0;
    });
    if (width > 8) {
        CheckArea(Rect{box.left + 8, box.top, box.right, box.bottom},
                  [&](int, int, std::uint8_t is) { return (is & pen) == 0; });
    }
}

void CallClearTextPane(FuzzInput&, const Before& before)
{
    Timed(before, "ClearTextPane", [] { ClearTextPane(); });
    ScreenBytes expected = before.screen;
    Fill(expected, TextPaneArea, Blank);
    CheckExpected(expected);
    Require(TextCursorX == 132 && TextCursorY == 2 && PenColour == before.pen,
            "ClearTextPane left cursor or pen");
}

enum class TextCall { PutTextChar, TextNewLine, ScrollText };

// The calls of the text console: each reads a character code, which only PutTextChar draws.
void CallText(FuzzInput& in, const Before& before, TextCall which)
{
    const std::uint8_t code = in.Byte();
    Timed(before,
          which == TextCall::PutTextChar   ? "PutTextChar"
          : which == TextCall::TextNewLine ? "TextNewLine"
                                           : "ScrollText",
          [&] {
              if (which == TextCall::PutTextChar) {
                  PutTextChar(code);
              } else if (which == TextCall::TextNewLine) {
                  TextNewLine();
              } else {
                  ScrollText();
              }
          });
    // Where the cursor should be, whether the pane scrolled, and which cell was written.
    const int cursorX = before.cursorX, cursorY = before.cursorY;
    const bool newLine = which == TextCall::TextNewLine || (which == TextCall::PutTextChar && cursorX >= 253);
    int expectX = cursorX, expectY = cursorY;
    bool scrolled = which == TextCall::ScrollText;
    if (newLine) {
        expectX = 132;
        if (cursorY >= 50) {
            scrolled = true;
        } else {
            expectY = cursorY + 8;
        }
    }
    const int cellX = expectX, cellY = expectY;
    if (which == TextCall::PutTextChar) {
        expectX += 6;
    }
    Require(TextCursorX == expectX && TextCursorY == expectY, "the text cursor moved wrongly");
    ScreenBytes expected = before.screen;
    if (scrolled) {
        for (int y = 2; y <= 57; ++y) {
            std::memcpy(expected.data() + At(132, y), before.screen.data() + At(132, y + 8), 128);
        }
    }
    if (which == TextCall::PutTextChar) {
        // Every dot of the cell rewritten: bit 6 - c of row byte r lights column c.
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bits = State.fonts.text[8U * code + static_cast<std::size_t>(r)];
            for (int c = 0; c < 6; ++c) {
                expected[At(cellX + c, cellY + r)] =
                    ((bits >> (6 - c)) & 1U) != 0 ? static_cast<std::uint8_t>(Blank | before.pen) : Blank;
            }
        }
    }
    CheckExpected(expected);
}

void CallPutTextChar(FuzzInput& in, const Before& before) { CallText(in, before, TextCall::PutTextChar); }
void CallTextNewLine(FuzzInput& in, const Before& before) { CallText(in, before, TextCall::TextNewLine); }
void CallScrollText(FuzzInput& in, const Before& before) { CallText(in, before, TextCall::ScrollText); }

void SetPenColour(FuzzInput& in, const Before&)
{
    CurrentCall = "PenColour";
    PenColour = in.Byte();
}

void SetAxesAndGrid(FuzzInput& in, const Before&)
{
    CurrentCall = "AxesOn and GridOn";
    AxesOn = in.Flag();
    GridOn = in.Flag();
}

void SetBackgroundPicture(FuzzInput& in, const Before&)
{
    CurrentCall = "BackgroundPicture";
    BackgroundPicture = in.Flag() ? in.Byte() : static_cast<std::uint8_t>(in.Byte() % 8);
}

void SetPictureEntry(FuzzInput& in, const Before&)
{
    CurrentCall = "Pictures";
    const std::size_t entry = in.Byte() % Pictures.size();
    const std::uint8_t store = in.Byte();
    Pictures[entry] = store < 64 ? nullptr : &PictureStore[store % PictureStore.size()];
}

void SetPictureContents(FuzzInput& in, const Before&)
{
    CurrentCall = "picture contents";
    Picture& picture = PictureStore[in.Byte() % PictureStore.size()];
    FillPicture(in, picture);
}

// Other font contents: any byte of either drawing font, glyph widths included.
void SetFontContents(FuzzInput& in, const Before&)
{
    CurrentCall = "font contents";
    const bool graph = in.Flag();
    const std::uint16_t offset = static_cast<std::uint16_t>(in.Word() % 2048);
    (graph ? State.fonts.graphText : State.fonts.text)[offset] = in.Byte();
}

// Walks of at most the limit's steps are stepped literally, the others crossed stretch by stretch: both ways
// must draw the same dots.
void SetWalkLimit(FuzzInput& in, const Before&)
{
    CurrentCall = "tick walk limit";
    static constexpr std::uint64_t Limits[] = {1000, 100'000, 1'000'000};
    WalkLimit = Limits[in.Byte() % 3];
}

void CallInitCalcScreen(FuzzInput&, const Before& before)
{
    const Picture* picture = SelectedPicture();
    TimedClear(before, "InitCalcScreen", [] { InitCalcScreen(FontDirectory); });
    const ViewWindowRecord& w = ViewWindow;
    Require(w.Xmin == 1 && w.Xmax == 127 && w.Ymin == 1 && w.Ymax == 63 && w.Xdot == 1 && w.Ydot == 1 &&
                w.Xscl == 0 && w.Yscl == 0 && w.TThetaMin == 0 && w.TThetaMax == 360 && w.TThetaPitch == 3.6,
            "not the default window");
    Require(PrevPlotColumn == 0 && PrevPlotRow == 0, "the plot position is not reset");
    const LibraryState::Fonts& fonts = State.fonts;
    Require(fonts.text == FixtureFonts.text && fonts.graphText == FixtureFonts.graphText &&
                fonts.matrix == FixtureFonts.matrix,
            "fonts not loaded from their files");
    CheckGraphCleared(before.screen, picture);
}

void CallPaletteEntry(FuzzInput& in, const Before& before)
{
    const std::uint8_t index = in.Byte();
    CurrentCall = "PaletteEntry";
    static_cast<void>(PaletteEntry(index));
    CheckUnchanged(before.screen);
}

// A run of one operation, as programs draw: several glyphs or characters in a row.
void CallCharacterRun(FuzzInput& in, const Before& before)
{
    const std::uint8_t count = in.Byte() % 32;
    const bool graph = in.Flag();
    std::uint16_t x = in.Coordinate(128);
    const std::uint16_t y = in.Coordinate(70);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t code = in.Byte();
        Timed(before, graph ? "DrawGraphChar run" : "PutTextChar run", [&] {
            if (graph) {
                DrawGraphChar(x, y, code);
            } else {
                PutTextChar(code);
            }
        });
        CheckExposedState();
    }
    CheckChanges(before.screen, [&](int px, int py, std::uint8_t, std::uint8_t) {
        return graph ? GraphPaneArea.Holds(px, py) && px <= 128 : TextPaneArea.Holds(px, py) && py <= 57;
    });
}

struct Operation {
    void (*run)(FuzzInput& in, const Before& before);
    // Whether the operation may set palette entries or the view window.
    bool changesPalette = false;
    bool changesWindow = false;
};

// Indexed by the operation byte of the input, mod 32.
constexpr std::array<Operation, 32> Operations = {{
    {.run = CallSetVideoMode, .changesPalette = true},
    {.run = CallSetPaletteEntry, .changesPalette = true},
    {.run = CallOrPixel},
    {.run = CallClearLowerLeftPane},
    {.run = CallClearLowerRightPane},
    {.run = CallDrawLine},
    {.run = CallInitScreen, .changesPalette = true},
    {.run = CallSetViewWindow, .changesWindow = true},
    {.run = CallColumnToX},
    {.run = CallRowToY},
    {.run = CallClearGraph}, // 10
    {.run = CallOverlayPicture},
    {.run = CallOrGraphDot},
    {.run = CallHorizontalAt},
    {.run = CallVerticalAt},
    {.run = CallPlotPoint},
    {.run = CallConnectPlots},
    {.run = CallDrawGraphChar},
    {.run = CallClearTextPane},
    {.run = CallPutTextChar},
    {.run = CallTextNewLine}, // 20
    {.run = CallScrollText},
    {.run = SetPenColour},
    {.run = SetAxesAndGrid},
    {.run = SetBackgroundPicture},
    {.run = SetPictureEntry},
    {.run = SetPictureContents},
    {.run = SetFontContents},
    {.run = SetWalkLimit},
    {.run = CallInitCalcScreen, .changesWindow = true},
    {.run = CallPaletteEntry}, // 30
    {.run = CallCharacterRun},
}};

// After every operation: the state programs read in its ranges, every change of the screen or the palette
// counted and announced, the palette changed only by the operations that set it, and the window only by
// those that set it.
void CheckAfter(const Before& before, const Operation& operation)
{
    CheckExposedState();
    if (Trace) {
        std::fprintf(stderr, "%s: plot (%u, %u) prev (%u, %u) cursor (%u, %u) tick walk limit %llu\n",
                     CurrentCall, PlotColumn, PlotRow, PrevPlotColumn, PrevPlotRow, TextCursorX, TextCursorY,
                     static_cast<unsigned long long>(WalkLimit));
    }
    if (TakeScreen() != before.screen) {
        Require(ScreenGeneration() > before.screenGeneration, "screen changed without a new generation");
        Require(HookCalls > 0, "screen changed without the drawn hook");
    }
    const PaletteTable paletteAfter = TakePalette();
    const bool paletteChanged =
        !std::equal(paletteAfter.begin(), paletteAfter.end(), before.palette.begin(),
                    [](PaletteColour a, PaletteColour b) { return SameColour(a, b); });
    if (paletteChanged) {
        Require(operation.changesPalette, "the palette changed");
        Require(PaletteGeneration() > before.paletteGeneration, "palette changed without a new generation");
        Require(HookCalls > 0, "palette changed without the drawn hook");
    }
    if (!operation.changesWindow) {
        const ViewWindowRecord& w = ViewWindow;
        const ViewWindowRecord& window = before.window;
        Require(SameReal(w.Xmin, window.Xmin) && SameReal(w.Xmax, window.Xmax) &&
                    SameReal(w.Ymin, window.Ymin) && SameReal(w.Ymax, window.Ymax) &&
                    SameReal(w.Xscl, window.Xscl) && SameReal(w.Yscl, window.Yscl),
                "the window changed");
    }
}

void RunOne(FuzzInput& in)
{
    const Operation& operation = Operations[in.Byte() % Operations.size()];
    const Before before = TakeBefore();
    HookCalls = 0;
    operation.run(in, before);
    CheckAfter(before, operation);
}

void WriteFontFile(const std::filesystem::path& file, const std::uint8_t* bytes, std::size_t size)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "calcscreen fuzz: cannot write %s\n", file.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Fixture fonts of scrambled contents, with glyph widths mostly small enough to draw.
    Scramble scramble(2026);
    for (auto& byte : FixtureFonts.text) {
        byte = scramble.Next();
    }
    for (auto& byte : FixtureFonts.matrix) {
        byte = scramble.Next();
    }
    for (std::size_t i = 0; i < FixtureFonts.graphText.size(); ++i) {
        const std::uint8_t value = scramble.Next();
        FixtureFonts.graphText[i] =
            i % 8 == 7 && i / 8 % 16 != 15 ? static_cast<std::uint8_t>(value % 12) : value;
    }
    std::string directory = (std::filesystem::temp_directory_path() / "calcscreen-fuzz-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr) {
        std::perror("calcscreen fuzz: mkdtemp");
        std::abort();
    }
    FontDirectory = directory;
    WriteFontFile(FontDirectory / "textfont.fnt", FixtureFonts.text.data(), FixtureFonts.text.size());
    WriteFontFile(FontDirectory / "matrix.fnt", FixtureFonts.matrix.data(), FixtureFonts.matrix.size());
    WriteFontFile(FontDirectory / "grtext.fnt", FixtureFonts.graphText.data(), FixtureFonts.graphText.size());
    InitCalcScreen(FontDirectory);
    SetVideoMode();
    DefaultPaletteSeen = TakePalette();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(FontDirectory, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetLibrary();
    FuzzInput in(data, size);
    while (!in.Empty()) {
        RunOne(in);
    }
    return 0;
}
