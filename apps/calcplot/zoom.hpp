// The zoom menu (Z): a box from two corners, zoom in and out about a point, the preset windows (standard,
// trigonometric, integer, square, fit) and the previous window; and + and -, zoom about the trace cursor.
#pragma once

#include "key.hpp"
#include "plot_model.hpp"

#include <array>

namespace calcplot {

// The menu's entries, as it lists them after their digits.
inline constexpr std::array<const char*, ZoomChoiceCount> ZoomChoiceNames = {
    "box", "in", "out", "standard", "trig", "integer", "square", "fit", "previous"};

// Z: the menu, its free cursor where the trace cursor stands (or in the middle).
void OpenZoom(PlotModel& m);

// A key while the zoom menu is open: a choice (a digit, or Up/Down and Enter), or for a point the free
// cursor's arrows and Enter; Esc leaves.
void ZoomKey(PlotModel& m, Key key);

// Zoom by 2 about the trace cursor, or the window's centre when not tracing: + (in) and - (out).
void ZoomAboutTrace(PlotModel& m, bool in);

// The free cursor's world point, x and y as the trace shows a column's x (within rounding of a round
// number, that number).
double FreeCursorX(const PlotModel& m);
double FreeCursorY(const PlotModel& m);

} // namespace calcplot
