// A recursive descent over the typed text: numbers, names, operators and parentheses, one token ahead.
#include "expression_syntax.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>

namespace calcplot {

namespace {

// One entry of the function table: the name as typed, and the name it is written under for
// muparser.
struct Known {
    std::string_view name;
    std::string_view parserName; // for a function; empty for x and the constants
};

// Names match exactly, so they are lower case here. The reader accepts a name as soon as it is
// listed, so muparser must know its parserName: floor is one that Compile defines itself.
constexpr std::array<Known, 16> Functions = {{{"sin", "sin"},
                                              {"cos", "cos"},
                                              {"tan", "tan"},
                                              {"asin", "asin"},
                                              {"acos", "acos"},
                                              {"atan", "atan"},
                                              {"sinh", "sinh"},
                                              {"cosh", "cosh"},
                                              {"tanh", "tanh"},
                                              {"exp", "exp"},
                                              {"ln", "ln"},
                                              {"log", "log10"},
                                              {"sqrt", "sqrt"},
                                              {"abs", "abs"},
                                              {"sign", "sign"},
                                              {"floor", "floor"}}};

// Null when the name is no function; otherwise a pointer into the constant table, valid for the
// whole run.
const Known* FunctionNamed(std::string_view name)
{
    const auto* found =
        std::find_if(Functions.begin(), Functions.end(), [&](const Known& f) { return f.name == name; });
    return found == Functions.end() ? nullptr : found;
}

std::string_view VariableName(Variable variable) { return variable == Variable::X ? "x" : "t"; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The exact value of a double, as the parser reads it back on every build. A number below the normal ones
// is written as a normal number times 2^-600, which some builds' parsers read where they would refuse it
// written out.
std::string Exact(double value)
{
    // Each number takes at most 24 characters, so two of them with the parentheses, the star and
    // the terminator fit.
    char text[64];
    if (value != 0 && std::fabs(value) < std::numeric_limits<double>::min()) {
        // Scaling by a power of two is exact here: the smallest double, 2^-1074, becomes 2^-474, a
        // normal number, and the product gives back the same value.
        std::snprintf(text, sizeof text, "(%.17g*%.17g)", std::ldexp(value, 600), std::ldexp(1.0, -600));
    } else {
        // 17 significant digits are enough to read back the same double: 0.1 is written
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", value);
    }
    return text;
}

// Ends the reading with a fault.
struct Fault {
    // ReadWith returns this to the caller; OddRoot drops it when only its look ahead failed.
    ExpressionError error;
};

enum class Kind { Number, Name, Symbol, End };

struct Token {
    Kind kind = Kind::End;
    // A view into the typed text, empty for End.
    std::string_view text;
    std::size_t position = 0; // from 1
    double value = 0;         // a number's
};

// Each level, Sum, Product, Signed, Power and Primary, calls the next tighter one, returns the
// parser's text for what it read and leaves next_ at the first token it did not use. A fault
// leaves by exception. An object serves one reading, as position and depth are not reset.
class Reader {
  public:
    Reader(std::string_view text, Variable variable) : text_(text), variable_(VariableName(variable))
    {
        // Loads the first token, so the constructor itself can throw a Fault.
        Advance();
    }

    ParserText Read()
    {
        std::string out = Sum();
        // Sum stops at a token it cannot continue with, so anything left over is a fault: "2 3" is
        // refused at the 3.
        if (next_.kind != Kind::End) {
            Missing();
        }
        return {out, variablePosition_};
    }

    ParserText ReadPair()
    {
        std::string out = Sum();
        if (next_.kind == Kind::End) {
            Fail(next_, "missing \",\" and Y(t)");
        }
        // A comma inside parentheses is already refused by Close, so one found here stands outside
        // them all.
        if (!Is(",")) {
            Missing();
        }
        Advance();
        out += "," + Sum();
        if (next_.kind != Kind::End) {
            Missing();
        }
        return {out, variablePosition_};
    }

  private:
    [[noreturn]] static void Fail(std::size_t position, std::string what)
    {
        throw Fault{{position, std::move(what)}};
    }
    [[noreturn]] static void Fail(const Token& token, std::string what)
    {
        Fail(token.position, std::move(what));
    }

    bool Is(std::string_view symbol) const { return next_.kind == Kind::Symbol && next_.text == symbol; }

    // An operand was expected at the next token.
    [[noreturn]] void Missing() const
    {
        // End has no text to quote. Its position is one past the text: "2+" is refused at 3.
        if (next_.kind == Kind::End) {
            Fail(next_, "unexpected end");
        }
        Fail(next_, "unexpected " + Quoted(next_.text));
    }

    std::string Sum()
    {
        std::string out = Product();
        while (Is("+") || Is("-")) {
            // Copied first, since Advance replaces next_.
            const std::string op(next_.text);
            Advance();
            // The parentheses fix the grouping from left to right, whatever the parser's own
            // precedence: 1-2+3 becomes ((1-2)+3).
            out = "(" + out + op + Product() + ")";
        }
        return out;
    }

    // Whether the token just read and the next one make an implicit product.
    bool Implicit() const
    {
        // last_ is the final token of the factor just read. Two numbers in a row are left out on
        // purpose, so "2 3" does not become 6.
        const bool afterValue =
            last_.kind == Kind::Number || (last_.kind == Kind::Symbol && last_.text == ")");
        if (afterValue && (next_.kind == Kind::Name || Is("("))) {
            return true;
        }
        if (last_.kind == Kind::Symbol && last_.text == ")" && next_.kind == Kind::Number) {
            return true;
        }
        // After the variable, pi or e: before an opening parenthesis or another name (x sin(x), pi x).
        return last_.kind == Kind::Name && IsValueName(last_.text) && (Is("(") || next_.kind == Kind::Name);
    }

    std::string Product()
    {
        std::string out = Signed();
        for (;;) {
            if (Is("*") || Is("/")) {
                const std::string op(next_.text);
                Advance();
                // Signed lets a sign follow the operator: 2*-x becomes (2*(-x)).
                out = "(" + out + op + Signed() + ")";
            } else if (Implicit()) {
                // No sign can stand here, as Implicit wants a name, a number or "(" next; 2-x
                // therefore stays a subtraction. The product binds like a typed one: 1/2x becomes
                // ((1/2)*x).
                out = "(" + out + "*" + Power() + ")";
            } else {
                return out;
            }
        }
    }

    // Signs before a power: -x^2 is -(x^2), --x is x.
    std::string Signed()
    {
        bool negative = false;
        while (Is("+") || Is("-")) {
            // Each minus flips the sign and a plus leaves it, so only an odd number of minuses
            // negates.
            negative = negative != (next_.text == "-");
            Advance();
        }
        const std::string power = Power();
        return negative ? "(-" + power + ")" : power;
    }

    // Right to left: 2^3^2 is 2^(3^2). An exponent typed as (p/q) with whole p and odd q is the real root
    // for a negative base too: (-8)^(1/3) is -2.
    std::string Power()
    {
        const std::string base = Primary();
        if (!Is("^")) {
            return base;
        }
        Advance();
        if (const auto root = OddRoot()) {
            // The root's text holds both p and q, which makes three arguments: x^(2/3) becomes
            // oddroot(x,2,3).
            return "oddroot(" + base + "," + *root + ")";
        }
        // Reading the exponent through Signed, which comes back to Power, gives both the grouping
        // from the right and the signed exponent: x^-2 becomes (x^(-2)).
        return "(" + base + "^" + Signed() + ")";
    }

    // At "(": "p,q" for an exponent (p/q) or (-p/q) of whole numbers with q odd, read up to its ")"; nothing,
    // and the reading where it was, for any other.
    std::optional<std::string> OddRoot()
    {
        // These three are all that Advance changes. Open and Primary are not called during the
        // look ahead, so depth_ and variablePosition_ need no restoring; calling them here would
        // change that.
        const std::size_t at = at_;
        const Token next = next_;
        const Token last = last_;
        const auto whole = [](const Token& token) {
            // Digits only: 1.0 and 1E2 do not count as whole, even though their values are.
            return token.kind == Kind::Number &&
                   token.text.find_first_not_of("0123456789") == std::string_view::npos;
        };
        try {
            if (Is("(")) {
                Advance();
                const bool negative = Is("-");
                if (negative) {
                    Advance();
                }
                const Token p = next_;
                Advance();
                if (whole(p) && Is("/")) {
                    Advance();
                    const Token q = next_;
                    Advance();
                    // The test for odd also keeps out q = 0. The ")" must follow at once, so
                    // (1/3+1) and (1/3x) are read as ordinary exponents.
                    if (whole(q) && std::fmod(q.value, 2) == 1 && Is(")")) {
                        Advance();
                        return (negative ? "-" : "") + Exact(p.value) + "," + Exact(q.value);
                    }
                }
            }
        } catch (const Fault&) {
            // read again the usual way, which finds the fault itself
        }
        at_ = at;
        next_ = next;
        last_ = last;
        return std::nullopt;
    }

    std::string Primary()
    {
        // A copy, because Advance overwrites next_ while the name and position are still needed.
        const Token token = next_;
        if (token.kind == Kind::Number) {
            Advance();
            return Exact(token.value);
        }
        if (token.kind == Kind::Name) {
            Advance();
            if (const Known* function = FunctionNamed(token.text)) {
                if (!Is("(")) {
                    Fail(token, Quoted(token.text) + " needs its argument in (...)");
                }
                Open();
                // Checked before Sum, which would only report an unexpected ")" without naming the
                // function.
                if (Is(")")) {
                    Fail(next_, "missing argument of " + Quoted(token.text));
                }
                const std::string argument = Sum();
                Close();
                return std::string(function->parserName) + "(" + argument + ")";
            }
            if (token.text == variable_) {
                // Keeps the first place only; 0 can mean "not seen" because positions start at 1.
                // EvaluateNumber relies on this to refuse x.
                variablePosition_ = variablePosition_ == 0 ? token.position : variablePosition_;
                return std::string(variable_);
            }
            // ReadName has refused every other name, so what is left is pi or e.
            return Exact(token.text == "pi" ? std::numbers::pi : std::numbers::e);
        }
        if (Is("(")) {
            Open();
            const std::string inner = Sum();
            Close();
            return "(" + inner + ")";
        }
        Missing();
    }

    void Open()
    {
        // Groups and function arguments share this count, which bounds the recursion through
        // parentheses: the 33rd open level is refused at its "(".
        if (++depth_ > MaxExpressionNesting) {
            Fail(next_, "nested too deeply: at most " + std::to_string(MaxExpressionNesting) + " levels");
        }
        Advance();
    }

    void Close()
    {
        if (next_.kind == Kind::End) {
            Fail(next_, "missing \")\"");
        }
        if (!Is(")")) {
            Missing();
        }
        --depth_;
        Advance();
    }

    // Reads the token after the current one; a fault of the text itself (a character, a number, an unknown
    // name) is found here, as reading reaches it.
    void Advance()
    {
        // Must come before next_ is replaced: Implicit decides by the pair of both tokens.
        last_ = next_;
        while (at_ < text_.size() && text_[at_] == ' ') {
            ++at_;
        }
        const std::size_t start = at_;
        // Set to End first, which is the right answer when only spaces remained.
        next_ = Token{Kind::End, {}, start + 1};
        if (at_ == text_.size()) {
            return;
        }
        const auto c = static_cast<unsigned char>(text_[at_]);
        // A point starts a number only with a digit after it: .5 is read, a lone point is refused.
        if (std::isdigit(c) != 0 ||
            (c == '.' && at_ + 1 < text_.size() && std::isdigit(Byte(at_ + 1)) != 0)) {
            ReadNumber(start);
        } else if (std::isalpha(c) != 0) {
            ReadName(start);
        } else if (std::string_view("+-*/^(),").find(static_cast<char>(c)) != std::string_view::npos) {
            next_ = Token{Kind::Symbol, text_.substr(at_++, 1), start + 1};
        } else if (std::isprint(c) != 0) {
            Fail(start + 1, "unexpected " + Quoted(text_.substr(start, 1)));
        } else {
            Fail(start + 1, "unexpected character " + std::to_string(c));
        }
    }

    // The character tests of cctype are undefined for negative values, which a plain char may
    // hold.
    unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(text_[i]); }

    void SkipDigits()
    {
        while (at_ < text_.size() && std::isdigit(Byte(at_)) != 0) {
            ++at_;
        }
    }

    // Digits with one point, then an exponent when E and digits (with a sign) follow: 1.5E-3.
    void ReadNumber(std::size_t start)
    {
        SkipDigits();
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            SkipDigits();
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            std::size_t digits = at_ + 1;
            if (digits < text_.size() && (text_[digits] == '+' || text_[digits] == '-')) {
                ++digits;
            }
            // Without digits the e is left for the next token, as the constant: 2e3 is 2000, but
            // 2e+x is 2*e+x.
            if (digits < text_.size() && std::isdigit(Byte(digits)) != 0) {
                at_ = digits;
                SkipDigits();
            }
        }
        const std::string number(text_.substr(start, at_ - start));
        const double value = std::strtod(number.c_str(), nullptr);
        // 1E999 reads as infinity and is refused; a number too small for a double is not.
        if (!std::isfinite(value)) {
            Fail(start + 1, "number too large: " + number);
        }
        next_ = Token{Kind::Number, text_.substr(start, at_ - start), start + 1, value};
    }

    bool IsValueName(std::string_view name) const { return name == variable_ || name == "pi" || name == "e"; }

    void ReadName(std::size_t start)
    {
        // Digits belong to the name, so x2 is one unknown name, and xsin(x) needs a space to be a
        // product.
        while (at_ < text_.size() && std::isalnum(Byte(at_)) != 0) {
            ++at_;
        }
        const std::string_view name = text_.substr(start, at_ - start);
        if (name == "x" && variable_ == "t") {
            Fail(start + 1, "unknown name \"x\" (the variable is t)");
        }
        if (!FunctionNamed(name) && !IsValueName(name)) {
            // Looks past the spaces without moving at_, only to choose between "function" and
            // "name" in the message.
            std::size_t after = at_;
            while (after < text_.size() && text_[after] == ' ') {
                ++after;
            }
            const bool call = after < text_.size() && text_[after] == '(';
            std::string lower(name);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Helps with capitals: Sin(x) gives unknown function "Sin" (write sin).
            const bool known = FunctionNamed(lower) || IsValueName(lower);
            Fail(start + 1, (call ? "unknown function " : "unknown name ") + Quoted(name) +
                                (known ? " (write " + lower + ")" : ""));
        }
        next_ = Token{Kind::Name, name, start + 1};
    }

    // The typed text is not copied, so it must outlive the reader and its tokens.
    std::string_view text_;
    std::string_view variable_;
    std::size_t at_ = 0;
    Token next_;
    Token last_;
    int depth_ = 0;
    std::size_t variablePosition_ = 0;
};

template <class Reading>
std::variant<ParserText, ExpressionError> ReadWith(std::string_view text, Variable variable, Reading reading)
{
    // Checked before any reading: repeated powers such as 2^2^2 recurse without counting as
    // nesting, and only the length bounds them.
    if (text.size() > MaxExpressionLength) {
        return ExpressionError{0, "too long: at most " + std::to_string(MaxExpressionLength) + " characters"};
    }
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return ExpressionError{0, "empty"};
    }
    try {
        // Built inside the try, since reading the first token can already fail.
        Reader reader(text, variable);
        return reading(reader);
    } catch (const Fault& fault) {
        return fault.error;
    }
}

} // namespace

std::variant<ParserText, ExpressionError> ReadExpression(std::string_view text, Variable variable)
{
    return ReadWith(text, variable, [](Reader& reader) { return reader.Read(); });
}

std::variant<ParserText, ExpressionError> ReadPair(std::string_view text)
{
    // The length limit covers both expressions and the comma together.
    return ReadWith(text, Variable::T, [](Reader& reader) { return reader.ReadPair(); });
}

} // namespace calcplot
