// calcplot's whole state: the functions, the view window, what the text screen shows and the trace cursor.
// The screen is drawn from it afresh after every key (DrawModel), and keys change only it (HandleKey).
#pragma once

#include "expression.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace calcplot {

inline constexpr int FunctionCount = 4;

struct Window {
    double xmin = 1, xmax = 127, xscl = 0, ymin = 1, ymax = 63, yscl = 0;
    bool operator==(const Window&) const = default;
};

// Why the program refuses a window, or nothing when it can show it: finite values, min below max, spacings
// 0 or more, and dots far enough apart that neighbouring columns and rows stand for different values.
std::optional<std::string> WindowProblem(const Window& window);

// The world width of a graph column and height of a graph row, as the library's Xdot and Ydot.
double DotWidth(const Window& window);
double DotHeight(const Window& window);

// The world x of graph column c and y of graph row r, as the library's ColumnToX and RowToY give them.
double ColumnX(const Window& window, int column);
double RowY(const Window& window, int row);

// How far the window's arithmetic may leave a computed x (or y) of this axis from the number it stands for:
// a few units in the last place of the axis's larger bound, and well under a dot.
double RoundingSlack(double minimum, double maximum, int divisor);

enum class Screen { Functions, WindowEditor, FunctionEditor, Table };

struct PlotModel {
    std::array<std::optional<Function>, FunctionCount> functions;
    Window window;
    Window startWindow;
    bool axes = true;
    bool grid = false;
    Screen screen = Screen::Functions;
    bool tracing = false;
    int traceColumn = 64;      // 1..127
    int current = 0;           // the function traced, 0..3
    int windowLine = 0;        // 0..5 in the window editor
    int functionLine = 0;      // 0..3 in the function editor
    std::int64_t tableRow = 0; // the table's first row: x = Xmin + tableRow * step
    int tableFunction = 0;     // the first function the table shows, counted among the defined ones
    bool typing = false;       // a value or function being typed on the text screen
    std::string entry;
    std::string message; // shown until the next key
};

// A model without functions, with the window as both start and current window.
PlotModel MakeModel(const Window& start);

// Sets function `index` from its text; an empty text clears it. Gives the message ("Y2: error at 5: ...")
// when the text is refused, in which case the function is kept as it was.
std::optional<std::string> SetFunction(PlotModel& model, int index, const std::string& text);

// The step of the table: Xscl, or one dot when Xscl is 0.
double TableStep(const Window& window);

} // namespace calcplot
