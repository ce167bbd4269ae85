// Functions typed by the user: read as a calculator reads them (expression_syntax.hpp), evaluated by
// muparser. A function is one expression of x or t, or a pair X(t),Y(t).
#pragma once

#include "expression_syntax.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace calcplot {

// "error at 5: unexpected \")\"", or the bare description when there is no position.
std::string Describe(const ExpressionError& error);

// A compiled function. Copies share the compiled form; evaluating is not thread-safe.
class Function {
  public:
    // The value at x (or t); NaN where the function is undefined. Infinite results are returned as they are.
    // For a pair, its first expression's value.
    double operator()(double x) const;
    // Both values of a pair at t (X first), each NaN where undefined; for one expression, its value twice.
    std::pair<double, double> Both(double t) const;
    bool IsPair() const;
    const std::string& text() const;

    struct Compiled; // the parser and its variable, shared by copies

  private:
    explicit Function(std::shared_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
    std::shared_ptr<Compiled> compiled_;
    friend std::variant<Function, ExpressionError> Compile(std::string_view text, Variable variable,
                                                           bool pair, std::size_t& variablePosition);
};

// A function of x (or of t) as ReadExpression reads it.
std::variant<Function, ExpressionError> CompileFunction(std::string_view text,
                                                        Variable variable = Variable::X);

// A pair X(t),Y(t) as ReadPair reads it.
std::variant<Function, ExpressionError> CompilePair(std::string_view text);

// A number typed as an expression without x ("-2*pi"); it must be finite.
std::variant<double, ExpressionError> EvaluateNumber(std::string_view text);

} // namespace calcplot
