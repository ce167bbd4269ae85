// What the text screen shows for a model: seven lines of at most 21 characters.
#pragma once

#include "plot_model.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace calcplot {

inline constexpr std::size_t TextColumns = 21;
inline constexpr std::size_t TextLineCount = 7;
using TextLines = std::array<std::string, TextLineCount>;

TextLines TextScreen(const PlotModel& model);

// The pen each line is written in: the lines naming a function (Y1=... in the list and the function editor,
// "Trace Y1", a calculation's question or answer) in the function's own, the others in the text pen.
std::array<std::uint8_t, TextLineCount> LinePens(const PlotModel& model);

} // namespace calcplot
