// A key as ReadKey gives it (<calcscreen/keys.hpp>): a character code, or a PC scan code for keys without
// one (ReadKey's 0 followed by the code).
#pragma once

#include <cstdint>

namespace calcplot {

struct Key {
    std::uint8_t code = 0;
    bool scan = false; // code is a scan code
};

} // namespace calcplot
