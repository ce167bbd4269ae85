// The library's drawing operations under their Python names. Integer arguments are checked against the
// range of the library's parameter types; positions outside the screen or pane are the library's to drop.
#include "arrays.hpp"
#include "bindings.hpp"
#include "int_arg.hpp"

#include <calcscreen/calcscreen.hpp>

#include <algorithm>
#include <cstdint>

namespace nb = nanobind;

namespace calcscreen::python {

namespace {

// Registers the library's drawing functions with the Python module in three groups: screen, graph
// and text. Functions that take no arguments or only reals are bound directly. Those with integers
// go through a lambda that checks each one under its Python name before it becomes the library's
// narrower type. The bindings keep no state of their own; the pen colour, plot position and text
// cursor stay in the library, so the order of the Python calls matters.
std::uint16_t Coordinate(IntArg argument, const char* name)
{
    return CheckedInt<std::uint16_t>(argument, name);
}

void BindScreenOperations(nb::module_& m)
{
    m.def("set_video_mode", &SetVideoMode, "Switch to graphics mode: every pixel 0, the default palette.");
    m.def(
        "set_palette_entry",
        [](IntArg index, IntArg red, IntArg green, IntArg blue) {
            // Every check finishes before the library is called, so a bad component leaves the
            // palette as it was. With several bad arguments, which one is reported first is not
            // fixed.
            SetPaletteEntry(CheckedByte(index, "index"), CheckedByte(red, "red"), CheckedByte(green, "green"),
                            CheckedByte(blue, "blue"));
        },
        nb::arg("index"), nb::arg("red"), nb::arg("green"), nb::arg("blue"),
        "Set palette entry index (0..255); the display keeps the low six bits of each component.");
    m.def(
        "or_pixel",
        [](IntArg x, IntArg y, IntArg value) {
            // The coordinates are checked against the 16-bit type, not the screen: x = 400 passes
            // and is left to OrPixel to drop.
            OrPixel(Coordinate(x, "x"), Coordinate(y, "y"), CheckedByte(value, "value"));
        },
        nb::arg("x"), nb::arg("y"), nb::arg("value"),
        "OR value into screen pixel (x, y); a pixel off the 320 x 200 screen changes nothing.");
    m.def("clear_lower_left_pane", &ClearLowerLeftPane,
          "Blank the lower left pane and reset the pen colour to 4.");
    m.def("clear_lower_right_pane", &ClearLowerRightPane, "Blank the lower right pane.");
    m.def(
        "draw_line",
        [](IntArg x1, IntArg y1, IntArg x2, IntArg y2, IntArg colour) {
            DrawLine(Coordinate(x1, "x1"), Coordinate(y1, "y1"), Coordinate(x2, "x2"), Coordinate(y2, "y2"),
                     CheckedByte(colour, "colour"));
        },
        nb::arg("x1"), nb::arg("y1"), nb::arg("x2"), nb::arg("y2"), nb::arg("colour"),
        "OR colour into the screen pixels of the line from (x1, y1) to (x2, y2).");
    m.def("init_screen", &InitScreen,
          "Graphics mode and the whole display: pane palette, text and graph screens, lower panes, frame.");
}

void BindGraphOperations(nb::module_& m)
{
    // Names are matched to the parameters by position, so this list must keep the order of
    // SetViewWindow. The last three default to 0, so six values are enough for a plain graph.
    m.def("set_view_window", &SetViewWindow, nb::arg("xmin"), nb::arg("xmax"), nb::arg("xscl"),
          nb::arg("ymin"), nb::arg("ymax"), nb::arg("yscl"), nb::arg("tmin") = 0.0, nb::arg("tmax") = 0.0,
          nb::arg("tpitch") = 0.0,
          "Set the view window (world ranges and tick spacings; 0 for no ticks), then clear the graph.");
    // The check covers the byte type and not the columns 1..127, which lets 0 through with its
    // special meaning.
    m.def(
        "column_to_x", [](IntArg column) { return ColumnToX(CheckedByte(column, "column")); },
        nb::arg("column"), "The world x of graph column 1..127; 0 means the current plot column.");
    m.def(
        "row_to_y", [](IntArg row) { return RowToY(CheckedByte(row, "row")); }, nb::arg("row"),
        "The world y of graph row 1..63; 0 means the current plot row.");
    m.def("clear_graph", &ClearGraph,
          "Blank the graph screen, lay the background picture, draw axes and grid as set; pen colour back to "
          "4.");
    m.def(
        "_overlay_picture",
        [](const PictureArray& picture) {
            // The library takes its own Picture type, so the array is copied into one.
            // PictureArray admits only 64 x 128 bytes in C order, so a flat copy keeps every dot
            // in place: row 2, column 5 is byte 2 * 128 + 5 = 261 in both.
            Picture copy{};
            std::copy_n(picture.data(), copy.size(), copy.begin());
            OverlayPicture(copy);
        },
        nb::arg("picture"), "OR a 64 x 128 picture into the graph pane.");
    m.def(
        "or_graph_dot",
        [](IntArg column, IntArg row) {
            // These are signed, unlike Coordinate, so a dot left of or above the pane can be
            // passed and simply draws nothing.
            OrGraphDot(CheckedInt<std::int16_t>(column, "column"), CheckedInt<std::int16_t>(row, "row"));
        },
        nb::arg("column"), nb::arg("row"),
        "OR the pen colour into graph pane dot (column, row), counted from the pane's top left; outside the "
        "pane nothing changes.");
    m.def("horizontal_at", &HorizontalAt, nb::arg("y"),
          "Draw a horizontal line across the graph at world y.");
    m.def("vertical_at", &VerticalAt, nb::arg("x"), "Draw a vertical line across the graph at world x.");
    m.def("plot_point", &PlotPoint, nb::arg("x"), nb::arg("y"),
          "Plot world point (x, y) in the pen colour; it becomes the current plot position (or none, outside "
          "the graph).");
    // Takes no points itself: it uses the positions left by earlier plot_point calls, so a curve
    // calls it after each point.
    m.def("connect_plots", &ConnectPlots, "Join the previous plot position to the current one with a line.");
    m.def(
        "draw_graph_char",
        [](IntArg x, IntArg y, IntArg code) {
            // DrawGraphChar advances its first argument in place, so it needs a variable of
            // exactly this type. Passing the returned x to the next call sets characters side by
            // side.
            std::uint16_t column = Coordinate(x, "x");
            DrawGraphChar(column, Coordinate(y, "y"), CheckedByte(code, "code"));
            return column;
        },
        nb::arg("x"), nb::arg("y"), nb::arg("code"),
        "Draw graph-font character code with its top left at pane dot (x, y); returns the x after it (x "
        "itself "
        "when it does not fit).");
}

void BindTextOperations(nb::module_& m)
{
    m.def("clear_text_pane", &ClearTextPane, "Blank the text screen and put the cursor at its top left.");
    // Goes through a lambda for the check on code; the operations without arguments around it need
    // none.
    m.def(
        "put_text_char", [](IntArg code) { PutTextChar(CheckedByte(code, "code")); }, nb::arg("code"),
        "Write text-font character code at the cursor and advance it, wrapping and scrolling.");
    m.def("text_new_line", &TextNewLine,
          "Move the cursor to the next line's start, scrolling on the last line.");
    m.def("scroll_text", &ScrollText, "Scroll the text screen up one line.");
}

} // namespace

// The groups do not depend on each other, so a new operation can go into whichever fits.
void BindDrawing(nb::module_& module)
{
    BindScreenOperations(module);
    BindGraphOperations(module);
    BindTextOperations(module);
}

} // namespace calcscreen::python
