// The short table of ratios: each figure beside its reference, from the runs of one benchmark session.
#pragma once

#include <map>
#include <string>

namespace calcscreen::bench {

struct Measured {
    double seconds = 0;                     // real time of one iteration
    std::map<std::string, double> counters; // as reported (per_pixel: seconds per pixel)
};

// Figures by benchmark name (the median where there were repetitions).
using Measurements = std::map<std::string, Measured>;

std::string RatioTable(const Measurements& runs);

} // namespace calcscreen::bench
