// Expressions through muparser. Before muparser sees a text, its length, its characters and its nesting are
// checked here: only what our expressions use may reach the parser (no assignment, comparison, strings or
// argument lists), and no text can make it work without bound.
#include "expression.hpp"

#include <muParser.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace calcplot {

struct Function::Compiled {
    std::string text;
    double x = 0;
    mu::Parser parser;
};

namespace {

double Log10(double value) { return std::log10(value); }
double Floor(double value) { return std::floor(value); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool Allowed(unsigned char c)
{
    return std::isalnum(c) != 0 || c == ' ' || c == '.' || c == '+' || c == '-' || c == '*' || c == '/' ||
           c == '^' || c == '(' || c == ')';
}

// Length, characters and nesting; the first fault found.
std::variant<std::monostate, ExpressionError> CheckText(std::string_view text)
{
    if (text.size() > MaxExpressionLength) {
        return ExpressionError{0, "too long: at most " + std::to_string(MaxExpressionLength) + " characters"};
    }
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!Allowed(c)) {
            char shown[16];
            if (std::isprint(c) != 0) {
                std::snprintf(shown, sizeof shown, "\"%c\"", c);
            } else {
                std::snprintf(shown, sizeof shown, "character %u", static_cast<unsigned>(c));
            }
            return ExpressionError{i + 1, std::string("unexpected ") + shown};
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth > MaxExpressionNesting) {
            return ExpressionError{i + 1, "nested too deeply: at most " +
                                              std::to_string(MaxExpressionNesting) + " levels"};
        }
    }
    return std::monostate{};
}

ExpressionError FromParser(const mu::Parser::exception_type& error, std::size_t length)
{
    const int at = error.GetPos();
    std::size_t position = at < 0 ? 0 : static_cast<std::size_t>(at) + 1;
    if (position > length + 1) {
        position = length + 1;
    }
    const std::string token = error.GetToken();
    switch (error.GetCode()) {
    case mu::ecUNEXPECTED_EOF:
        return {position, "unexpected end"};
    case mu::ecMISSING_PARENS:
        return {position, "missing \")\""};
    case mu::ecUNASSIGNABLE_TOKEN:
        return {position, "unknown name " + Quoted(token)};
    case mu::ecTOO_FEW_PARAMS:
        return {position, "missing argument of " + Quoted(token)};
    case mu::ecTOO_MANY_PARAMS:
        return {position, "too many arguments of " + Quoted(token)};
    case mu::ecEMPTY_EXPRESSION:
        return {0, "empty"};
    case mu::ecUNEXPECTED_OPERATOR:
    case mu::ecUNEXPECTED_ARG_SEP:
    case mu::ecUNEXPECTED_ARG:
    case mu::ecUNEXPECTED_VAL:
    case mu::ecUNEXPECTED_VAR:
    case mu::ecUNEXPECTED_PARENS:
    case mu::ecUNEXPECTED_FUN:
        return {position, "unexpected " + Quoted(token)};
    default: {
        std::string what = error.GetMsg();
        if (!what.empty()) {
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        }
        return {position, what};
    }
    }
}

// The parser set up and given the text, which it parses at the first evaluation.
std::variant<std::shared_ptr<Function::Compiled>, ExpressionError> Compile(std::string_view text)
{
    if (auto fault = CheckText(text); std::holds_alternative<ExpressionError>(fault)) {
        return std::get<ExpressionError>(fault);
    }
    auto compiled = std::make_shared<Function::Compiled>();
    compiled->text = std::string(text);
    try {
        mu::Parser& parser = compiled->parser;
        parser.DefineVar("x", &compiled->x);
        parser.DefineConst("pi", 3.14159265358979323846);
        parser.DefineConst("e", 2.71828182845904523536);
        parser.DefineFun("log", Log10); // base 10, as on a calculator; ln is the natural one
        parser.DefineFun("floor", Floor);
        parser.SetExpr(compiled->text);
        static_cast<void>(parser.Eval()); // parses now, so that every fault shows here
    } catch (const mu::Parser::exception_type& error) {
        return FromParser(error, text.size());
    }
    return compiled;
}

// Where the name x stands alone (not inside "exp"), counted from 1.
std::size_t PositionOfX(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])) != 0) {
            ++end;
        }
        if (text.substr(i, end - i) == "x") {
            return i + 1;
        }
        i = end;
    }
    return 0;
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
    auto compiled = Compile(text);
    if (auto* error = std::get_if<ExpressionError>(&compiled)) {
        return *error;
    }
    return Function(std::get<std::shared_ptr<Function::Compiled>>(std::move(compiled)));
}

std::variant<double, ExpressionError> EvaluateNumber(std::string_view text)
{
    auto compiled = Compile(text);
    if (auto* error = std::get_if<ExpressionError>(&compiled)) {
        return *error;
    }
    const auto& parser = std::get<std::shared_ptr<Function::Compiled>>(compiled)->parser;
    if (parser.GetUsedVar().count("x") != 0) {
        return ExpressionError{PositionOfX(text), "x is not allowed here"};
    }
    double value = 0;
    try {
        value = parser.Eval();
    } catch (const mu::Parser::exception_type&) {
        value = std::numeric_limits<double>::quiet_NaN();
    }
    if (!std::isfinite(value)) {
        return ExpressionError{0, "not a finite number"};
    }
    return value;
}

} // namespace calcplot
