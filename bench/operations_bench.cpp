// The operations that carry a program's drawing, each beside a memset or memmove of the bytes it must touch.
#include "demo_screen.hpp"
#include "state.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace calcscreen::bench {
namespace {

std::uint8_t* ScreenAt(int x, int y) { return &ScreenByte(x, y); }

// PlotPoint and ConnectPlots over the demo's 32 points (worked out beforehand), on the demo's window.
void Op_Curve_Library(benchmark::State& state)
{
    StartLibrary();
    SetCurveWindow();
    const auto points = CurvePoints();
    for (auto _ : state) {
        State.graph.plot = {};
        PlotCurve(points);
        benchmark::ClobberMemory();
    }
}

// The number of bytes the curve changes on a blank graph, set in one block.
void Op_Curve_Memset(benchmark::State& state)
{
    StartLibrary();
    SetCurveWindow();
    const std::array<std::uint8_t, ScreenSize>& screen = State.surface.screen;
    const std::vector<std::uint8_t> before(screen.begin(), screen.end());
    PlotCurve(CurvePoints());
    std::size_t touched = 0;
    for (std::size_t i = 0; i < ScreenSize; ++i) {
        touched += screen[i] != before[i] ? 1 : 0;
    }
    for (auto _ : state) {
        std::memset(ScreenAt(0, 140), 0x84, touched);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(touched);
}

// ClearGraph with axes, ticks and a grid dot on every graph dot: window -63..63 x -31..31, spacings 1.
void Op_ClearGraphFullGrid_Library(benchmark::State& state)
{
    StartLibrary();
    AxesOn = true;
    GridOn = true;
    SetViewWindow(-63, 63, 1, -31, 31, 1, 0, 0, 0);
    for (auto _ : state) {
        ClearGraph();
        benchmark::ClobberMemory();
    }
}

// The graph pane's 64 rows of 128 bytes.
void Op_ClearGraphFullGrid_Memset(benchmark::State& state)
{
    for (auto _ : state) {
        for (int y = GraphPaneTop; y < GraphPaneTop + PaneHeight; ++y) {
            std::memset(ScreenAt(GraphPaneLeft, y), PaneBackground, PaneWidth);
        }
        benchmark::ClobberMemory();
    }
}

constexpr int Characters = 1000;
constexpr int CharactersPerLine = 21;

// The 56 rows of the text pane that a scroll moves up by one line.
void MoveTextRows()
{
    for (int y = TextPaneTop; y <= 57; ++y) {
        std::memmove(ScreenAt(TextPaneLeft, y), ScreenAt(TextPaneLeft, y + 8), PaneWidth);
    }
}

// 1000 characters on a full console: every 21st starts a new line, which scrolls.
void Op_PutText1000_Library(benchmark::State& state)
{
    StartLibrary();
    ClearTextPane();
    for (int i = 0; i < 7 * CharactersPerLine; ++i) {
        PutTextChar('x'); // fill the console, so that every new line scrolls
    }
    for (auto _ : state) {
        for (int i = 0; i < Characters; ++i) {
            PutTextChar(static_cast<std::uint8_t>(i));
        }
        benchmark::ClobberMemory();
    }
}

// The same cells, eight rows of six bytes each, and the same scrolls as memmove.
void Op_PutText1000_Memset(benchmark::State& state)
{
    int column = 0;
    for (auto _ : state) {
        for (int i = 0; i < Characters; ++i) {
            if (column == CharactersPerLine) {
                MoveTextRows();
                column = 0;
            }
            for (int r = 0; r < 8; ++r) {
                std::memset(ScreenAt(TextPaneLeft + 6 * column, 50 + r), static_cast<int>(0x80 | (i & 4)), 6);
            }
            ++column;
        }
        benchmark::ClobberMemory();
    }
}

void Op_ScrollText_Library(benchmark::State& state)
{
    StartLibrary();
    for (auto _ : state) {
        ScrollText();
        benchmark::ClobberMemory();
    }
}

void Op_ScrollText_Memmove(benchmark::State& state)
{
    for (auto _ : state) {
        MoveTextRows();
        benchmark::ClobberMemory();
    }
}

// DrawGraphChar over the 256 glyphs, laid out as the demo's sheet.
void Op_GlyphSheet_Library(benchmark::State& state)
{
    StartLibrary();
    for (auto _ : state) {
        DrawGlyphSheet();
        benchmark::ClobberMemory();
    }
}

// The rows of every glyph the sheet draws, each glyph's width of bytes per row.
void Op_GlyphSheet_Memset(benchmark::State& state)
{
    StartLibrary();
    struct Cell {
        int x, y, width, rows;
    };
    std::vector<Cell> cells;
    std::uint16_t column = 1, row = 1;
    for (unsigned code = 0; code <= 255; ++code) {
        const int width = State.fonts.graphText[8U * code + 7];
        if (column + width <= 127) {
            cells.push_back({column, row, width, std::min(6, 64 - row)});
            column = static_cast<std::uint16_t>(column + width);
        }
        if (column > 120) {
            column = 1;
            row = static_cast<std::uint16_t>(row + 6);
        }
    }
    for (auto _ : state) {
        for (const Cell& cell : cells) {
            for (int r = 0; r < cell.rows; ++r) {
                std::memset(ScreenAt(cell.x + GraphPaneLeft, cell.y + r + GraphPaneTop), 0x84,
                            static_cast<std::size_t>(cell.width));
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = static_cast<double>(cells.size());
}

BENCHMARK(Op_Curve_Library);
BENCHMARK(Op_Curve_Memset);
BENCHMARK(Op_ClearGraphFullGrid_Library);
BENCHMARK(Op_ClearGraphFullGrid_Memset);
BENCHMARK(Op_PutText1000_Library);
BENCHMARK(Op_PutText1000_Memset);
BENCHMARK(Op_ScrollText_Library);
BENCHMARK(Op_ScrollText_Memmove);
BENCHMARK(Op_GlyphSheet_Library);
BENCHMARK(Op_GlyphSheet_Memset);

} // namespace
} // namespace calcscreen::bench
