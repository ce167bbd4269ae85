// Fuzz harness for calcplot's expression input: any text as a function of x, of t and as a pair X(t),Y(t),
// a window value and a start-up argument. A refused text must name a position within it (or none) and say
// what is wrong, and never be one that calcplot's reading accepted and muparser then refused; an accepted one
// must keep to the bounds of length and nesting, and evaluate anywhere without failing.
#include "expression.hpp"
#include "fuzz_input.hpp"
#include "startup.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace calcplot;
using calcscreen::fuzz::FuzzInput;

void Require(bool condition, const char* what, const std::string& text)
{
    if (!condition) {
        std::fprintf(stderr, "calcplot expression fuzz: %s: \"%s\"\n", what, text.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

void CheckRefusal(const ExpressionError& error, const std::string& text)
{
    Require(error.position <= text.size() + 1, "a fault placed beyond the text", text);
    Require(error.what.rfind("cannot be evaluated", 0) != 0, "muparser refused what the reading accepted",
            text);
    Require(!error.what.empty(), "a fault without a description", text);
    Require(!Describe(error).empty(), "an empty message", text);
}

int Nesting(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    for (const char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        deepest = depth > deepest ? depth : deepest;
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::size_t length = in.Byte() % 160;
    std::string text;
    while (text.size() < length && !in.Empty()) {
        text.push_back(static_cast<char>(in.Byte()));
    }
    for (const int kind : {0, 1, 2}) {
        const auto compiled = kind == 0   ? CompileFunction(text)
                              : kind == 1 ? CompileFunction(text, Variable::T)
                                          : CompilePair(text);
        if (const auto* error = std::get_if<ExpressionError>(&compiled)) {
            CheckRefusal(*error, text);
            continue;
        }
        Require(text.size() <= MaxExpressionLength, "a text over the length bound was accepted", text);
        Require(Nesting(text) <= MaxExpressionNesting, "a text over the nesting bound was accepted", text);
        const Function& function = std::get<Function>(compiled);
        Require(function.text() == text, "the function lost its text", text);
        Require(function.IsPair() == (kind == 2), "a pair that is not one", text);
        for (int n = 0; n < 4; ++n) {
            const auto both = function.Both(in.Real());
            static_cast<void>(both); // any values, NaN where undefined: evaluating must not fail
        }
    }
    const auto number = EvaluateNumber(text);
    if (const auto* error = std::get_if<ExpressionError>(&number)) {
        CheckRefusal(*error, text);
    } else {
        Require(std::isfinite(std::get<double>(number)), "a window value that is not finite", text);
    }
    const auto started = StartModel({text}, Window{}, false, true);
    if (const auto* message = std::get_if<std::string>(&started)) {
        Require(message->rfind("Y1: ", 0) == 0, "a start-up message that does not name Y1", text);
    }
    static_cast<void>(ParseWindow(text));
    return 0;
}
