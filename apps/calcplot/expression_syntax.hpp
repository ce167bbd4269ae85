// How calcplot reads an expression: a calculator's syntax, checked here so that every fault is named with its
// real position, and written out for the parser with every operation explicit.
#pragma once

#include <cstddef>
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

// The variable of a function: x in function mode, t (the parameter, or the angle) in the other modes.
enum class Variable { X, T };

// The expression for muparser: each operation in parentheses, each product written out, each number as its
// exact value, log as log10, a real odd root as oddroot(base, p, q); a pair as its two expressions apart by a
// comma. variablePosition is where the variable first stands in the text (from 1), 0 when it does not.
struct ParserText {
    std::string text;
    std::size_t variablePosition = 0;
};

// + - * / ^ (right to left; a sign before a power applies to the power: -x^2 is -(x^2); an exponent may
// have a sign: 2^-x; an exponent typed (p/q) with whole p and odd q gives the real root of a negative base:
// x^(1/3) is the cube root, -2 at -8), parentheses, the functions sin cos tan asin acos atan sinh cosh tanh
// exp ln log (base 10) sqrt abs sign floor with their argument in parentheses, the constants pi and e, the
// variable (x or t) and numbers (2, 0.5, .5, 1.5E-3). A product may be left implicit, binding like *: after a
// number or a closing parenthesis, before a name or an opening parenthesis; after a closing parenthesis,
// before a number; and after the variable, pi or e, before an opening parenthesis or a name (2x, 3sin(x),
// (x+1)(x-1), 2pi, 2 pi, x(x-1), x sin(x), pi x, x e^(-x)). Two numbers in a row are refused.
std::variant<ParserText, ExpressionError> ReadExpression(std::string_view text,
                                                         Variable variable = Variable::X);

// Two expressions of t apart by a comma outside all parentheses, X(t) first: "cos(t),sin(t)".
std::variant<ParserText, ExpressionError> ReadPair(std::string_view text);

} // namespace calcplot
