// The table: X and two functions at a time under headings, six rows, each column in one number format.
#pragma once

#include "plot_model.hpp"
#include "text_lines.hpp"

#include <vector>

namespace calcplot {

inline constexpr int TableRows = 6;
inline constexpr std::size_t TableFunctionsShown = 2;

// The x (or in parametric and polar mode the t) of table row `row` (0..5) as computed: Xmin + (tableRow +
// row) * step, or Tmin + (tableRow + row) * Tstep.
double TableX(const PlotModel& model, int row);

// The functions the table shows, from the model's first shown one: at most two of the defined ones, or one
// in parametric and polar mode, whose X and Y it shows.
std::vector<int> TableFunctions(const PlotModel& model);

// The largest first shown function Left and Right may bring the table to.
int LastTableFunction(const PlotModel& model);

// The seven lines: the headings (X Y1 Y2, or T X1 Y1), then a row for each x (or t), its function values
// evaluated at exactly the x the row shows. A column is written with one number of places, the most that fit
// where a value needs them and each value keeps two significant digits (or its own value); in exponent form
// where no such number exists. An undefined value shows as "--". A message takes the last line.
void WriteTable(const PlotModel& model, TextLines& lines);

} // namespace calcplot
