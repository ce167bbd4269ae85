// The command line's functions and window turned into the first model.
#include "startup.hpp"

namespace calcplot {

std::variant<Window, std::string> ParseWindow(const std::string& text)
{
    constexpr const char* Names[] = {"XMIN", "XMAX", "XSCL", "YMIN", "YMAX", "YSCL"};
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (fields.size() != 6) {
        return "--window needs six values XMIN,XMAX,XSCL,YMIN,YMAX,YSCL, not " +
               std::to_string(fields.size());
    }
    double values[6];
    for (std::size_t i = 0; i < 6; ++i) {
        const auto value = EvaluateNumber(fields[i]);
        if (const auto* error = std::get_if<ExpressionError>(&value)) {
            return std::string("--window: ") + Names[i] + " \"" + fields[i] +
                   "\" is not a number: " + Describe(*error);
        }
        values[i] = std::get<double>(value);
    }
    const Window window{values[0], values[1], values[2], values[3], values[4], values[5]};
    if (const auto problem = WindowProblem(window)) {
        return "--window " + text + ": " + *problem;
    }
    return window;
}

std::variant<PlotModel, std::string> StartModel(const std::vector<std::string>& expressions,
                                                const Window& start, bool grid, bool axes)
{
    if (expressions.size() > FunctionCount) {
        return "at most " + std::to_string(FunctionCount) + " functions, Y1 to Y4; " +
               std::to_string(expressions.size()) + " were given";
    }
    PlotModel model = MakeModel(start);
    model.grid = grid;
    model.axes = axes;
    for (std::size_t i = 0; i < expressions.size(); ++i) {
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
