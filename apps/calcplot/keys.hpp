// What a key does to the model.
#pragma once

#include "key.hpp"
#include "plot_model.hpp"

namespace calcplot {

// Changes the model for one key; true when the key ends the program (Esc or Q, except while typing, in the
// calculate menu, where Esc leaves it, and while a calculation asks a question).
bool HandleKey(PlotModel& model, Key key);

// Left or Right along the traced curve: starts the trace, or steps a column (function mode, scrolling at the
// pane's edge) or a step of t (parametric and polar mode).
void MoveTrace(PlotModel& model, int direction);

} // namespace calcplot
