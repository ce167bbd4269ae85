// The table's columns and their number formats.
#include "table.hpp"

#include "number_format.hpp"
#include "parameter.hpp"

#include <calcscreen/arith/extended.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace calcplot {

namespace {

struct CellFormat {
    bool exponent = false;
    int places = 0; // decimal places, or significant digits in exponent form
};

std::string Written(double value, CellFormat format)
{
    if (!std::isfinite(value)) {
        return "--";
    }
    return format.exponent ? FormatExponent(value, format.places) : FormatFixed(value, format.places);
}

// Whether `text` keeps enough of the value: two significant digits, or the value as the trace writes it.
bool ShowsEnough(double value, const std::string& text)
{
    const std::size_t first = text.find_first_not_of("-0.");
    const auto significant = first == std::string::npos
                                 ? 0
                                 : std::count_if(text.begin() + static_cast<std::ptrdiff_t>(first),
                                                 text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return value == 0 || significant >= 2 || text == FormatNumber(value);
}

// The decimal places a value needs, written with up to ten significant digits; 0 in exponent form.
int PlacesNeeded(double value)
{
    const std::string text = FormatNumber(value);
    const std::size_t point = text.find('.');
    return text.find('E') != std::string::npos || point == std::string::npos
               ? 0
               : static_cast<int>(text.size() - point - 1);
}

// One format for all of a column's values within `width` characters, or nothing when none fits.
std::optional<CellFormat> ColumnFormat(const std::vector<double>& values, std::size_t width)
{
    int needed = 0;
    for (const double value : values) {
        if (std::isfinite(value)) {
            needed = std::max(needed, PlacesNeeded(value));
        }
    }
    const auto fits = [&](CellFormat format) {
        return std::all_of(values.begin(), values.end(), [&](double value) {
            const std::string text = Written(value, format);
            return text.size() <= width &&
                   (format.exponent || !std::isfinite(value) || ShowsEnough(value, text));
        });
    };
    for (int places = needed; places >= 0; --places) {
        if (fits({false, places})) {
            return CellFormat{false, places};
        }
    }
    for (int digits = 10; digits >= 1; --digits) {
        if (fits({true, digits})) {
            return CellFormat{true, digits};
        }
    }
    return std::nullopt;
}

std::string RightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A column's cells: within its width less the space before it, or the whole width where nothing else fits.
std::vector<std::string> Cells(const std::vector<double>& values, std::size_t width, bool first)
{
    auto format = ColumnFormat(values, first ? width : width - 1);
    if (!format && !first) {
        format = ColumnFormat(values, width);
    }
    std::vector<std::string> cells;
    for (const double value : values) {
        cells.push_back(RightAligned(Written(value, format.value_or(CellFormat{true, 1})), width));
    }
    return cells;
}

// How many functions the table shows at a time.
std::size_t Shown(const PlotModel& m) { return m.mode == Mode::Function ? TableFunctionsShown : 1; }

} // namespace

double TableX(const PlotModel& m, int row)
{
    const bool ofT = m.mode != Mode::Function;
    return calcscreen::ToDouble(calcscreen::Extended(m.tableRow + row) *
                                    (ofT ? m.window.tstep : TableStep(m.window)) +
                                (ofT ? m.window.tmin : m.window.xmin));
}

std::vector<int> TableFunctions(const PlotModel& m)
{
    std::vector<int> defined;
    for (int i = 0; i < FunctionCount; ++i) {
        if (Functions(m)[static_cast<std::size_t>(i)]) {
            defined.push_back(i);
        }
    }
    const auto first = static_cast<std::size_t>(std::clamp(m.tableFunction, 0, LastTableFunction(m)));
    const std::size_t last = std::min(defined.size(), first + Shown(m));
    return {defined.begin() + static_cast<std::ptrdiff_t>(first),
            defined.begin() + static_cast<std::ptrdiff_t>(last)};
}

int LastTableFunction(const PlotModel& m)
{
    const FunctionList& functions = Functions(m);
    const auto defined =
        std::count_if(functions.begin(), functions.end(), [](const auto& f) { return f.has_value(); });
    return std::max(0, static_cast<int>(defined) - static_cast<int>(Shown(m)));
}

void WriteTable(const PlotModel& m, TextLines& lines)
{
    const std::vector<int> shown = TableFunctions(m);
    const bool ofT = m.mode != Mode::Function;
    // The line shared out among the variable and the values, the variable first to get any spare.
    const std::size_t columns = ofT ? 3 : shown.size() + 1;
    std::vector<std::size_t> widths(columns, TextColumns / columns);
    widths[0] += TextColumns % columns;

    std::vector<double> xs;
    const double slack = ofT ? ParameterSlack(m.window) : RoundingSlack(m.window.xmin, m.window.xmax, 126);
    for (int row = 0; row < TableRows; ++row) {
        xs.push_back(RoundNumberNear(TableX(m, row), slack));
    }
    const std::vector<std::string> xCells = Cells(xs, widths[0], true);
    std::vector<double> evaluated; // at the x (or t) each row shows
    for (std::size_t row = 0; row < xCells.size(); ++row) {
        evaluated.push_back(std::isfinite(xs[row]) ? std::strtod(xCells[row].c_str(), nullptr) : xs[row]);
    }
    lines[0] = RightAligned(ofT ? "T" : "X", widths[0]);
    for (std::size_t row = 0; row < xCells.size(); ++row) {
        lines[row + 1] = xCells[row];
    }
    // The columns: each function's values, or in parametric and polar mode the one function's X and Y.
    std::vector<std::pair<std::string, std::vector<double>>> shownColumns;
    for (const int index : shown) {
        const Function& function = *Functions(m)[static_cast<std::size_t>(index)];
        const std::string number = std::to_string(index + 1);
        std::vector<double> first;
        std::vector<double> second;
        for (const double x : evaluated) {
            if (ofT) {
                const CurvePoint point = PointAt(function, m.mode, x);
                first.push_back(point.x);
                second.push_back(point.y);
            } else {
                first.push_back(function(x));
            }
        }
        shownColumns.emplace_back((ofT ? "X" : "Y") + number, first);
        if (ofT) {
            shownColumns.emplace_back("Y" + number, second);
        }
    }
    for (std::size_t i = 0; i < shownColumns.size(); ++i) {
        lines[0] += RightAligned(shownColumns[i].first, widths[i + 1]);
        const std::vector<std::string> cells = Cells(shownColumns[i].second, widths[i + 1], false);
        for (std::size_t row = 0; row < cells.size(); ++row) {
            lines[row + 1] += cells[row];
        }
    }
    if (!m.message.empty()) {
        lines[6] = m.message.substr(0, TextColumns);
    }
}

} // namespace calcplot
