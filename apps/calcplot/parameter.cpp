// Values of t and the points at them, in the extended type: the sine and cosine of the polar conversion are
// the library's own, so that every platform puts the points on the same dots.
#include "parameter.hpp"

#include <calcscreen/arith/extended.hpp>
#include <calcscreen/arith/extended_sine.hpp>

#include <algorithm>
#include <cmath>

namespace calcplot {

using calcscreen::Extended;
using calcscreen::ToDouble;

double ParameterValue(const Window& window, std::int64_t k)
{
    return ToDouble(Extended(window.tmin) + Extended(k) * window.tstep);
}

int LastParameterStep(const Window& window)
{
    const Extended limit = Extended(window.tmax) + Extended(window.tstep) / 1e6;
    const auto within = [&](std::int64_t k) { return Extended(ParameterValue(window, k)) <= limit; };
    const Extended steps = (Extended(window.tmax) - window.tmin) / window.tstep;
    std::int64_t k = std::clamp<std::int64_t>(calcscreen::FloorLong(steps), 0, MaxParameterSteps);
    while (k > 0 && !within(k)) {
        --k;
    }
    while (k < MaxParameterSteps && within(k + 1)) {
        ++k;
    }
    return static_cast<int>(k);
}

double ParameterSlack(const Window& window)
{
    const double units = std::ldexp(std::max(std::fabs(window.tmin), std::fabs(window.tmax)), -48);
    return std::min(units, window.tstep / 8);
}

CurvePoint PointAt(const Function& f, Mode mode, double t)
{
    if (mode == Mode::Parametric) {
        const auto [x, y] = f.Both(t);
        return {x, y, 0};
    }
    const double r = f(t);
    const Extended angle(t);
    const Extended cosine = calcscreen::Sine(calcscreen::ExtendedPi() / 2 - angle);
    const Extended sine = calcscreen::Sine(angle);
    return {ToDouble(r * cosine), ToDouble(r * sine), r};
}

} // namespace calcplot
