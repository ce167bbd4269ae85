// Curves: a point per column, lines between neighbours cut at the graph's edges, breaks where the function
// jumps. Whether a point falls on the graph is the library's answer, from its plot position.
#include "curve.hpp"

#include "parameter.hpp"

#include <calcscreen/arith/extended.hpp>
#include <calcscreen/calcscreen.hpp>

#include <algorithm>
#include <cmath>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::PenColour;
using calcscreen::ToDouble;

namespace {

constexpr int Halvings = 10; // of a column's step: where a jump is looked for, and a domain's end

struct Point {
    double x = 0, y = 0;
};

// The view's bounds and the function, for the checks between two columns.
struct Span {
    const Function& function;
    double low, high, dot;

    // Whether the function runs from p to q without a jump, as far as it shows on the graph: halving the step
    // again and again, each time going on with the half whose values differ more (where a jump would be),
    // brings the difference under a dot; a half wholly above or below the graph is passed over.
    bool Continuous(Point p, Point q) const
    {
        for (int halvings = Halvings;; --halvings) {
            if (Hidden(p, q) || std::fabs(q.y - p.y) <= dot) {
                return true;
            }
            if (halvings == 0) {
                return false;
            }
            const Point middle = At((p.x + q.x) / 2);
            if (!std::isfinite(middle.y)) {
                return false;
            }
            const bool first = !Hidden(p, middle) &&
                               (Hidden(middle, q) || std::fabs(middle.y - p.y) >= std::fabs(q.y - middle.y));
            (first ? q : p) = middle;
        }
    }

    bool Hidden(Point p, Point q) const { return (p.y > high && q.y > high) || (p.y < low && q.y < low); }

    // From `good`, where the function is defined, towards x = bad, where it is not: the last point where it
    // is, or nothing when none lies between.
    std::optional<Point> DomainEnd(Point good, double bad) const
    {
        Point end = good;
        for (int n = 0; n < Halvings; ++n) {
            const Point middle = At((end.x + bad) / 2);
            if (std::isfinite(middle.y)) {
                end = middle;
            } else {
                bad = middle.x;
            }
        }
        return end.x == good.x ? std::nullopt : std::optional<Point>(end);
    }

    Point At(double x) const { return {x, function(x)}; }
};

// The point of the line from `from` to `to` at height `edge`.
Point Cut(Point from, Point to, double edge)
{
    const Extended share = (Extended(edge) - from.y) / (Extended(to.y) - from.y);
    return {ToDouble(from.x + share * (Extended(to.x) - from.x)), edge};
}

// One end of a line between two columns, and whether the library plotted it.
struct End {
    Point point;
    bool plotted;
};

// Where the line from `end` towards `other` begins on the graph: at the end itself when the library plotted
// it or it lies between the graph's bottom and top; otherwise where the line crosses the edge beyond which
// it lies, or nowhere when `other` lies beyond that edge as well.
std::optional<Point> OnGraph(const Span& span, End end, Point other)
{
    const Point p = end.point;
    if (end.plotted || (p.y >= span.low && p.y <= span.high)) {
        return p;
    }
    if (p.y > span.high) {
        return other.y < span.high ? std::optional<Point>(Cut(p, other, span.high)) : std::nullopt;
    }
    return other.y > span.low ? std::optional<Point>(Cut(p, other, span.low)) : std::nullopt;
}

// The line between two neighbouring columns' points where one of them fell off the graph or is undefined,
// as far as it lies on the graph.
void DrawPiece(const Span& span, End p, End q)
{
    const bool pDefined = std::isfinite(p.point.y);
    const bool qDefined = std::isfinite(q.point.y);
    if (!pDefined && !qDefined) {
        return;
    }
    if (!pDefined || !qDefined) {
        const End& good = pDefined ? p : q;
        const auto end = span.DomainEnd(good.point, (pDefined ? q : p).point.x);
        if (!end) {
            return;
        }
        (pDefined ? q : p) = End{*end, false};
    }
    const auto start = OnGraph(span, p, q.point);
    const auto stop = OnGraph(span, q, p.point);
    if (!start || !stop || !span.Continuous(p.point, q.point)) {
        return;
    }
    calcscreen::PlotPoint(start->x, start->y);
    calcscreen::PlotPoint(stop->x, stop->y);
    calcscreen::ConnectPlots();
}

// Whether the library would put (x, y) on the graph's first column or row from more than half a dot before
// it: its plot mapping rounds toward the graph there, where half a dot beyond the last it drops the point.
// Such a point is off the graph, as it is beyond the last.
bool MoreThanHalfADotBefore(double x, double y)
{
    const calcscreen::ViewWindowRecord& w = calcscreen::ViewWindow;
    const auto before = [](double v, double m, double d) { return (Extended(v) - m) / d + 0.5 < 0; };
    return before(x, w.Xmin, w.Xdot) || before(y, w.Ymin, w.Ydot);
}

// Plots p in the current pen and says whether the library took it: a point it takes moves the plot
// position. When the current and previous dots are one, a taken point on that dot would not move it, so
// the previous dot is first moved off with a pen that draws nothing.
bool PlotTaken(Point p)
{
    if (MoreThanHalfADotBefore(p.x, p.y)) {
        return false;
    }
    const std::uint16_t column = calcscreen::PlotColumn;
    const std::uint16_t row = calcscreen::PlotRow;
    if (column != 0 && calcscreen::PrevPlotColumn == column && calcscreen::PrevPlotRow == row) {
        const std::uint8_t pen = PenColour;
        PenColour = 0;
        calcscreen::PlotPoint(calcscreen::ColumnToX(column == 1 ? 2 : 1), calcscreen::ViewWindow.Ymin);
        calcscreen::PlotPoint(calcscreen::ColumnToX(static_cast<std::uint8_t>(column)),
                              calcscreen::RowToY(static_cast<std::uint8_t>(row)));
        PenColour = pen;
    }
    const std::uint16_t previousColumn = calcscreen::PrevPlotColumn;
    const std::uint16_t previousRow = calcscreen::PrevPlotRow;
    calcscreen::PlotPoint(p.x, p.y);
    return calcscreen::PlotColumn != column || calcscreen::PlotRow != row ||
           calcscreen::PrevPlotColumn != previousColumn || calcscreen::PrevPlotRow != previousRow;
}

// The graph's world rectangle.
struct Box {
    double xmin, xmax, ymin, ymax;

    Point Clamped(Point p) const { return {std::clamp(p.x, xmin, xmax), std::clamp(p.y, ymin, ymax)}; }
};

// The shares of the way from p to q between which the line lies in the box, or nothing when it misses it.
std::optional<std::pair<Extended, Extended>> InBox(Point p, Point q, const Box& box)
{
    Extended low = 0;
    Extended high = 1;
    const Extended dx = Extended(q.x) - p.x;
    const Extended dy = Extended(q.y) - p.y;
    // Each edge: the line stays on its inner side while share * towards <= room.
    const std::pair<Extended, Extended> edges[] = {{-dx, Extended(p.x) - box.xmin},
                                                   {dx, Extended(box.xmax) - p.x},
                                                   {-dy, Extended(p.y) - box.ymin},
                                                   {dy, Extended(box.ymax) - p.y}};
    for (const auto& [towards, room] : edges) {
        if (towards == 0) {
            if (room < 0) {
                return std::nullopt;
            }
        } else if (towards < 0) {
            low = std::max(low, room / towards);
        } else {
            high = std::min(high, room / towards);
        }
    }
    if (low > high) {
        return std::nullopt;
    }
    return std::pair{low, high};
}

Point Along(Point p, Point q, Extended share)
{
    return {ToDouble(p.x + share * (Extended(q.x) - p.x)), ToDouble(p.y + share * (Extended(q.y) - p.y))};
}

// The line between two neighbouring points of a curve of t where one of them (or both) fell off the graph,
// as far as it lies on the graph: an end the library plotted stays as it is, the others are cut at the edge.
void DrawCut(const Box& box, End p, End q)
{
    const auto shares = InBox(p.point, q.point, box);
    if (!shares) {
        return;
    }
    const auto [low, high] = *shares;
    const Point start = p.plotted ? p.point : box.Clamped(Along(p.point, q.point, low));
    const Point stop = q.plotted ? q.point : box.Clamped(Along(p.point, q.point, high));
    calcscreen::PlotPoint(start.x, start.y);
    calcscreen::PlotPoint(stop.x, stop.y);
    calcscreen::ConnectPlots();
}

} // namespace

std::optional<std::pair<int, int>> DotOnGraph(double x, double y)
{
    const std::uint8_t pen = PenColour;
    PenColour = 0;
    const bool on = PlotTaken({x, y});
    PenColour = pen;
    return on ? std::optional<std::pair<int, int>>({calcscreen::PlotColumn, calcscreen::PlotRow})
              : std::nullopt;
}

void DrawParameterCurve(const Function& function, Mode mode, const Window& window)
{
    const calcscreen::ViewWindowRecord& view = calcscreen::ViewWindow;
    const Box box{view.Xmin, view.Xmax, view.Ymin, view.Ymax};
    End previous{};
    bool joined = false; // to the previous point, which is defined
    const int last = LastParameterStep(window);
    for (int k = 0; k <= last; ++k) {
        const CurvePoint at = PointAt(function, mode, ParameterValue(window, k));
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
            joined = false;
            continue;
        }
        const End current{{at.x, at.y}, PlotTaken({at.x, at.y})};
        if (joined && previous.plotted && current.plotted) {
            calcscreen::ConnectPlots(); // the library's previous dot is the previous point's
        } else if (joined) {
            DrawCut(box, previous, current); // ends on this point's dot when there is one
        }
        previous = current;
        joined = true;
    }
}

bool PlotInColumn(double x, double y, int column)
{
    if (MoreThanHalfADotBefore(x, y)) {
        return false;
    }
    if (calcscreen::PlotColumn == column) {
        const std::uint8_t pen = PenColour;
        PenColour = 0; // moves the plot position without drawing
        calcscreen::PlotPoint(calcscreen::ColumnToX(static_cast<std::uint8_t>(column == 1 ? 2 : 1)),
                              calcscreen::ViewWindow.Ymin);
        PenColour = pen;
    }
    calcscreen::PlotPoint(x, y);
    return calcscreen::PlotColumn == column;
}

std::optional<int> RowOnGraph(int column, double y)
{
    const std::uint8_t pen = PenColour;
    PenColour = 0;
    const bool on = PlotInColumn(calcscreen::ColumnToX(static_cast<std::uint8_t>(column)), y, column);
    PenColour = pen;
    return on ? std::optional<int>(calcscreen::PlotRow) : std::nullopt;
}

void DrawFunction(const Function& function)
{
    const calcscreen::ViewWindowRecord& view = calcscreen::ViewWindow;
    const Span span{function, view.Ymin, view.Ymax, view.Ydot};
    End previous{};
    for (int column = 1; column <= 127; ++column) {
        const Point point = span.At(calcscreen::ColumnToX(static_cast<std::uint8_t>(column)));
        const End current{point, PlotInColumn(point.x, point.y, column)};
        if (column > 1 && current.plotted && previous.plotted) {
            // The library's previous dot is the previous column's: a line from it, if the curve goes on.
            if (span.Continuous(previous.point, point)) {
                calcscreen::ConnectPlots();
            }
        } else if (column > 1) {
            DrawPiece(span, previous, current); // ends on this column's dot when there is one
        }
        previous = current;
    }
}

} // namespace calcplot
