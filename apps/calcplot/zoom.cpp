// Zooms: each new window is taken only when the program can show it, and the one before it is kept for
// Previous.
#include "zoom.hpp"

#include "number_format.hpp"
#include "parameter.hpp"
#include "trace.hpp"

#include <calcscreen/arith/extended.hpp>
#include <calcscreen/keys.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;
namespace keys = calcscreen::keys;

namespace {

// The bounds centre - half and centre + half, each as the round number it lies within rounding of.
void Bounds(double centre, double half, int divisor, double& minimum, double& maximum)
{
    minimum = ToDouble(Extended(centre) - half);
    maximum = ToDouble(Extended(centre) + half);
    // The slack comes from both bounds before either is rounded, so both are rounded by the same
    // measure.
    const double slack = RoundingSlack(minimum, maximum, divisor);
    minimum = RoundNumberNear(minimum, slack);
    maximum = RoundNumberNear(maximum, slack);
}

// Everything but the four bounds, the scales included, is copied from `old`. The divisors 126 and
// 62 are the gaps between the 127 columns and the 63 rows.
Window Centred(double cx, double halfWidth, double cy, double halfHeight, const Window& old)
{
    Window w = old;
    Bounds(cx, halfWidth, 126, w.xmin, w.xmax);
    Bounds(cy, halfHeight, 62, w.ymin, w.ymax);
    return w;
}

double Middle(double minimum, double maximum) { return ToDouble((Extended(minimum) + maximum) / 2); }

// The new window, or the message why it cannot be shown (`refusal`, or the window's own problem).
void ZoomTo(PlotModel& m, Window next, const char* refusal = nullptr)
{
    // The question ends even when the window is refused; the current window and the one kept for
    // Previous then stay as they were.
    m.zooming.asking = ZoomAsking::Nothing;
    if (const auto problem = WindowProblem(next)) {
        m.message = refusal != nullptr ? refusal : *problem;
        return;
    }
    // `next` is a copy, so it survives this assignment even when it came from previousWindow.
    // Choosing Previous twice therefore returns to the window it started from.
    m.previousWindow = m.window;
    m.window = next;
    m.cursorX.reset();
    m.traceColumn = 64;
    // The new window may have fewer steps of t, so the trace is held to its last one.
    m.traceStep = std::min(m.traceStep, LastParameterStep(next));
}

// Zoom by 2 about (cx, cy): the point becomes the window's centre.
void ZoomAbout(PlotModel& m, double cx, double cy, bool in)
{
    const Window& w = m.window;
    // The factor turns the full width into the new half width. From -10..10 about 0, zooming in
    // gives 20 * 0.25 = 5, so -5..5, and zooming out gives 20, so -20..20.
    const double factor = in ? 0.25 : 1.0;
    ZoomTo(m,
           Centred(cx, ToDouble((Extended(w.xmax) - w.xmin) * factor), cy,
                   ToDouble((Extended(w.ymax) - w.ymin) * factor), w),
           in ? "Cannot zoom in further" : "Cannot zoom out further");
}

// The graph row nearest to y, within 1..63, as the library places a plotted point.
int NearestRow(const Window& window, double y)
{
    // Row 1 is centred on ymin, and adding 0.5 before taking the floor rounds to the nearest row:
    // one dot above ymin gives 1.5, hence row 2. Values off the graph are caught by the
    // comparisons before the conversion to int.
    const Extended offset = (Extended(y) - window.ymin) / DotHeight(window) + 0.5;
    if (!(offset >= 1)) {
        return 1;
    }
    return offset < 62 ? static_cast<int>(calcscreen::FloorLong(offset)) + 1 : 63;
}

// The y bounds of the functions' values over the graph's columns (function mode) or over t (the others),
// the x bounds kept; a flat function gets a window of 2 about its value.
void Fit(PlotModel& m)
{
    // Starting from inverted infinities makes `low <= high` false until a finite value has been
    // taken, which is how "Nothing to fit" is recognised below.
    double low = INFINITY;
    double high = -INFINITY;
    const auto take = [&](double y) {
        if (std::isfinite(y)) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    };
    for (const auto& function : Functions(m)) {
        if (!function) {
            continue;
        }
        if (m.mode == Mode::Function) {
            for (int column = 1; column <= 127; ++column) {
                take((*function)(ColumnX(m.window, column)));
            }
        } else {
            for (int k = 0; k <= LastParameterStep(m.window); ++k) {
                take(PointAt(*function, m.mode, ParameterValue(m.window, k)).y);
            }
        }
    }
    if (!(low <= high)) {
        m.zooming.asking = ZoomAsking::Nothing;
        m.message = "Nothing to fit";
        return;
    }
    Window next = m.window;
    // Values that are all 3 give 2..4.
    next.ymin = low < high ? low : ToDouble(Extended(low) - 1);
    next.ymax = low < high ? high : ToDouble(Extended(high) + 1);
    ZoomTo(m, next, "Cannot fit these values");
}

Window Preset(const PlotModel& m, ZoomChoice choice)
{
    using std::numbers::pi;
    const Window& w = m.window;
    const Window standard;
    Window next = w;
    switch (choice) {
    case ZoomChoice::Standard:
        next.xmin = standard.xmin, next.xmax = standard.xmax, next.xscl = standard.xscl;
        next.ymin = standard.ymin, next.ymax = standard.ymax, next.yscl = standard.yscl;
        return next;
    case ZoomChoice::Trigonometric: // x in steps of pi/24 a dot
        // The 126 gaps between columns span 126 * pi/24, which puts x = 0 exactly on column 64 and
        // a tick every 12 dots.
        next.xmin = -63 * pi / 24, next.xmax = 63 * pi / 24, next.xscl = pi / 2;
        next.ymin = standard.ymin, next.ymax = standard.ymax, next.yscl = standard.yscl;
        return next;
    case ZoomChoice::Integer: { // one dot is 1, about the window's middle
        // A half width of 63 over 126 gaps makes a dot 1, and rounding the middle puts the columns
        // on whole numbers: a middle of 2.4 gives -61..65. The scales are set afterwards because
        // Centred copies the old ones.
        next = Centred(std::round(Middle(w.xmin, w.xmax)), 63, std::round(Middle(w.ymin, w.ymax)), 31, w);
        next.xscl = 10, next.yscl = 10;
        return next;
    }
    default: { // square: the larger dot size both ways, about the middle
        // Taking the larger dot means neither axis loses range. With -10..10 both ways the height
        // of a dot, 20/62, wins: y keeps its bounds and x widens to about -20.3..20.3.
        const double dot = std::max(DotWidth(w), DotHeight(w));
        return Centred(Middle(w.xmin, w.xmax), ToDouble(Extended(dot) * 63), Middle(w.ymin, w.ymax),
                       ToDouble(Extended(dot) * 31), w);
    }
    }
}

// Box, in and out only set the next question, and the window changes later in TakePoint. The other
// choices act at once, and each ends the menu, whether or not it gets a new window.
void Choose(PlotModel& m, ZoomChoice choice)
{
    Zooming& z = m.zooming;
    switch (choice) {
    case ZoomChoice::Box:
        z.asking = ZoomAsking::FirstCorner;
        break;
    case ZoomChoice::In:
    case ZoomChoice::Out:
        z.asking = choice == ZoomChoice::In ? ZoomAsking::InAbout : ZoomAsking::OutAbout;
        break;
    case ZoomChoice::Fit:
        Fit(m);
        break;
    case ZoomChoice::Previous:
        if (!m.previousWindow) {
            z.asking = ZoomAsking::Nothing;
            m.message = "No previous window";
        } else {
            ZoomTo(m, *m.previousWindow);
        }
        break;
    default:
        ZoomTo(m, Preset(m, choice));
        break;
    }
}

void MenuKey(PlotModel& m, Key key)
{
    Zooming& z = m.zooming;
    if (key.scan && (key.code == keys::Up || key.code == keys::Down)) {
        z.menuLine = (z.menuLine + (key.code == keys::Down ? 1 : -1) + ZoomChoiceCount) % ZoomChoiceCount;
    } else if (!key.scan && key.code >= '1' && key.code < '1' + ZoomChoiceCount) {
        // Digits and menu lines are both cast straight to ZoomChoice, so its order must match that
        // of ZoomChoiceNames.
        Choose(m, static_cast<ZoomChoice>(key.code - '1'));
    } else if (!key.scan && key.code == keys::Enter) {
        Choose(m, static_cast<ZoomChoice>(z.menuLine));
    } else if (!key.scan && key.code == keys::Esc) {
        z.asking = ZoomAsking::Nothing;
    }
}

// Enter on the free cursor's point.
void TakePoint(PlotModel& m)
{
    Zooming& z = m.zooming;
    if (z.asking == ZoomAsking::FirstCorner) {
        z.cornerColumn = z.column;
        z.cornerRow = z.row;
        z.asking = ZoomAsking::SecondCorner;
        return;
    }
    if (z.asking != ZoomAsking::SecondCorner) {
        ZoomAbout(m, FreeCursorX(m), FreeCursorY(m), z.asking == ZoomAsking::InAbout);
        return;
    }
    // Equal columns or rows would make a box without width or height. The question stays open, so
    // the cursor can be moved and Enter pressed again.
    if (z.column == z.cornerColumn || z.row == z.cornerRow) {
        m.message = "The corners must differ in X and Y";
        return;
    }
    const double x = FreeCursorX(m);
    const double y = FreeCursorY(m);
    // FreeCursorX and FreeCursorY read the cursor's cell, so the first corner is swapped in to get
    // its x and y with the same rounding. The second corner's must be read before this.
    std::swap(z.column, z.cornerColumn);
    std::swap(z.row, z.cornerRow);
    Window next = m.window;
    // The corners may be taken in either order, so the smaller value becomes the minimum.
    next.xmin = std::min(x, FreeCursorX(m)), next.xmax = std::max(x, FreeCursorX(m));
    next.ymin = std::min(y, FreeCursorY(m)), next.ymax = std::max(y, FreeCursorY(m));
    ZoomTo(m, next, "Box too small");
}

} // namespace

void OpenZoom(PlotModel& m)
{
    m.screen = Screen::Functions;
    m.calculating = {};
    Zooming& z = m.zooming;
    z.asking = ZoomAsking::Menu;
    z.column = m.tracing ? m.traceColumn : 64;
    z.row = 32;
    if (const auto point = Traced(m); point && std::isfinite(point->y)) {
        z.row = NearestRow(m.window, point->y);
        // In function mode without a cursorX the trace stands on traceColumn itself, already set
        // above. Otherwise the point's x need not belong to that column, and the nearest one is
        // looked up.
        if (m.mode != Mode::Function || m.cursorX) {
            z.column = NearestColumn(m.window, point->x);
        }
    }
}

void ZoomKey(PlotModel& m, Key key)
{
    Zooming& z = m.zooming;
    if (z.asking == ZoomAsking::Menu) {
        MenuKey(m, key);
        return;
    }
    if (key.scan) {
        const int dx = key.code == keys::Right ? 1 : key.code == keys::Left ? -1 : 0;
        // Rows count upwards from ymin, so Up adds one.
        const int dy = key.code == keys::Up ? 1 : key.code == keys::Down ? -1 : 0;
        z.column = std::clamp(z.column + dx, 1, 127);
        z.row = std::clamp(z.row + dy, 1, 63);
    } else if (key.code == keys::Enter) {
        TakePoint(m);
    } else if (key.code == keys::Esc) {
        z.asking = ZoomAsking::Nothing;
    }
}

void ZoomAboutTrace(PlotModel& m, bool in)
{
    const Window& w = m.window;
    double cx = Middle(w.xmin, w.xmax);
    double cy = Middle(w.ymin, w.ymax);
    if (const auto point = Traced(m)) {
        // Each coordinate falls back on its own: where y is not finite, the zoom is still about
        // the traced x, at the window's middle height.
        cx = std::isfinite(point->x) ? point->x : cx;
        cy = std::isfinite(point->y) ? point->y : cy;
    }
    ZoomAbout(m, cx, cy, in);
}

double FreeCursorX(const PlotModel& m) { return ColumnShown(m.window, m.zooming.column).value; }

double FreeCursorY(const PlotModel& m)
{
    const Window& w = m.window;
    // The tolerance is half a dot, as 62 dots span the height: for -3.1..3.1 a dot is 0.1 and the
    // shown y stays within 0.05 of the row's.
    return ShowNear(RowY(w, m.zooming.row), RoundingSlack(w.ymin, w.ymax, 62), (w.ymax - w.ymin) / 124,
                    TraceNumberWidth)
        .value;
}

} // namespace calcplot
