// Expressions through muparser. The text muparser sees is the one ReadExpression writes: only operations,
// parentheses, exact numbers, the variable and our functions (and a pair's one comma), so muparser refuses
// nothing and no text can make it work without bound.
#include "expression.hpp"

#include <muParser.h>

#include <cmath>
#include <limits>

namespace calcplot {

// Compiles typed text into a muparser evaluator and evaluates it. Compile lets ReadExpression or
// ReadPair check and rewrite the text, then binds the parser to a variable stored beside it and
// parses once. An evaluation writes that shared variable and then runs the parser, so copies of a
// Function must not be evaluated at the same time. Failures while compiling come back as an
// ExpressionError; failures while evaluating become NaN.
struct Function::Compiled {
    std::string text;
    double variable = 0;
    bool pair = false;
    mu::Parser parser;
};

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double Floor(double value) { return std::floor(value); }

// base^(p/q) for whole p and odd q: for a negative base, the real root, its sign that of the base when p is
// odd.
double OddRoot(double base, double p, double q)
{
    if (!(base < 0)) {
        return std::pow(base, p / q);
    }
    const double size = std::pow(-base, p / q);
    return std::fmod(p, 2) == 0 ? size : -size;
}

// Turns whatever NaN the parser gives into the one quiet NaN; infinities pass through unchanged.
double Defined(double value) { return std::isnan(value) ? NaN : value; }

} // namespace

// The parser set up with the expression read from the text, parsed at once; where the variable first stands.
std::variant<Function, ExpressionError> Compile(std::string_view text, Variable variable, bool pair,
                                                std::size_t& variablePosition)
{
    auto read = pair ? ReadPair(text) : ReadExpression(text, variable);
    if (auto* error = std::get_if<ExpressionError>(&read)) {
        return *error;
    }
    const ParserText& parserText = std::get<ParserText>(read);
    variablePosition = parserText.variablePosition;
    auto compiled = std::make_shared<Function::Compiled>();
    compiled->text = std::string(text);
    compiled->pair = pair;
    try {
        mu::Parser& parser = compiled->parser;
        parser.DefineVar(variable == Variable::X ? "x" : "t", &compiled->variable);
        parser.DefineFun("floor", Floor);
        parser.DefineFun("oddroot", OddRoot);
        parser.SetExpr(parserText.text);
        static_cast<void>(parser.Eval()); // parses now
    } catch (const mu::Parser::exception_type& error) {
        return ExpressionError{0, "cannot be evaluated: " + error.GetMsg()};
    }
    return Function(std::move(compiled));
}

std::string Describe(const ExpressionError& error)
{
    if (error.position == 0) {
        return error.what;
    }
    return "error at " + std::to_string(error.position) + ": " + error.what;
}

double Function::operator()(double x) const
{
    compiled_->variable = x;
    try {
        if (compiled_->pair) {
            int count = 0;
            // Eval(count) gives an array of the comma-separated values; the first is X.
            const double* values = compiled_->parser.Eval(count);
            return Defined(values[0]);
        }
        return Defined(compiled_->parser.Eval());
    } catch (const mu::Parser::exception_type&) {
        return NaN;
    }
}

std::pair<double, double> Function::Both(double t) const
{
    if (!compiled_->pair) {
        // Evaluates once and repeats the value; operator() already turns a failure into NaN.
        const double value = (*this)(t);
        return {value, value};
    }
    compiled_->variable = t;
    try {
        int count = 0;
        const double* values = compiled_->parser.Eval(count);
        return {Defined(values[0]), count > 1 ? Defined(values[1]) : NaN};
    } catch (const mu::Parser::exception_type&) {
        return {NaN, NaN};
    }
}

bool Function::IsPair() const { return compiled_->pair; }

const std::string& Function::text() const { return compiled_->text; }

std::variant<Function, ExpressionError> CompileFunction(std::string_view text, Variable variable)
{
    std::size_t variablePosition = 0;
    return Compile(text, variable, false, variablePosition);
}

std::variant<Function, ExpressionError> CompilePair(std::string_view text)
{
    std::size_t variablePosition = 0;
    return Compile(text, Variable::T, true, variablePosition);
}

std::variant<double, ExpressionError> EvaluateNumber(std::string_view text)
{
    std::size_t xPosition = 0;
    auto compiled = Compile(text, Variable::X, false, xPosition);
    if (auto* error = std::get_if<ExpressionError>(&compiled)) {
        return *error;
    }
    // Position 0 means no x was found, since positions count from 1.
    if (xPosition != 0) {
        return ExpressionError{xPosition, "x is not allowed here"};
    }
    // Without x the argument has no effect; sqrt(-1) gives NaN here and is refused below.
    const double value = std::get<Function>(compiled)(0);
    if (!std::isfinite(value)) {
        return ExpressionError{0, "not a finite number"};
    }
    return value;
}

} // namespace calcplot
