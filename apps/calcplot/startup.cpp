// The command line's functions and window turned into the first model.
#include "startup.hpp"

namespace calcplot {

std::variant<Window, std::string> ParseWindow(const std::string& text)
{
    constexpr const char* Names[] = {"XMIN", "XMAX", "XSCL", "YMIN", "YMAX", "YSCL", "TMIN", "TMAX", "TSTEP"};
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Empty pieces are kept and counted, so a trailing comma after six values makes seven
        // fields. Every comma separates, even one inside an expression.
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // This also bounds the loop below, which indexes Names and values, both nine long.
    if (fields.size() != 6 && fields.size() != 9) {
        return "--window needs six values XMIN,XMAX,XSCL,YMIN,YMAX,YSCL, or nine with TMIN,TMAX,TSTEP, not " +
               std::to_string(fields.size());
    }
    Window window;
    // The six zeros are always overwritten, since at least six fields are present; only the
    // parameter's defaults can survive.
    double values[9] = {0, 0, 0, 0, 0, 0, window.tmin, window.tmax, window.tstep};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto value = EvaluateNumber(fields[i]);
        if (const auto* error = std::get_if<ExpressionError>(&value)) {
            return std::string("--window: ") + Names[i] + " \"" + fields[i] +
                   "\" is not a number: " + Describe(*error);
        }
        values[i] = std::get<double>(value);
    }
    // The values go in by position, so Names, this list and the declaration order of Window's
    // members must agree.
    window = {values[0], values[1], values[2], values[3], values[4],
              values[5], values[6], values[7], values[8]};
    if (const auto problem = WindowProblem(window)) {
        return "--window " + text + ": " + *problem;
    }
    return window;
}

std::optional<Mode> ParseMode(const std::string& text)
{
    constexpr const char* Names[] = {"function", "parametric", "polar"};
    // Names follows the order of Mode's enumerators, which makes the cast valid. The match is
    // exact, so "Polar" gives nothing.
    for (int mode = 0; mode < ModeCount; ++mode) {
        if (text == Names[mode]) {
            return static_cast<Mode>(mode);
        }
    }
    return std::nullopt;
}

std::variant<PlotModel, std::string> StartModel(const std::vector<std::string>& expressions,
                                                const Window& start, bool grid, bool axes, Mode mode)
{
    // The count must be checked before the loop, because SetFunction indexes the four slots with
    // whatever number it gets.
    if (expressions.size() > FunctionCount) {
        return "at most " + std::to_string(FunctionCount) + " functions, " + FunctionName(mode, 0) + " to " +
               FunctionName(mode, FunctionCount - 1) + "; " + std::to_string(expressions.size()) +
               " were given";
    }
    PlotModel model = MakeModel(start, mode);
    model.grid = grid;
    model.axes = axes;
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        // The position decides the slot, and a blank expression is accepted and leaves its slot
        // empty: a blank followed by "x" defines Y2 and not Y1. The first refusal drops the whole
        // model.
        if (const auto problem = SetFunction(model, static_cast<int>(i), expressions[i])) {
            return *problem;
        }
    }
    if (expressions.empty()) {
        model.screen = Screen::FunctionEditor;
    }
    return model;
}

} // namespace calcplot
