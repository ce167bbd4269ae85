// The headless runs of calcplot's tests: a run with a key script on standard input and its snapshots, and
// the screens the tests draw with the library itself to compare them with: the same graph columns (or
// values of t) plotted with PlotPoint and joined with ConnectPlots, the expected text lines written with
// PutTextChar.
#pragma once

#include "files.hpp"
#include "key_script.hpp"
#include "png_read.hpp"
#include "scratch_dir.hpp"
#include "subprocess.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace calcscreen::test {

struct PlotRun {
    Outcome outcome;
    std::string err;
    std::filesystem::path snapshots;
    // The screen just before key byte n was read; n = the script's length gives the screen at its end.
    IndexedPicture Snapshot(std::size_t n) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "%03zu.png", n);
        return ReadIndexedPng(snapshots / name);
    }
    std::size_t SnapshotCount() const
    {
        return std::filesystem::exists(snapshots) ? Entries(snapshots).size() : 0;
    }
};

inline PlotRun RunCalcplot(const std::string& name, std::vector<std::string> arguments,
                           const std::string& keys)
{
    const std::filesystem::path directory = FreshDirectory("calcplot-" + name);
    std::ofstream(directory / "keys", std::ios::binary) << keys;
    RunOptions options;
    options.input = directory / "keys";
    options.errors = directory / "stderr";
    options.directory = directory;
    options.limit = std::chrono::seconds{60};
    std::vector<std::string> argv{CALCPLOT_PATH, "--headless", "--snapshots", "snapshots"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    PlotRun run{RunChild(argv, options), "", directory / "snapshots"};
    run.err = Contents(directory / "stderr");
    return run;
}

using Curve = std::function<double(double)>;           // an empty one for a function that is not set
using Jumps = std::function<bool(double a, double b)>; // whether the function jumps between a and b
using Pair = std::function<std::pair<double, double>(double t)>; // a curve of t: its point at t

// A function as the tests know it: its values, and where it jumps (a pole, a step); elsewhere it is
// continuous where it is defined.
struct Graph {
    template <class F> Graph(F function, Jumps where = {}) : curve(function), jumps(std::move(where)) {}
    Curve curve;
    Jumps jumps;
};

inline bool PoleOfTangentBetween(double a, double b)
{
    const double k = std::ceil((a - std::numbers::pi / 2) / std::numbers::pi);
    return k * std::numbers::pi + std::numbers::pi / 2 <= b;
}

struct View {
    double xmin, xmax, xscl, ymin, ymax, yscl;
};

struct Cursor {
    int function; // 0..3
    int column;
};

// Each curve in a pair of colour layers, none of them alone: over the axes (layer 2) a curve keeps its own
// colour, and where two curves cross the dot shows neither. The cursor has all four layers.
inline constexpr std::uint8_t CurvePens[] = {1 | 4, 1 | 8, 4 | 8, 1 | 2};
inline constexpr std::uint8_t CursorPen = 15;

// The library with the fonts calcplot loads, and the frame drawn, once for all tests.
class CalcplotRun : public ::testing::Test {
  protected:
    struct Point {
        double x, y;
    };

    static void SetUpTestSuite()
    {
        InitCalcScreen(std::filesystem::path(CALCPLOT_PATH).parent_path());
        InitScreen();
    }

    // The graph calcplot should show: each function in its pen, one point a column, neighbouring points
    // joined unless the function jumps between them. A curve that leaves the graph runs to its edge and one
    // that enters starts there; towards a point where it is undefined it runs to the last point where it is
    // defined, found by halving the step ten times. The cursor is a cross.
    static void DrawGraph(const View& v, const std::vector<Graph>& graphs, bool axes = true,
                          bool grid = false, std::optional<Cursor> cursor = std::nullopt)
    {
        AxesOn = axes;
        GridOn = grid;
        SetViewWindow(v.xmin, v.xmax, v.xscl, v.ymin, v.ymax, v.yscl, 0, 360, 3.6);
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            if (!graphs[i].curve) {
                continue;
            }
            PenColour = CurvePens[i];
            for (int c = 1; c <= 127; ++c) {
                const double x = ColumnToX(static_cast<std::uint8_t>(c));
                const double y = graphs[i].curve(x);
                if (Inside(y)) {
                    PlotPoint(x, y);
                }
                if (c > 1) {
                    const double before = ColumnToX(static_cast<std::uint8_t>(c - 1));
                    DrawPiece(graphs[i], {before, graphs[i].curve(before)}, {x, y});
                }
            }
        }
        if (cursor) {
            const int c = cursor->column;
            const double y = graphs[static_cast<std::size_t>(cursor->function)].curve(
                ColumnToX(static_cast<std::uint8_t>(c)));
            if (Inside(y)) {
                DrawCross(c, Row(y));
            }
        }
        PenColour = 4;
    }

    // The graph column and row where the plot mapping puts x and y (no case lies near a dot's border).
    static int Column(double x)
    {
        return static_cast<int>(std::trunc((x - ViewWindow.Xmin) / ViewWindow.Xdot + 0.5)) + 1;
    }
    static int Row(double y)
    {
        return static_cast<int>(std::trunc((y - ViewWindow.Ymin) / ViewWindow.Ydot + 0.5)) + 1;
    }

    // The cursor: a cross of two dots each way about the dot, cut at the graph's edges.
    static void DrawCross(int c, int r)
    {
        PenColour = CursorPen;
        for (int d = -2; d <= 2; ++d) {
            if (c + d >= 1 && c + d <= 127) {
                OrGraphDot(static_cast<std::int16_t>(c + d), static_cast<std::int16_t>(64 - r));
            }
            if (d != 0 && r + d >= 1 && r + d <= 63) {
                OrGraphDot(static_cast<std::int16_t>(c), static_cast<std::int16_t>(64 - r - d));
            }
        }
        PenColour = 4;
    }

    // The cursor on the world point (x, y), where it falls on the graph.
    static void DrawCrossAt(double x, double y)
    {
        if (InsideX(x) && Inside(y)) {
            DrawCross(Column(x), Row(y));
        }
    }

    static bool InsideX(double x)
    {
        const double v = (x - ViewWindow.Xmin) / ViewWindow.Xdot;
        return std::isfinite(x) && v >= -0.5 && v < 126.5;
    }

    // A parametric or polar graph: each curve's points at t = Tmin + k * Tstep while t is at most Tmax and a
    // millionth of a step, each joined to the one before where both are defined. The line between two points
    // of which one (or both) falls off the graph is drawn as far as it lies on it, from an end the library
    // plots or from where the line crosses the graph's edge.
    static void DrawCurvesOfT(const View& v, double tmin, double tmax, double tstep,
                              const std::vector<Pair>& curves)
    {
        AxesOn = true;
        GridOn = false;
        SetViewWindow(v.xmin, v.xmax, v.xscl, v.ymin, v.ymax, v.yscl, tmin, tmax, tstep);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            PenColour = CurvePens[i];
            Point previous{0, 0};
            bool joined = false; // whether previous is the point before, to be joined
            for (int k = 0; tmin + k * tstep <= tmax + tstep / 1e6; ++k) {
                const auto [x, y] = curves[i](tmin + k * tstep);
                if (!std::isfinite(x) || !std::isfinite(y)) {
                    joined = false;
                    continue;
                }
                if (InsideX(x) && Inside(y)) {
                    PlotPoint(x, y);
                }
                if (joined) {
                    DrawPieceInBox(previous, {x, y});
                }
                previous = Point{x, y};
                joined = true;
            }
        }
        PenColour = 4;
    }

    // The line from p to q as far as it lies on the graph (Liang and Barsky's clipping), its ends kept where
    // the library plots them.
    static void DrawPieceInBox(Point p, Point q)
    {
        const double xmin = ViewWindow.Xmin, xmax = ViewWindow.Xmax, ymin = ViewWindow.Ymin,
                     ymax = ViewWindow.Ymax;
        double low = 0;
        double high = 1;
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double towards[] = {-dx, dx, -dy, dy};
        const double room[] = {p.x - xmin, xmax - p.x, p.y - ymin, ymax - p.y};
        for (int edge = 0; edge < 4; ++edge) {
            if (towards[edge] == 0) {
                if (room[edge] < 0) {
                    return;
                }
            } else if (towards[edge] < 0) {
                low = std::max(low, room[edge] / towards[edge]);
            } else {
                high = std::min(high, room[edge] / towards[edge]);
            }
        }
        if (low > high) {
            return;
        }
        const auto at = [&](double share) {
            return Point{std::clamp(p.x + share * dx, xmin, xmax), std::clamp(p.y + share * dy, ymin, ymax)};
        };
        const Point start = InsideX(p.x) && Inside(p.y) ? p : at(low);
        const Point stop = InsideX(q.x) && Inside(q.y) ? q : at(high);
        PlotPoint(start.x, start.y);
        PlotPoint(stop.x, stop.y);
        ConnectPlots();
    }

    // An integral's shading: in each column from the one of `from` to that of `to`, the line from the x axis
    // to the curve, each cut at the graph's bottom and top, where the function is defined at the column.
    static void DrawShading(const Curve& curve, double from, double to, std::uint8_t pen)
    {
        PenColour = pen;
        const double axis = std::clamp(0.0, ViewWindow.Ymin, ViewWindow.Ymax);
        for (int c = Column(from); c <= Column(to); ++c) {
            const double x = ColumnToX(static_cast<std::uint8_t>(c));
            const double y = curve(x);
            if (std::isfinite(y)) {
                PlotPoint(x, axis);
                PlotPoint(x, std::clamp(y, ViewWindow.Ymin, ViewWindow.Ymax));
                ConnectPlots();
            }
        }
        PenColour = 4;
    }

    static bool Inside(double y)
    {
        // Within half a dot of the graph's rows; no case lies near a dot's border.
        const double w = (y - ViewWindow.Ymin) / ViewWindow.Ydot;
        return std::isfinite(y) && w >= -0.5 && w < 62.5;
    }

    // From a point where the function is defined towards one where it is not: the last defined point.
    static std::optional<Point> DomainEnd(const Curve& curve, Point good, double bad)
    {
        Point end = good;
        for (int n = 0; n < 10; ++n) {
            const double middle = (end.x + bad) / 2;
            const double y = curve(middle);
            if (std::isfinite(y)) {
                end = {middle, y};
            } else {
                bad = middle;
            }
        }
        return end.x == good.x ? std::nullopt : std::optional<Point>(end);
    }

    // Where the line from `end` (a column's point when `column`) towards `other` begins on the graph: at a
    // column's point that falls on the graph, or at a point between Ymin and Ymax; else where it crosses the
    // edge beyond which it lies, or nowhere when `other` lies beyond that edge too.
    static std::optional<Point> OnGraph(Point end, bool column, Point other)
    {
        const double low = ViewWindow.Ymin;
        const double high = ViewWindow.Ymax;
        if ((column && Inside(end.y)) || (end.y >= low && end.y <= high)) {
            return end;
        }
        const double edge = end.y > high ? high : low;
        if (end.y > high ? other.y >= high : other.y <= low) {
            return std::nullopt;
        }
        return Point{end.x + (edge - end.y) / (other.y - end.y) * (other.x - end.x), edge};
    }

    // The line from the point of one column to the next, as far as it lies on the graph.
    static void DrawPiece(const Graph& graph, Point p, Point q)
    {
        bool pColumn = true;
        bool qColumn = true;
        if (!std::isfinite(p.y) && !std::isfinite(q.y)) {
            return;
        }
        if (!std::isfinite(p.y) || !std::isfinite(q.y)) {
            const bool pGood = std::isfinite(p.y);
            const auto end = DomainEnd(graph.curve, pGood ? p : q, pGood ? q.x : p.x);
            if (!end) {
                return;
            }
            (pGood ? q : p) = *end;
            (pGood ? qColumn : pColumn) = false;
        }
        const auto start = OnGraph(p, pColumn, q);
        const auto stop = OnGraph(q, qColumn, p);
        if (!start || !stop || (graph.jumps && graph.jumps(p.x, q.x))) {
            return;
        }
        PlotPoint(start->x, start->y);
        PlotPoint(stop->x, stop->y);
        ConnectPlots();
    }

    // The function that line `index` of the list or the editor names: "Y2=...", ">Y2=...", " Y2=..." (or XY2,
    // r2 in the other modes) on lines 0..3, "Trace Y2" on line 4.
    static std::optional<std::size_t> NamedFunction(const std::string& line, std::size_t index)
    {
        if (index == 4) {
            const bool named =
                line.size() == 8 && line.compare(0, 7, "Trace Y") == 0 && line[7] >= '1' && line[7] <= '4';
            return named ? std::optional<std::size_t>(static_cast<std::size_t>(line[7] - '1')) : std::nullopt;
        }
        const std::size_t at = line.find_first_not_of("> ");
        if (index > 3 || at == std::string::npos) {
            return std::nullopt;
        }
        for (const std::string name : {"Y", "XY", "r"}) {
            const std::size_t digit = at + name.size();
            if (line.compare(at, name.size(), name) == 0 && digit < line.size() && line[digit] >= '1' &&
                line[digit] <= '4' && line.compare(digit + 1, 1, "=") == 0) {
                return static_cast<std::size_t>(line[digit] - '1');
            }
        }
        return std::nullopt;
    }

    // The text screen: the lines that name a function in its pen, the others in the library's; `pens` gives
    // a line's pen instead (a calculation's question or answer in the function's). The cell of a typing
    // cursor (line, column) is in Y1's pen.
    static void DrawText(const std::vector<std::string>& lines, const std::vector<std::uint8_t>& pens = {},
                         std::optional<std::pair<std::size_t, std::size_t>> cursor = std::nullopt)
    {
        ClearTextPane();
        for (std::size_t i = 0; i < 7; ++i) {
            if (i < lines.size()) {
                const auto function = NamedFunction(lines[i], i);
                const std::uint8_t pen = i < pens.size() && pens[i] != 0 ? pens[i]
                                         : function                      ? CurvePens[*function]
                                                                         : 4;
                for (std::size_t column = 0; column < lines[i].size(); ++column) {
                    PenColour = cursor && cursor->first == i && cursor->second == column ? CurvePens[0] : pen;
                    PutTextChar(static_cast<std::uint8_t>(lines[i][column]));
                }
            }
            if (i < 6) {
                TextNewLine();
            }
        }
        PenColour = 4;
    }

    // The pane of the picture at (left, top) beside the same pane of the library's screen.
    static ::testing::AssertionResult PaneMatches(const IndexedPicture& picture, int left, const char* pane)
    {
        const auto screen = ScreenMemory();
        int differing = 0;
        std::string first;
        for (int r = 0; r < 64; ++r) {
            for (int c = 0; c < 128; ++c) {
                const int x = left + c;
                const int y = 2 + r;
                const std::uint8_t want = screen[static_cast<std::size_t>(y * 320 + x)];
                if (picture.at(x, y) != want) {
                    if (differing++ == 0) {
                        first = "pane column " + std::to_string(c) + ", row " + std::to_string(r) + ": " +
                                std::to_string(picture.at(x, y)) + " instead of " + std::to_string(want);
                    }
                }
            }
        }
        if (differing == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << pane << ": " << differing << " dots differ, first at " << first;
    }

    // Every pixel of the rectangle from (left, top) to (right, bottom) beside the library's screen.
    static ::testing::AssertionResult ScreenMatches(const IndexedPicture& picture, int left, int top,
                                                    int right, int bottom)
    {
        const auto screen = ScreenMemory();
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const std::uint8_t want = screen[static_cast<std::size_t>(y * 320 + x)];
                if (picture.at(x, y) != want) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << "): " << int{picture.at(x, y)} << " instead of "
                           << int{want};
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult GraphMatches(const IndexedPicture& picture)
    {
        return PaneMatches(picture, 2, "graph screen");
    }
    static ::testing::AssertionResult TextMatches(const IndexedPicture& picture)
    {
        return PaneMatches(picture, 132, "text screen");
    }
};

} // namespace calcscreen::test
