// Numbers as a calculator shows them: rounded to significant digits first, then written plainly or with an
// exponent according to the rounded value's size.
#include "number_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calcscreen {

std::string FormatNumber(double value, int digits)
{
    if (!std::isfinite(value)) {
        return "undefined";
    }
    if (value == 0) {
        return "0"; // -0 too
    }
    digits = std::clamp(digits, 1, 17);
    // "d.ddde+XX": the rounded significant digits and the decimal exponent of the rounded value.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(value));
    const std::string text = scientific;
    const std::size_t e = text.find('e');
    std::string significant = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (significant.size() > 1 && significant.back() == '0') {
        significant.pop_back();
    }
    std::string out = value < 0 ? "-" : "";
    if (exponent < -9 || exponent >= 10) {
        out += significant.substr(0, 1);
        if (significant.size() > 1) {
            out += "." + significant.substr(1);
        }
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0) {
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (significant.size() <= whole) {
        return out + significant + std::string(whole - significant.size(), '0');
    }
    return out + significant.substr(0, whole) + "." + significant.substr(whole);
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

} // namespace calcscreen
