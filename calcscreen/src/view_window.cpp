// The view window that ties world coordinates to graph dots, and the plot position.
#include "state.hpp"

#include <calcscreen/arith/extended.hpp>

namespace calcscreen {

// SetViewWindow stores the limits and derives the size of one dot from them, which ColumnToX and
// RowToY then use to turn dot indexes into world coordinates.
void SetViewWindow(double Xmin, double Xmax, double Xscl, double Ymin, double Ymax, double Yscl,
                   double TThetaMin, double TThetaMax, double TThetaPitch)
{
    ViewWindowRecord& w = State.graph.window;
    w.Xmin = Xmin;
    w.Xmax = Xmax;
    w.Xscl = Xscl;
    // 127 columns have 126 gaps between them: -6.3 to 6.3 gives 0.1 per dot.
    w.Xdot = ToDouble((Extended(w.Xmax) - w.Xmin) / 126);
    w.Ymin = Ymin;
    w.Ymax = Ymax;
    w.Yscl = Yscl;
    w.Ydot = ToDouble((Extended(w.Ymax) - w.Ymin) / 62);
    w.TThetaMin = TThetaMin;
    w.TThetaMax = TThetaMax;
    w.TThetaPitch = TThetaPitch;
    ClearGraph();
}

double ColumnToX(std::uint8_t column)
{
    const ViewWindowRecord& w = State.graph.window;
    // Column 0 stands for the current plot column; column 1 lies at Xmin.
    const int c = column == 0 ? State.graph.plot.column : column;
    return ToDouble(Extended(c - 1) * w.Xdot + w.Xmin);
}

double RowToY(std::uint8_t row)
{
    const ViewWindowRecord& w = State.graph.window;
    const int r = row == 0 ? State.graph.plot.row : row;
    return ToDouble(Extended(r - 1) * w.Ydot + w.Ymin);
}

} // namespace calcscreen
