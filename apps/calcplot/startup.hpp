// calcplot's start: the functions and the window given on the command line.
#pragma once

#include "plot_model.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace calcplot {

// "XMIN,XMAX,XSCL,YMIN,YMAX,YSCL[,TMIN,TMAX,TSTEP]": six or nine numbers (or expressions without x) the
// program can show; without the last three the parameter runs over 0..2pi in steps of pi/24.
std::variant<Window, std::string> ParseWindow(const std::string& text);

// "function", "parametric" or "polar".
std::optional<Mode> ParseMode(const std::string& text);

// The model for up to four expressions of the mode, the first function first, over the start window; the
// function editor when there are none. The message names the first refused expression ("Y2: error at 5:
// ...").
std::variant<PlotModel, std::string> StartModel(const std::vector<std::string>& expressions,
                                                const Window& start, bool grid, bool axes,
                                                Mode mode = Mode::Function);

} // namespace calcplot
