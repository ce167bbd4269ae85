// The view window that ties world coordinates to graph dots, and the plot position.
#include <calcscreen/arith/extended.hpp>
#include "state.hpp"

namespace calcscreen {

ViewWindowRecord ViewWindowState{};
std::uint16_t PlotColumnState = 0, PlotRowState = 0, PrevPlotColumnState = 0, PrevPlotRowState = 0;

const ViewWindowRecord& ViewWindow = ViewWindowState;
const std::uint16_t& PlotColumn = PlotColumnState;
const std::uint16_t& PlotRow = PlotRowState;
const std::uint16_t& PrevPlotColumn = PrevPlotColumnState;
const std::uint16_t& PrevPlotRow = PrevPlotRowState;

void SetViewWindow(double Xmin, double Xmax, double Xscl, double Ymin, double Ymax, double Yscl,
                   double TThetaMin, double TThetaMax, double TThetaPitch)
{
    ViewWindowRecord& w = ViewWindowState;
    w.Xmin = Xmin;
    w.Xmax = Xmax;
    w.Xscl = Xscl;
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
    const int c = column == 0 ? PlotColumnState : column;
    return ToDouble(Extended(c - 1) * ViewWindowState.Xdot + ViewWindowState.Xmin);
}

double RowToY(std::uint8_t row)
{
    const int r = row == 0 ? PlotRowState : row;
    return ToDouble(Extended(r - 1) * ViewWindowState.Ydot + ViewWindowState.Ymin);
}

} // namespace calcscreen
