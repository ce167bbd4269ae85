// What the library's own tests, fuzz harnesses and benchmarks reach that programs cannot: the state put
// back as a program starts, and a graph clear that steps tick walks literally.
#pragma once

#include "state.hpp"

#include <cstdint>

namespace calcscreen {

// Every piece of the library's state as at program start: no fonts, no view window, text mode, the default
// palette, no drawn hook, counters at 0.
inline void ResetLibraryState() { State = LibraryState{}; }

// ClearGraph with tick and grid walks of at most walkLimit steps stepped one step at a time, the others
// crossed as ClearGraph crosses every walk (it passes 0): the largest value steps every walk.
void ClearGraphWithWalkLimit(std::uint64_t walkLimit);

} // namespace calcscreen
