// The calculate menu's keys and the questions of a calculation: the value's X, the second function of an
// intersection, the left and right bounds.
#include "calculate.hpp"

#include "trace.hpp"
#include "trace_move.hpp"

#include <calcscreen/keys.hpp>

namespace calcplot {

namespace keys = calcscreen::keys;

namespace {

bool Defined(const PlotModel& m, int index)
{
    return Functions(m)[static_cast<std::size_t>(index)].has_value();
}

// The next defined function after `from` in direction `step` other than the traced one; -1 when none.
int OtherFunction(const PlotModel& m, int from, int step)
{
    // With n running up to FunctionCount, the search comes back to `from` last, so a second
    // function that is the only other one defined is found again and not lost.
    for (int n = 1; n <= FunctionCount; ++n) {
        // C++'s % keeps the sign of a negative left side, so FunctionCount is added before the
        // second %: with four functions, from 0 by step -1 gives -1, then 3.
        const int index = ((from + step * n) % FunctionCount + FunctionCount) % FunctionCount;
        if (index != m.current && Defined(m, index)) {
            return index;
        }
    }
    return -1;
}

void StartTyping(PlotModel& m, std::string text = "")
{
    m.typing = true;
    m.entry = EditOf(std::move(text));
}

// The cursor starts on the graph when it is not there already.
void AskBound(PlotModel& m, Asking asking)
{
    // Both bounds start from the trace cursor. Column 64 is the middle of the graph's 1..127, and
    // cursorX is cleared because an x left by an earlier answer would take precedence over the
    // column.
    m.calculating.asking = asking;
    if (!m.tracing) {
        m.tracing = true;
        m.traceColumn = 64;
        m.cursorX.reset();
    }
}

void Choose(PlotModel& m, Calculation what)
{
    m.calculating.what = what;
    switch (what) {
    case Calculation::Value:
        m.calculating.asking = Asking::X;
        StartTyping(m);
        break;
    case Calculation::Intersect:
        m.calculating.second = OtherFunction(m, m.current, 1);
        // The -1 must not stay in `second`, which Calculate uses as an index, so the calculation
        // ends here.
        if (m.calculating.second < 0) {
            m.calculating = {};
            m.message = "Needs a second function";
            return;
        }
        m.calculating.asking = Asking::SecondFunction;
        break;
    case Calculation::Slope:
        // Asks nothing further: CalculateSlope itself clears `calculating`, whether it answers or
        // refuses.
        CalculateSlope(m);
        break;
    default:
        AskBound(m, Asking::LeftBound);
        break;
    }
}

// The first call stores the left bound and the second runs the calculation. The order of the
// bounds is left to Calculate, which refuses unless left < right.
void Bound(PlotModel& m, double x)
{
    if (m.calculating.asking == Asking::LeftBound) {
        m.calculating.left = x;
        m.calculating.asking = Asking::RightBound;
        return;
    }
    Calculate(m, m.calculating.left, x);
}

bool MenuKey(PlotModel& m, Key key)
{
    Calculating& c = m.calculating;
    if (key.scan && (key.code == keys::Up || key.code == keys::Down)) {
        // CalculationCount is added before the % so that Up on the first line wraps to the last:
        // (0 - 1 + 7) % 7 = 6.
        c.menuLine = (c.menuLine + (key.code == keys::Down ? 1 : -1) + CalculationCount) % CalculationCount;
    } else if (!key.scan && key.code >= '1' && key.code < '1' + CalculationCount) {
        // The digits follow the enum's order from 1, so '5' becomes 4, Intersect.
        Choose(m, static_cast<Calculation>(key.code - '1'));
    } else if (!key.scan && key.code == keys::Enter) {
        Choose(m, static_cast<Calculation>(c.menuLine));
    } else if (!key.scan && key.code == keys::Esc) {
        c = {};
    } else if (!key.scan && (key.code == 'q' || key.code == 'Q')) {
        return true;
    }
    return false;
}

void SecondFunctionKey(PlotModel& m, Key key)
{
    Calculating& c = m.calculating;
    if (key.scan && (key.code == keys::Up || key.code == keys::Down)) {
        // `second` already holds a defined function other than the traced one, so the search ends
        // there at the latest and cannot give -1.
        c.second = OtherFunction(m, c.second, key.code == keys::Up ? 1 : -1);
    } else if (!key.scan && key.code == keys::Enter) {
        AskBound(m, Asking::LeftBound);
    } else if (!key.scan && key.code == keys::Esc) {
        c = {};
    }
}

void BoundKey(PlotModel& m, Key key)
{
    if (key.scan && (key.code == keys::Left || key.code == keys::Right)) {
        MoveTrace(m, key.code == keys::Right ? 1 : -1);
    } else if (!key.scan && key.code == keys::Enter) {
        // Without a traced point Enter does nothing and the same bound is still asked for.
        if (const auto point = Traced(m)) {
            Bound(m, point->x);
        }
    } else if (!key.scan && key.code == keys::Esc) {
        m.calculating = {};
    } else if (!key.scan && key.code >= 32 && key.code < 127) {
        StartTyping(m, std::string(1, static_cast<char>(key.code)));
    }
}

} // namespace

void OpenCalculate(PlotModel& m)
{
    if (m.mode != Mode::Function) {
        m.message = "Calculate works in function mode";
        return;
    }
    if (!Defined(m, m.current)) {
        // The index may be -1 until the check below, which puts it back to 0 because `current`
        // indexes the function list elsewhere. Tracing is dropped since its position belonged to
        // the former function.
        m.current = OtherFunction(m, m.current, 1);
        m.tracing = false;
        if (m.current < 0) {
            m.current = 0;
            m.message = "No function to calculate on";
            return;
        }
    }
    m.screen = Screen::Functions;
    m.calculating = {};
    m.calculating.asking = Asking::Menu;
}

bool CalculateKey(PlotModel& m, Key key)
{
    switch (m.calculating.asking) {
    case Asking::Menu:
        return MenuKey(m, key);
    case Asking::SecondFunction:
        SecondFunctionKey(m, key);
        break;
    case Asking::LeftBound:
    case Asking::RightBound:
        BoundKey(m, key);
        break;
    default:
        break;
    }
    return false;
}

void TakeTyped(PlotModel& m)
{
    m.typing = false;
    if (m.entry.text.find_first_not_of(' ') == std::string::npos && m.calculating.asking != Asking::X) {
        return; // nothing typed: back to the cursor
    }
    const auto value = EvaluateNumber(m.entry.text);
    if (const auto* error = std::get_if<ExpressionError>(&value)) {
        // The line stays, the cursor at the fault.
        m.message = "Not a number";
        m.typing = true;
        // A position above 0 counts from 1 while the cursor counts from 0, so position 3 puts the
        // cursor at 2; otherwise the cursor stays.
        m.entry.cursor = error->position > 0 ? error->position - 1 : m.entry.cursor;
        return;
    }
    const double x = std::get<double>(value);
    if (m.calculating.asking == Asking::X) {
        CalculateValue(m, x);
    } else if (!(x >= m.window.xmin && x <= m.window.xmax)) {
        m.message = "Outside the window";
    } else {
        Bound(m, x);
    }
}

void DropTyped(PlotModel& m)
{
    m.typing = false;
    // A value has no cursor to fall back on; for a bound, `asking` and a left bound already taken
    // are kept.
    if (m.calculating.asking == Asking::X) {
        m.calculating = {};
    }
}

} // namespace calcplot
