// What the text screen shows for a model: seven lines of at most 21 characters.
#pragma once

#include "plot_model.hpp"
#include "text_lines.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace calcplot {

TextLines TextScreen(const PlotModel& model);

// The pen each line is written in: the lines naming a function (Y1=... in the list and the function editor,
// "Trace Y1", a calculation's question or answer) in the function's own, the others in the text pen.
std::array<std::uint8_t, TextLineCount> LinePens(const PlotModel& model);

// Where the cursor of a line being typed stands: its line and column (a "_" shows there at the line's end
// and on a space), or nothing when no line is typed.
struct TextCell {
    std::size_t line = 0, column = 0;
};
std::optional<TextCell> TypingCursor(const PlotModel& model);

} // namespace calcplot
