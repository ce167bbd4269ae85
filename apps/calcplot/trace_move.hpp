// Moving the trace along the curve, and which function it traces.
#pragma once

#include "plot_model.hpp"

namespace calcplot {

// Left or Right along the traced curve: starts the trace, or steps a column (function mode, scrolling at the
// pane's edge) or a step of t (parametric and polar mode).
void MoveTrace(PlotModel& model, int direction);

// The next defined function from `from` in direction `step` (1 or -1), `from` itself last; -1 when none.
int NextDefined(const PlotModel& model, int from, int step);

} // namespace calcplot
