// The calculate menu on the traced function of function mode: value, zero, minimum, maximum, intersect,
// dy/dx and integral; its keys, the questions each asks, and the answers.
#pragma once

#include "key.hpp"
#include "plot_model.hpp"

#include <array>
#include <vector>

namespace calcplot {

// The menu's entries, as it lists them after their digits.
inline constexpr std::array<const char*, CalculationCount> CalculationNames = {
    "value", "zero", "minimum", "maximum", "intersect", "dy/dx", "integral"};

// C: the menu, for the traced function (or the first defined one).
void OpenCalculate(PlotModel& m);

// A key while a calculation is under way and no line is typed: the menu's choice (a digit, or Up/Down and
// Enter), the second function, a bound from the cursor (Left/Right, then Enter) or the first character of
// one typed; Esc leaves. True when the key ends the program (Q in the menu).
bool CalculateKey(PlotModel& m, Key key);

// Enter on a number typed for a calculation: the value's X, or a bound.
void TakeTyped(PlotModel& m);

// Esc on a number typed for a calculation: the value leaves the calculation, a bound goes back to the cursor.
void DropTyped(PlotModel& m);

// The calculation between the bounds (zero, minimum, maximum, intersect, integral): its answer with the
// cursor on it, or the message why there is none.
void Calculate(PlotModel& m, double left, double right);

// The points a calculation between bounds looks at first: the bounds, and every column's x the trace shows
// that lies between them, in order.
std::vector<double> CalculationSamples(const Window& window, double left, double right);

// The value at x, with the cursor there; the slope at the cursor.
void CalculateValue(PlotModel& m, double x);
void CalculateSlope(PlotModel& m);

} // namespace calcplot
