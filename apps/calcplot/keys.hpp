// What a key does to the model. Keys are those ReadKey gives: a character code, or a PC scan code for keys
// without one (ReadKey's 0 followed by the code).
#pragma once

#include "plot_model.hpp"

#include <cstdint>

namespace calcplot {

struct Key {
    std::uint8_t code = 0;
    bool scan = false; // code is a scan code
};

inline constexpr std::uint8_t KeyEnter = 13, KeyEsc = 27, KeyBackspace = 8;
inline constexpr std::uint8_t ScanUp = 72, ScanDown = 80, ScanLeft = 75, ScanRight = 77;

// Changes the model for one key; true when the key ends the program (Esc or Q, except while typing).
bool HandleKey(PlotModel& model, Key key);

} // namespace calcplot
