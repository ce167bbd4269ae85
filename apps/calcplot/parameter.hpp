// The parameter t of parametric and polar mode: its values over the window's Tmin..Tmax, and the point a
// function gives at each.
#pragma once

#include "plot_model.hpp"

#include <cstdint>

namespace calcplot {

// Tmin + k * Tstep, computed in one go (never as a sum of steps) and rounded once.
double ParameterValue(const Window& window, std::int64_t k);

// The last k whose value is at most Tmax plus a millionth of a step (so that typed values, rounded, still
// reach Tmax): t runs over k = 0..LastParameterStep.
int LastParameterStep(const Window& window);

// How far rounding may leave a computed t from the number it stands for, and well under a step.
double ParameterSlack(const Window& window);

struct CurvePoint {
    double x, y;
    double r; // polar mode: the radius
};

// The point of f at t: (X(t), Y(t)) in parametric mode, (r cos t, r sin t) with r = f(t) in polar mode.
// Coordinates are NaN (or infinite) where f is undefined.
CurvePoint PointAt(const Function& f, Mode mode, double t);

} // namespace calcplot
