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

// Dereferences the slot without a check, so m.current must name a defined function; OpenCalculate
// sees to that before the menu opens.
const Function& TracedFunction(const PlotModel& m)
{
    return *Functions(m)[static_cast<std::size_t>(m.current)];
}

std::string Title(const PlotModel& m, Calculation what)
{
    // Indexed by the Calculation's number, so the order must match CalculationNames: the menu's
    // digit 3 becomes 2, "Minimum".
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
    // Keeps the exact x, which may fall between two columns; traceColumn holds only the nearest
    // one.
    m.cursorX = x;
    m.traceColumn = NearestColumn(m.window, x);
    m.answer = std::move(answer);
}

// Ends the calculation with a message alone; unlike Answered, it leaves the cursor and the screen
// as they were.
void Refused(PlotModel& m, std::string why)
{
    m.calculating = {};
    m.message = std::move(why);
}

// A value and, where its error leaves fewer than ten digits right, "Error<" and the error on a line of its
// own; a value shown as 0 far within the bounds' size needs none.
std::vector<std::string> Within(const std::string& name, Estimate found, std::size_t width, double size)
{
    std::vector<std::string> lines{name + "=" + FitWithin(found.value, found.error, width - name.size() - 1)};
    const int known = DigitsKnown(found.value, found.error);
    if (known < 10 && !(known == 0 && found.error <= 1e-12 * size)) {
        lines.push_back("Error<" + FormatBound(found.error));
    }
    return lines;
}

// A point found between the bounds: its x and the traced function's value there (0 at a zero), or its x
// and the error bound where that leaves fewer digits.
void AnsweredPoint(PlotModel& m, Calculation what, Estimate x, double size, bool touching = false)
{
    Answer answer{Title(m, what), {}, std::nullopt};
    if (what == Calculation::Intersect) {
        answer.title += " " + FunctionName(m.mode, m.calculating.second);
    }
    if (touching) {
        answer.title = what == Calculation::Intersect ? "Touching" + answer.title.substr(9)
                                                      : "Touching zero" + answer.title.substr(4);
    }
    answer.lines = Within("X", x, TextColumns, size);
    if (answer.lines.size() == 1) {
        const bool zero = what == Calculation::Zero;
        answer.lines.push_back(
            "Y=" + (zero ? std::string("0") : FitNumber(TracedFunction(m)(x.value), TraceNumberWidth)));
    }
    Answered(m, x.value, std::move(answer));
}

} // namespace

std::vector<double> CalculationSamples(const Window& window, double left, double right)
{
    std::vector<double> samples{left};
    for (int column = 1; column <= 127; ++column) {
        const double x = ColumnShown(window, column).value;
        // Strict on both sides, so a bound that falls exactly on a column is not sampled twice.
        // Bounds on columns 10 and 12 give three samples: left, column 11, right.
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
    const double size = right - left;
    Found<Zero> found = std::string();
    switch (what) {
    case Calculation::Zero:
        found = FindZero(f, samples);
        break;
    case Calculation::Minimum:
    case Calculation::Maximum: {
        const auto minimum = what == Calculation::Minimum
                                 ? FindMinimum(f, samples)
                                 : FindMinimum([&](double x) { return -f(x); }, samples);
        if (const auto* why = std::get_if<std::string>(&minimum)) {
            Refused(m, *why);
        } else {
            AnsweredPoint(m, what, std::get<Estimate>(minimum), size);
        }
        return;
    }
    case Calculation::Intersect: {
        const Function& g = *Functions(m)[static_cast<std::size_t>(m.calculating.second)];
        found = FindZero([&](double x) { return f(x) - g(x); }, samples);
        break;
    }
    case Calculation::Integral: {
        const auto integral = Integrate(f, left, right);
        if (const auto* why = std::get_if<std::string>(&integral)) {
            Refused(m, *why);
            return;
        }
        const std::string sign = m.integralSign ? std::string(1, IntegralSign) : std::string("Integral");
        // A zero integral shows its bound however small.
        Answer answer{Title(m, what), Within(sign, std::get<Estimate>(integral), TextColumns, 0),
                      std::array<double, 2>{left, right}};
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
    const Zero zero = std::get<Zero>(found);
    AnsweredPoint(m, what, zero.x, size, zero.touching);
}

void CalculateValue(PlotModel& m, double x)
{
    if (!(x >= m.window.xmin && x <= m.window.xmax)) {
        Refused(m, "Outside the window");
        return;
    }
    Answer answer{Title(m, Calculation::Value), {}, std::nullopt};
    answer.lines = {"X=" + FitNumber(x, TraceNumberWidth),
                    "Y=" + FitNumber(TracedFunction(m)(x), TraceNumberWidth)};
    Answered(m, x, std::move(answer));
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
    Answer answer{Title(m, Calculation::Slope),
                  Within("dY/dX", estimate, TextColumns, std::fabs(point->y) / DotWidth(m.window)),
                  std::nullopt};
    if (answer.lines.size() == 1) {
        answer.lines.insert(answer.lines.begin(), "X=" + point->shownX);
    }
    m.answer = std::move(answer);
}

} // namespace calcplot
