// The calculations on the traced function: the samples at the graph's columns between the bounds, the
// methods of numeric.hpp, and the answer as the text screen shows it.
#include "calculate.hpp"

#include "number_format.hpp"
#include "numeric.hpp"
#include "text_lines.hpp"
#include "trace.hpp"

#include <cmath>

namespace calcplot {

namespace {

const Function& TracedFunction(const PlotModel& m)
{
    return *Functions(m)[static_cast<std::size_t>(m.current)];
}

std::string Title(const PlotModel& m, Calculation what)
{
    constexpr const char* Titles[] = {"Value",     "Zero",  "Minimum", "Maximum",
                                      "Intersect", "dY/dX", "Integral"};
    return Titles[static_cast<int>(what)] + std::string(" ") + FunctionName(m.mode, m.current);
}

// The cursor on the answer's x, and the answer shown until the next key.
void Answered(PlotModel& m, double x, Answer answer)
{
    m.calculating = {};
    m.screen = Screen::Functions;
    m.tracing = true;
    m.cursorX = x;
    m.traceColumn = NearestColumn(m.window, x);
    m.answer = std::move(answer);
}

void Refused(PlotModel& m, std::string why)
{
    m.calculating = {};
    m.message = std::move(why);
}

// A point found between the bounds: its x and the traced function's value there.
void AnsweredPoint(PlotModel& m, Calculation what, double x)
{
    Answer answer{Title(m, what), {}, std::nullopt};
    if (what == Calculation::Intersect) {
        answer.title += " " + FunctionName(m.mode, m.calculating.second);
    }
    answer.lines = {"X=" + FitNumber(x, TraceNumberWidth),
                    "Y=" + FitNumber(TracedFunction(m)(x), TraceNumberWidth)};
    Answered(m, x, std::move(answer));
}

} // namespace

std::vector<double> CalculationSamples(const Window& window, double left, double right)
{
    std::vector<double> samples{left};
    for (int column = 1; column <= 127; ++column) {
        const double x = ColumnShown(window, column).value;
        if (x > left && x < right) {
            samples.push_back(x);
        }
    }
    samples.push_back(right);
    return samples;
}

void Calculate(PlotModel& m, double left, double right)
{
    const Calculation what = m.calculating.what;
    if (!(left < right)) {
        Refused(m, "Needs left < right");
        return;
    }
    const Function& f = TracedFunction(m);
    const std::vector<double> samples =
        what == Calculation::Integral ? std::vector<double>{} : CalculationSamples(m.window, left, right);
    const double scale = std::fmax(std::fabs(left), std::fabs(right));
    Found<double> found = std::string();
    switch (what) {
    case Calculation::Zero:
        found = FindZero(f, samples, scale);
        break;
    case Calculation::Minimum:
        found = FindMinimum(f, samples, scale);
        break;
    case Calculation::Maximum:
        found = FindMinimum([&](double x) { return -f(x); }, samples, scale);
        break;
    case Calculation::Intersect: {
        const Function& g = *Functions(m)[static_cast<std::size_t>(m.calculating.second)];
        found = FindZero([&](double x) { return f(x) - g(x); }, samples, scale);
        break;
    }
    case Calculation::Integral: {
        const auto integral = Integrate(f, left, right);
        if (const auto* why = std::get_if<std::string>(&integral)) {
            Refused(m, *why);
            return;
        }
        const Estimate estimate = std::get<Estimate>(integral);
        const std::string sign = m.integralSign ? std::string(1, IntegralSign) : std::string("Integral");
        Answer answer{Title(m, what),
                      {sign + "=" + FitWithin(estimate.value, estimate.error, TextColumns - 1 - sign.size())},
                      std::array<double, 2>{left, right}};
        if (estimate.error > 5e-11 * std::fabs(estimate.value)) {
            answer.lines.push_back("Error<" + FormatNumber(estimate.error, 2));
        }
        Answered(m, right, std::move(answer));
        return;
    }
    default:
        return;
    }
    if (const auto* why = std::get_if<std::string>(&found)) {
        Refused(m, *why);
        return;
    }
    AnsweredPoint(m, what, std::get<double>(found));
}

void CalculateValue(PlotModel& m, double x)
{
    if (!(x >= m.window.xmin && x <= m.window.xmax)) {
        Refused(m, "Outside the window");
        return;
    }
    AnsweredPoint(m, Calculation::Value, x);
}

void CalculateSlope(PlotModel& m)
{
    if (!m.tracing) {
        m.tracing = true;
        m.traceColumn = 64;
        m.cursorX.reset();
    }
    const auto point = Traced(m);
    const auto slope = Slope(TracedFunction(m), point->x, DotWidth(m.window));
    if (const auto* why = std::get_if<std::string>(&slope)) {
        Refused(m, *why);
        return;
    }
    const Estimate estimate = std::get<Estimate>(slope);
    m.calculating = {};
    m.answer = Answer{Title(m, Calculation::Slope),
                      {"X=" + point->shownX, "dY/dX=" + FitWithin(estimate.value, estimate.error, 15)},
                      std::nullopt};
}

} // namespace calcplot
