// The model's window arithmetic: done as the library does it (in the extended type, rounded to double where
// stored), so that the columns the model reasons about are the dots the library draws.
#include "plot_model.hpp"

#include <calcscreen/arith/extended.hpp>

#include <algorithm>
#include <cmath>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;

namespace {

// The divisor counts the gaps between dots, not the dots: 126 for 127 columns, 62 for 63 rows. The
// width is rounded to double here, and the callers compute with that rounded width.
double Dot(double minimum, double maximum, int divisor)
{
    return ToDouble((Extended(maximum) - minimum) / divisor);
}

// Whether an axis can be shown: neighbouring dots stand for different values at both ends.
bool Resolvable(double minimum, double maximum, double dot)
{
    // Far from zero a dot can vanish in rounding: with Xmin 1e16 and Xmax 1e16 + 64 a dot is about
    // 0.5, but doubles there lie 2 apart, so Xmin plus a dot is Xmin again and the axis is
    // refused.
    return std::isfinite(dot) && dot > 0 && ToDouble(Extended(minimum) + dot) > minimum &&
           ToDouble(Extended(maximum) - dot) < maximum;
}

} // namespace

double DotWidth(const Window& window) { return Dot(window.xmin, window.xmax, 126); }

double DotHeight(const Window& window) { return Dot(window.ymin, window.ymax, 62); }

double ColumnX(const Window& window, int column)
{
    // Column 1 stands for Xmin itself, hence column - 1. In the standard window column 64 gives 63
    // * 0.1 - 6.3 = 0.
    return ToDouble(Extended(column - 1) * Dot(window.xmin, window.xmax, 126) + window.xmin);
}

double RowY(const Window& window, int row)
{
    return ToDouble(Extended(row - 1) * Dot(window.ymin, window.ymax, 62) + window.ymin);
}

int NearestColumn(const Window& window, double x)
{
    // As the library places a plotted point: half a dot and more goes to the next column.
    const Extended offset = (Extended(x) - window.xmin) / Dot(window.xmin, window.xmax, 126) + 0.5;
    // Negated so that a NaN offset also ends at column 1, along with x left of the window.
    if (!(offset >= 1)) {
        return 1;
    }
    // The bound is tested before the conversion, so a huge offset never reaches the int. In the
    // standard window x = 0 gives offset 63.5, floor 63, column 64.
    return offset < 126 ? static_cast<int>(calcscreen::FloorLong(offset)) + 1 : 127;
}

double RoundingSlack(double minimum, double maximum, int divisor)
{
    const double units = std::ldexp(std::max(std::fabs(minimum), std::fabs(maximum)), -48);
    // The cap of an eighth of a dot takes over in narrow windows far from zero, where the bounds
    // are large beside the dot.
    return std::min(units, std::fabs(Dot(minimum, maximum, divisor)) / 8);
}

std::optional<std::string> WindowProblem(const Window& w)
{
    for (const double value : {w.xmin, w.xmax, w.xscl, w.ymin, w.ymax, w.yscl, w.tmin, w.tmax, w.tstep}) {
        if (!std::isfinite(value)) {
            return "Not a finite number";
        }
    }
    if (!(w.xmin < w.xmax)) {
        return "Needs Xmin < Xmax";
    }
    if (!(w.ymin < w.ymax)) {
        return "Needs Ymin < Ymax";
    }
    if (w.xscl < 0) {
        return "Needs Xscl >= 0";
    }
    if (w.yscl < 0) {
        return "Needs Yscl >= 0";
    }
    if (!(w.tmin < w.tmax)) {
        return "Needs Tmin < Tmax";
    }
    if (!(w.tstep > 0)) {
        return "Needs Tstep > 0";
    }
    // Tstep is known to be positive by now, so the division is sound. The default range gives 2pi
    // / (pi/24) = 48 steps.
    if (!(ToDouble((Extended(w.tmax) - w.tmin) / w.tstep) <= MaxParameterSteps)) {
        return "Tstep too small: at most " + std::to_string(MaxParameterSteps) + " steps";
    }
    if (!Resolvable(w.xmin, w.xmax, Dot(w.xmin, w.xmax, 126)) ||
        !Resolvable(w.ymin, w.ymax, Dot(w.ymin, w.ymax, 62))) {
        return "Window too small";
    }
    return std::nullopt;
}

std::vector<WindowField> WindowFields(Mode mode)
{
    std::vector<WindowField> fields;
    if (mode != Mode::Function) {
        fields = {{"Tmin", &Window::tmin}, {"Tmax", &Window::tmax}, {"Tstep", &Window::tstep}};
    }
    for (const WindowField field : {WindowField{"Xmin", &Window::xmin}, WindowField{"Xmax", &Window::xmax},
                                    WindowField{"Xscl", &Window::xscl}, WindowField{"Ymin", &Window::ymin},
                                    WindowField{"Ymax", &Window::ymax}, WindowField{"Yscl", &Window::yscl}}) {
        fields.push_back(field);
    }
    return fields;
}

PlotModel MakeModel(const Window& start, Mode mode)
{
    PlotModel model;
    model.mode = mode;
    model.window = start;
    return model;
}

// The mode's enum value is the index, so the order of Mode fixes which list belongs to which mode.
FunctionList& Functions(PlotModel& model) { return model.lists[static_cast<std::size_t>(model.mode)]; }

const FunctionList& Functions(const PlotModel& model)
{
    return model.lists[static_cast<std::size_t>(model.mode)];
}

std::string FunctionName(Mode mode, int index)
{
    // In the order of Mode, which indexes it.
    constexpr const char* Prefixes[] = {"Y", "XY", "r"};
    return Prefixes[static_cast<int>(mode)] + std::to_string(index + 1);
}

std::optional<std::string> SetFunction(PlotModel& model, int index, const std::string& text,
                                       ExpressionError* fault)
{
    // The index is not checked: callers must pass 0..3.
    auto& slot = Functions(model)[static_cast<std::size_t>(index)];
    if (text.find_first_not_of(' ') == std::string::npos) {
        slot.reset();
        return std::nullopt;
    }
    // Compiled apart from the slot, which is replaced only on success, so a refused text leaves
    // the old function working.
    auto compiled = model.mode == Mode::Parametric
                        ? CompilePair(text)
                        : CompileFunction(text, model.mode == Mode::Function ? Variable::X : Variable::T);
    if (const auto* error = std::get_if<ExpressionError>(&compiled)) {
        if (fault != nullptr) {
            *fault = *error;
        }
        return FunctionName(model.mode, index) + ": " + Describe(*error);
    }
    slot = std::get<Function>(std::move(compiled));
    return std::nullopt;
}

double TableStep(const Window& window)
{
    // A step of 0 would give every table row the same x.
    return window.xscl > 0 ? window.xscl : Dot(window.xmin, window.xmax, 126);
}

} // namespace calcplot
