// calcplot's start: the functions and the window given on the command line.
#pragma once

#include "plot_model.hpp"

#include <string>
#include <variant>
#include <vector>

namespace calcplot {

// "XMIN,XMAX,XSCL,YMIN,YMAX,YSCL": six numbers (or expressions without x) the program can show.
std::variant<Window, std::string> ParseWindow(const std::string& text);

// The model for up to four expressions, Y1 first, over the start window; the function editor when there are
// none. The message names the first refused expression ("Y2: error at 5: ...").
std::variant<PlotModel, std::string> StartModel(const std::vector<std::string>& expressions,
                                                const Window& start, bool grid, bool axes);

} // namespace calcplot
