// calcplot's model driven in-process: a model from expressions, and key scripts (key_script.hpp) handled
// one key at a time.
#pragma once

#include "keys.hpp"
#include "startup.hpp"

#include <string>
#include <vector>

namespace calcplot::test {

inline PlotModel Model(const std::vector<std::string>& functions, const Window& window,
                       Mode mode = Mode::Function)
{
    return std::get<PlotModel>(StartModel(functions, window, false, true, mode));
}

inline void Type(PlotModel& model, const std::string& keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '\0' && i + 1 < keys.size()) {
            HandleKey(model, Key{static_cast<std::uint8_t>(keys[++i]), true});
        } else {
            HandleKey(model, Key{static_cast<std::uint8_t>(keys[i]), false});
        }
    }
}

} // namespace calcplot::test
