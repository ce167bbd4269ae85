// Fuzz harness for calcplot's key handler: the input picks a start window and up to four functions (from a
// list of ordinary and hostile ones), then is a stream of keys (0 followed by a scan code for keys without
// a character). After every key the model must be one the program can show (a valid window, the cursor and
// selections in range, the typed line bounded), and its redraw must leave the pen at 4, every text line
// within the screen's width, and every byte outside the graph and text panes as it was.
#include "draw.hpp"
#include "fuzz_input.hpp"
#include "keys.hpp"
#include "startup.hpp"
#include "text_screen.hpp"

#include <calcscreen/calcscreen.hpp>
#include <calcscreen/display.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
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
constexpr std::size_t ExpressionCount = sizeof(Expressions) / sizeof(Expressions[0]);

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
    Require(!WindowProblem(m.startWindow), "the start window went bad");
    Require(m.traceColumn >= 1 && m.traceColumn <= 127, "trace column out of the graph");
    Require(m.current >= 0 && m.current < FunctionCount, "traced function out of range");
    Require(m.windowLine >= 0 && m.windowLine < 6 && m.functionLine >= 0 && m.functionLine < FunctionCount,
            "editor selection out of range");
    Require(m.entry.size() <= MaxExpressionLength, "typed line longer than the bound");
    Require(!m.tracing || Functions(m)[static_cast<std::size_t>(m.current)].has_value(),
            "tracing a function that is not set");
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
    if (in.Flag()) {
        const Window chosen{in.Real(), in.Real(), in.Real(), in.Real(), in.Real(), in.Real()};
        if (!WindowProblem(chosen)) {
            start = chosen;
        }
    }
    std::vector<std::string> functions;
    for (int n = in.Byte() % (FunctionCount + 1); n > 0; --n) {
        functions.emplace_back(Expressions[in.Byte() % ExpressionCount]);
    }
    const std::uint8_t settings = in.Byte();
    auto started = StartModel(functions, start, (settings & 1) != 0, (settings & 2) == 0);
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
