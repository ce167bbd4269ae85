// Numbers as a calculator shows them: rounded to significant digits first, then written plainly or with an
// exponent according to the rounded value's size.
#include "number_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace calcplot {

namespace {

// The decimal digits of a positive finite value, 40 of them: printf's are exact that far, far enough to tell
// an exact half. The value is all[0].all[1..] * 10^exponent.
struct Expansion {
    std::string all;
    int exponent;
};

Expansion Expand(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.39e", value);
    const std::string scientific = text;
    const std::size_t e = scientific.find('e');
    return {scientific.substr(0, 1) + scientific.substr(2, e - 2), std::atoi(scientific.c_str() + e + 1)};
}

// The first `digits` (1 or more) significant decimal digits of a positive finite value, rounded to nearest
// with an exact half away from zero (as a calculator rounds: 0.25 to one digit is 0.3), and the decimal
// exponent of the rounded value.
std::pair<std::string, int> Rounded(double value, int digits)
{
    auto [all, exponent] = Expand(value);
    const auto kept = static_cast<std::size_t>(digits);
    const bool up = all[kept] >= '5'; // what follows the kept digits is half or more
    std::string out = all.substr(0, kept);
    if (up) {
        std::size_t i = kept;
        while (i > 0 && out[i - 1] == '9') {
            out[--i] = '0';
        }
        if (i == 0) {
            out.insert(out.begin(), '1'); // 9.99.. rounds up to 10.0..: one more place
            out.pop_back();
            ++exponent;
        } else {
            ++out[i - 1];
        }
    }
    return {out, exponent};
}

// d.ddd (no trailing zeros) and E with the exponent.
std::string ExponentForm(bool negative, std::string significant, int exponent)
{
    while (significant.size() > 1 && significant.back() == '0') {
        significant.pop_back();
    }
    std::string out = negative ? "-" : "";
    out += significant.substr(0, 1);
    if (significant.size() > 1) {
        out += "." + significant.substr(1);
    }
    return out + "E" + std::to_string(exponent);
}

} // namespace

std::string FormatNumber(double value, int digits)
{
    if (!std::isfinite(value)) {
        return "undefined";
    }
    if (value == 0) {
        return "0"; // -0 too
    }
    digits = std::clamp(digits, 1, 17);
    const auto [rounded, exponent] = Rounded(std::fabs(value), digits);
    std::string significant = rounded;
    while (significant.size() > 1 && significant.back() == '0') {
        significant.pop_back();
    }
    if (exponent < -9 || exponent >= 10) {
        return ExponentForm(value < 0, significant, exponent);
    }
    const std::string out = value < 0 ? "-" : "";
    if (exponent < 0) {
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (significant.size() <= whole) {
        return out + significant + std::string(whole - significant.size(), '0');
    }
    return out + significant.substr(0, whole) + "." + significant.substr(whole);
}

std::string FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return "undefined";
    }
    decimals = std::clamp(decimals, 0, 17);
    // The rounded magnitude in units of 10^-decimals.
    std::string units = "0";
    if (value != 0) {
        const int kept = Expand(std::fabs(value)).exponent + 1 + decimals;
        if (kept > 39) {
            // So many digits only above 10^22, where a double is a whole number: printf writes it exactly.
            char text[400];
            std::snprintf(text, sizeof text, "%.*f", decimals, value);
            return text;
        }
        if (kept >= 1) {
            const auto [digits, exponent] = Rounded(std::fabs(value), kept);
            // One place more when rounding went up to the next power of ten.
            units =
                digits + std::string(static_cast<std::size_t>(exponent + decimals + 1) - digits.size(), '0');
        } else if (kept == 0 && Expand(std::fabs(value)).all[0] >= '5') {
            units = "1";
        }
    }
    const auto places = static_cast<std::size_t>(decimals);
    if (units.size() <= places) {
        units.insert(0, places + 1 - units.size(), '0');
    }
    if (places > 0) {
        units.insert(units.size() - places, ".");
    }
    const bool zero = units.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + units;
}

std::string FormatExponent(double value, int digits)
{
    if (!std::isfinite(value)) {
        return "undefined";
    }
    if (value == 0) {
        return "0";
    }
    const auto [rounded, exponent] = Rounded(std::fabs(value), std::clamp(digits, 1, 17));
    return ExponentForm(value < 0, rounded, exponent);
}

double RoundNumberNear(double value, double slack)
{
    if (!(std::fabs(value) > slack)) {
        return 0;
    }
    const auto rounded = [value](int digits) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        return std::strtod(text, nullptr);
    };
    // A value rounded to d digits is as close as to d - 1 or closer: the fewest that are close enough, by
    // halving the range.
    if (!(std::fabs(rounded(17) - value) <= slack)) {
        return value;
    }
    int fewest = 1;
    int most = 17; // close enough
    while (fewest < most) {
        const int digits = (fewest + most) / 2;
        if (std::fabs(rounded(digits) - value) <= slack) {
            most = digits;
        } else {
            fewest = digits + 1;
        }
    }
    return rounded(most);
}

std::string FitNumber(double value, std::size_t width)
{
    for (int digits = 10; digits >= 1; --digits) {
        std::string text = FormatNumber(value, digits);
        if (text.size() <= width) {
            return text;
        }
        // "-0.25" as "-.25" before a digit is given up.
        const std::size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0 && text.size() - 1 <= width) {
            return text.erase(zero, 1);
        }
    }
    return "";
}

int DigitsKnown(double value, double error)
{
    if (!(std::fabs(value) > error)) {
        return 0;
    }
    return error > 0 ? std::clamp(static_cast<int>(std::floor(std::log10(std::fabs(value) / error))), 1, 10)
                     : 10;
}

std::string FormatBound(double error)
{
    if (!(error > 0) || !std::isfinite(error)) {
        return FormatNumber(error, 2);
    }
    // The two digits rounded up, so that the bound shown is never below the error.
    const auto [digits, exponent] = Expand(error);
    int leading = std::stoi(digits.substr(0, 2));
    if (digits.find_first_not_of('0', 2) != std::string::npos) {
        ++leading;
    }
    return FormatNumber(std::stod(std::to_string(leading) + "E" + std::to_string(exponent - 1)), 2);
}

std::string FitWithin(double value, double error, std::size_t width)
{
    const int known = DigitsKnown(value, error);
    if (known == 0) {
        return "0";
    }
    for (int digits = known; digits >= 1; --digits) {
        const std::string text = FormatNumber(value, digits);
        if (text.size() <= width) {
            return text;
        }
    }
    return FitNumber(value, width);
}

} // namespace calcplot
