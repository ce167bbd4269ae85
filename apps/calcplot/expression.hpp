// Functions of x typed by the user, parsed and evaluated by muparser, with bounded length and nesting.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace calcplot {

inline constexpr std::size_t MaxExpressionLength = 120;
inline constexpr int MaxExpressionNesting = 32;

// What is wrong with an expression: the position of the offending character, counted from 1 (0 when the
// fault is the text as a whole), and a short lower-case description.
struct ExpressionError {
    std::size_t position = 0;
    std::string what;
};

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

// + - * / ^, unary minus, parentheses, sin cos tan asin acos atan sinh cosh tanh exp ln log (base 10) sqrt
// abs sign, the constants pi and e and the variable x.
std::variant<Function, ExpressionError> CompileFunction(std::string_view text);

// A number typed as an expression without x ("-2*pi"); it must be finite.
std::variant<double, ExpressionError> EvaluateNumber(std::string_view text);

} // namespace calcplot
