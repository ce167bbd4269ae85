// Fuzz harness for calcplot's key handler: the input picks a start window, a mode and up to four functions
// of it (from lists of ordinary and hostile ones), then is a stream of keys (0 followed by a scan code for
// keys without a character), the calculate menu's among them. After every key the model must be one the
// program can show (a valid window, the cursor, the step of t and selections in range, a calculation only
// where it can be made, the typed line bounded), and its redraw must leave the pen at 4, every text line
// within the screen's width, and every byte outside the graph and text panes as it was.
#include "draw.hpp"
#include "fuzz_input.hpp"
#include "keys.hpp"
#include "parameter.hpp"
#include "startup.hpp"
#include "text_screen.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace calcscreen;
using namespace calcplot;
using calcscreen::fuzz::FuzzInput;

constexpr const char* Expressions[] = {
    "x",
    "sin(x)",
    "x^2/4-1",
    "1/x",
    "sqrt(x)",
    "ln(x)",
    "tan(x)",
    "10^10^x",
    "exp(x^2)",
    "sqrt(-1-x^2)",
    "-x/0",
    "9^9^9^9",
    "x^-300",
    "1/(x-x)",
    "asin(x)*1E308",
    "(((((((((((((((((((((((((((((((x)))))))))))))))))))))))))))))))",
};
constexpr const char* Pairs[] = {
    "cos(t),sin(t)",  "t,t^2",     "1/t,t",   "tan(t),1/cos(t)",  "sqrt(t-3),ln(t)",
    "1E300t,-1E300t", "9^9^9^t,t", "t/0,0/t", "sin(1E9t),cos(t)", "floor(t),sign(t-1)",
};
constexpr const char* OfT[] = {
    "1", "1+cos(t)", "sin(2t)", "1/cos(t)", "sqrt(t-pi)", "t^-300", "1E308", "10^10^t", "ln(t)", "0/0",
};

// The expressions of a mode, and how many there are.
std::pair<const char* const*, std::size_t> ExpressionsOf(Mode mode)
{
    switch (mode) {
    case Mode::Parametric:
        return {Pairs, std::size(Pairs)};
    case Mode::Polar:
        return {OfT, std::size(OfT)};
    default:
        return {Expressions, std::size(Expressions)};
    }
}

std::array<std::uint8_t, ScreenSize> Start{};

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "calcplot key fuzz: %s\n", what);
        std::fflush(stderr);
        std::abort();
    }
}

void CheckModel(const PlotModel& m)
{
    Require(!WindowProblem(m.window), "the model holds a window it cannot show");
    Require(!m.previousWindow || !WindowProblem(*m.previousWindow), "the previous window went bad");
    Require(m.traceColumn >= 1 && m.traceColumn <= 127, "trace column out of the graph");
    Require(m.current >= 0 && m.current < FunctionCount, "traced function out of range");
    Require(m.windowLine >= 0 && m.windowLine < static_cast<int>(WindowFields(m.mode).size()) &&
                m.functionLine >= 0 && m.functionLine < FunctionCount,
            "editor selection out of range");
    Require(m.entry.text.size() <= MaxExpressionLength && m.entry.cursor <= m.entry.text.size(),
            "typed line longer than the bound, or its cursor beyond it");
    Require(m.zooming.column >= 1 && m.zooming.column <= 127 && m.zooming.row >= 1 && m.zooming.row <= 63 &&
                m.zooming.menuLine >= 0 && m.zooming.menuLine < ZoomChoiceCount,
            "the zoom's cursor or menu line out of range");
    Require(!m.tracing || Functions(m)[static_cast<std::size_t>(m.current)].has_value(),
            "tracing a function that is not set");
    Require(m.traceStep >= 0 && m.traceStep <= LastParameterStep(m.window), "trace step beyond Tmax");
    Require(!m.cursorX || (m.mode == Mode::Function && std::isfinite(*m.cursorX)),
            "a cursor x that cannot be");
    const Calculating& c = m.calculating;
    Require(c.menuLine >= 0 && c.menuLine < CalculationCount, "menu line out of range");
    if (c.asking != Asking::Nothing) {
        Require(m.mode == Mode::Function && Functions(m)[static_cast<std::size_t>(m.current)].has_value(),
                "a calculation without its function");
        Require(c.asking == Asking::Menu || c.asking == Asking::X || m.tracing ||
                    c.asking == Asking::SecondFunction,
                "a bound asked for without the cursor");
    }
    if (c.what == Calculation::Intersect && c.asking != Asking::Nothing && c.asking != Asking::Menu) {
        Require(c.second >= 0 && c.second < FunctionCount && c.second != m.current &&
                    Functions(m)[static_cast<std::size_t>(c.second)].has_value(),
                "an intersection without a second function");
    }
    Require(!m.answer || m.answer->lines.size() <= 2, "an answer longer than the screen");
    for (const auto& line : TextScreen(m)) {
        Require(line.size() <= TextColumns, "a text line wider than the screen");
    }
}

// Whether the bytes from (x, y) to (x + count - 1, y) are as they were after InitScreen.
bool Unchanged(std::span<const std::uint8_t, ScreenSize> screen, int x, int y, int count)
{
    const std::size_t at = static_cast<std::size_t>(y * ScreenWidth + x);
    return std::memcmp(screen.data() + at, Start.data() + at, static_cast<std::size_t>(count)) == 0;
}

void CheckDrawn()
{
    const auto screen = ScreenMemory();
    Require(PenColour == 4, "the redraw left the pen changed");
    bool same = Unchanged(screen, 0, 0, 2 * ScreenWidth) &&
                Unchanged(screen, 0, 66, (ScreenHeight - 66) * ScreenWidth);
    for (int y = 2; y <= 65; ++y) {
        // Left of the graph pane, between the two panes, right of the text pane.
        same = same && Unchanged(screen, 0, y, 2) && Unchanged(screen, 130, y, 2) &&
               Unchanged(screen, 260, y, 60);
    }
    Require(same, "the redraw wrote outside the graph and text panes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitScreen();
    const auto screen = ScreenMemory();
    std::copy(screen.begin(), screen.end(), Start.begin());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    Window start{-10, 10, 1, -10, 10, 1};
    const std::uint8_t chosen = in.Byte();
    if ((chosen & 1) != 0) {
        Window window{in.Real(), in.Real(), in.Real(), in.Real(), in.Real(), in.Real()};
        if ((chosen & 2) != 0) {
            window.tmin = in.Real();
            window.tmax = in.Real();
            window.tstep = in.Real();
        }
        if (!WindowProblem(window)) {
            start = window;
        }
    }
    // The functions are read before the settings that hold the mode: their bytes index its list.
    std::vector<std::uint8_t> picks;
    for (int n = in.Byte() % (FunctionCount + 1); n > 0; --n) {
        picks.push_back(in.Byte());
    }
    const std::uint8_t settings = in.Byte();
    const auto mode = static_cast<Mode>((settings >> 2) % ModeCount);
    const auto [expressions, count] = ExpressionsOf(mode);
    std::vector<std::string> functions;
    for (const std::uint8_t pick : picks) {
        functions.emplace_back(expressions[pick % count]);
    }
    auto started = StartModel(functions, start, (settings & 1) != 0, (settings & 2) == 0, mode);
    Require(std::holds_alternative<PlotModel>(started), "a listed expression was refused");
    PlotModel model = std::get<PlotModel>(std::move(started));
    CheckModel(model);
    // The model is checked after every key; the screen, which takes far longer to draw under the
    // sanitizers, after the first keys, then after every 16th, and at the end.
    int keys = 0;
    bool ended = false;
    while (!in.Empty() && !ended) {
        Key key{in.Byte(), false};
        if (key.code == 0) {
            key = {in.Byte(), true};
        }
        ended = HandleKey(model, key);
        CheckModel(model);
        if (++keys <= 8 || keys % 16 == 0 || in.Empty() || ended) {
            DrawModel(model);
            CheckDrawn();
        }
    }
    return 0;
}
