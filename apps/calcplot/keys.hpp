// What a key does to the model.
#pragma once

#include "key.hpp"
#include "plot_model.hpp"

namespace calcplot {

// Changes the model for one key; true when the key ends the program (Esc or Q, except while typing, in the
// calculate menu, where Esc leaves it, while a calculation asks a question, and in the zoom menu and its
// questions, which Esc leaves).
bool HandleKey(PlotModel& model, Key key);

} // namespace calcplot
