// calcplot's whole state: the mode, the functions, the view window, what the text screen shows, the trace
// cursor and a calculation under way. The screen is drawn from it afresh after every key (DrawModel), and
// keys change only it (HandleKey).
#pragma once

#include "expression.hpp"
#include "line_edit.hpp"

#include <array>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace calcplot {

inline constexpr int FunctionCount = 4;

// Function mode graphs y(x); parametric mode pairs X(t),Y(t); polar mode r(t), t the angle in radians.
enum class Mode { Function, Parametric, Polar };
inline constexpr int ModeCount = 3;

// The parameter runs over at most so many steps.
inline constexpr int MaxParameterSteps = 10000;

// The standard window: x -6.3..6.3 and y -3.1..3.1, one dot 0.1 each way, a tick every 1.
struct Window {
    double xmin = -6.3, xmax = 6.3, xscl = 1, ymin = -3.1, ymax = 3.1, yscl = 1;
    double tmin = 0, tmax = 2 * std::numbers::pi, tstep = std::numbers::pi / 24;
    bool operator==(const Window&) const = default;
};

// Why the program refuses a window, or nothing when it can show it: finite values, min below max, spacings
// 0 or more, dots far enough apart that neighbouring columns and rows stand for different values, and a
// parameter range of at most MaxParameterSteps positive steps.
std::optional<std::string> WindowProblem(const Window& window);

// The world width of a graph column and height of a graph row, as the library's Xdot and Ydot.
double DotWidth(const Window& window);
double DotHeight(const Window& window);

// The world x of graph column c and y of graph row r, as the library's ColumnToX and RowToY give them.
double ColumnX(const Window& window, int column);
double RowY(const Window& window, int row);

// The graph column nearest to x, within 1..127.
int NearestColumn(const Window& window, double x);

// How far the window's arithmetic may leave a computed x (or y) of this axis from the number it stands for:
// a few units in the last place of the axis's larger bound, and well under a dot.
double RoundingSlack(double minimum, double maximum, int divisor);

// A line of the window editor: its name and the value it edits.
struct WindowField {
    const char* name; // "Xmin"
    double Window::*value;
};

// The window editor's lines in a mode: the parameter's three first in parametric and polar mode, then the
// six of x and y.
std::vector<WindowField> WindowFields(Mode mode);

enum class Screen { Functions, WindowEditor, FunctionEditor, Table };

// The calculate menu's entries, in its order.
enum class Calculation { Value, Zero, Minimum, Maximum, Intersect, Slope, Integral };
inline constexpr int CalculationCount = 7;

// What a calculation under way asks for next.
enum class Asking { Nothing, Menu, X, SecondFunction, LeftBound, RightBound };

struct Calculating {
    Asking asking = Asking::Nothing;
    Calculation what = Calculation::Value;
    int menuLine = 0; // 0..6
    int second = 0;   // intersect: the other function
    double left = 0;  // the left bound taken
};

// The zoom menu's entries, in its order.
enum class ZoomChoice { Box, In, Out, Standard, Trigonometric, Integer, Square, Fit, Previous };
inline constexpr int ZoomChoiceCount = 9;

// What the zoom menu asks for next: a choice, or a point from the free cursor (a box's corners, the point
// to zoom in or out about).
enum class ZoomAsking { Nothing, Menu, FirstCorner, SecondCorner, InAbout, OutAbout };

struct Zooming {
    ZoomAsking asking = ZoomAsking::Nothing;
    int menuLine = 0;                    // 0..8
    int column = 64, row = 32;           // the free cursor's graph dot
    int cornerColumn = 0, cornerRow = 0; // a box's first corner
};

// What a calculation found, shown until the next key: a title ("Zero Y1") and its lines, and for an integral
// the bounds between which the area is shaded.
struct Answer {
    std::string title;
    std::vector<std::string> lines;
    std::optional<std::array<double, 2>> shaded;
};

using FunctionList = std::array<std::optional<Function>, FunctionCount>;

struct PlotModel {
    Mode mode = Mode::Function;
    std::array<FunctionList, ModeCount> lists; // each mode's own functions
    Window window;
    std::optional<Window> previousWindow; // before the last zoom

    bool axes = true;
    bool grid = false;
    Screen screen = Screen::Functions;
    bool tracing = false;
    int traceColumn = 64;          // 1..127
    std::optional<double> cursorX; // a calculation's x, where the cursor stands in traceColumn
    int traceStep = 0;             // parametric and polar: the trace's k, t = Tmin + k * Tstep
    int current = 0;               // the function traced, 0..3
    int windowLine = 0;            // in the window editor: 0..5, or 0..8 with the parameter's values
    int functionLine = 0;          // 0..3 in the function editor
    std::int64_t tableRow = 0;     // the table's first row: x = Xmin + tableRow * step
    int tableFunction = 0;         // the first function the table shows, counted among the defined ones
    bool typing = false;           // a value, function or number being typed on the text screen
    LineEdit entry;
    std::string message; // shown until the next key
    Calculating calculating;
    Zooming zooming;
    std::optional<Answer> answer; // shown until the next key
    bool integralSign = true;     // the text font has the sign at IntegralSign
};

// The text font's integral sign.
inline constexpr char IntegralSign = '\xA3';

// A model without functions, in the window.
PlotModel MakeModel(const Window& start, Mode mode = Mode::Function);

// The current mode's functions.
FunctionList& Functions(PlotModel& model);
const FunctionList& Functions(const PlotModel& model);

// The name of function `index` in a mode: Y1 (function), XY1 (parametric), r1 (polar).
std::string FunctionName(Mode mode, int index);

// Sets function `index` of the current mode from its text; an empty text clears it. Gives the message
// ("Y2: error at 5: ...") when the text is refused, in which case the function is kept as it was, and the
// fault itself in `fault` when given.
std::optional<std::string> SetFunction(PlotModel& model, int index, const std::string& text,
                                       ExpressionError* fault = nullptr);

// The step of the table: Xscl, or one dot when Xscl is 0.
double TableStep(const Window& window);

} // namespace calcplot
