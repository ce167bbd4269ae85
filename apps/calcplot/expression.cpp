// Expressions through muparser. The text muparser sees is the one ReadExpression writes: only operations,
// parentheses, exact numbers, x and our functions, so muparser refuses nothing and no text can make it work
// without bound.
#include "expression.hpp"

#include <muParser.h>

#include <cmath>
#include <limits>

namespace calcplot {

struct Function::Compiled {
    std::string text;
    double x = 0;
    mu::Parser parser;
};

namespace {

double Floor(double value) { return std::floor(value); }

// The parser set up with the expression read from the text, parsed at once.
std::variant<std::shared_ptr<Function::Compiled>, ExpressionError> Compile(std::string_view text,
                                                                           std::size_t& xPosition)
{
    auto read = ReadExpression(text);
    if (auto* error = std::get_if<ExpressionError>(&read)) {
        return *error;
    }
    const ParserText& parserText = std::get<ParserText>(read);
    xPosition = parserText.xPosition;
    auto compiled = std::make_shared<Function::Compiled>();
    compiled->text = std::string(text);
    try {
        mu::Parser& parser = compiled->parser;
        parser.DefineVar("x", &compiled->x);
        parser.DefineFun("floor", Floor);
        parser.SetExpr(parserText.text);
        static_cast<void>(parser.Eval()); // parses now
    } catch (const mu::Parser::exception_type& error) {
        return ExpressionError{0, "cannot be evaluated: " + error.GetMsg()};
    }
    return compiled;
}

} // namespace

std::string Describe(const ExpressionError& error)
{
    if (error.position == 0) {
        return error.what;
    }
    return "error at " + std::to_string(error.position) + ": " + error.what;
}

double Function::operator()(double x) const
{
    compiled_->x = x;
    try {
        const double value = compiled_->parser.Eval();
        return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value;
    } catch (const mu::Parser::exception_type&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

const std::string& Function::text() const { return compiled_->text; }

std::variant<Function, ExpressionError> CompileFunction(std::string_view text)
{
    std::size_t xPosition = 0;
    auto compiled = Compile(text, xPosition);
    if (auto* error = std::get_if<ExpressionError>(&compiled)) {
        return *error;
    }
    return Function(std::get<std::shared_ptr<Function::Compiled>>(std::move(compiled)));
}

std::variant<double, ExpressionError> EvaluateNumber(std::string_view text)
{
    std::size_t xPosition = 0;
    auto compiled = Compile(text, xPosition);
    if (auto* error = std::get_if<ExpressionError>(&compiled)) {
        return *error;
    }
    if (xPosition != 0) {
        return ExpressionError{xPosition, "x is not allowed here"};
    }
    double value = std::numeric_limits<double>::quiet_NaN();
    try {
        value = std::get<std::shared_ptr<Function::Compiled>>(compiled)->parser.Eval();
    } catch (const mu::Parser::exception_type&) {
    }
    if (!std::isfinite(value)) {
        return ExpressionError{0, "not a finite number"};
    }
    return value;
}

} // namespace calcplot
