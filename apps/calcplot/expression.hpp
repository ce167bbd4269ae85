// Functions of x typed by the user: read as a calculator reads them (expression_syntax.hpp), evaluated by
// muparser.
#pragma once

#include "expression_syntax.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace calcplot {

// "error at 5: unexpected \")\"", or the bare description when there is no position.
std::string Describe(const ExpressionError& error);

// A compiled function of x. Copies share the compiled form; evaluating is not thread-safe.
class Function {
  public:
    // The value at x; NaN where the function is undefined. Infinite results are returned as they are.
    double operator()(double x) const;
    const std::string& text() const;

    struct Compiled; // the parser and its x, shared by copies

  private:
    explicit Function(std::shared_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
    std::shared_ptr<Compiled> compiled_;
    friend std::variant<Function, ExpressionError> CompileFunction(std::string_view text);
};

// A function of x as ReadExpression reads it.
std::variant<Function, ExpressionError> CompileFunction(std::string_view text);

// A number typed as an expression without x ("-2*pi"); it must be finite.
std::variant<double, ExpressionError> EvaluateNumber(std::string_view text);

} // namespace calcplot
