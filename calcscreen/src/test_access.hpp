// What the library's own tests, fuzz harnesses and benchmarks reach that programs cannot: the state put
// back as a program starts, and a graph clear with another tick walk limit.
#pragma once

#include "state.hpp"

#include <cstdint>

namespace calcscreen {

// Every piece of the library's state as at program start: no fonts, no view window, text mode, the default
// palette, no drawn hook, counters at 0.
inline void ResetLibraryState() { State = LibraryState{}; }

// ClearGraph with tick and grid walks longer than walkLimit steps drawn directly (ClearGraph passes
// TickWalkLimit): 0 draws every walk directly, the largest value steps every walk.
void ClearGraphWithWalkLimit(std::uint64_t walkLimit);

} // namespace calcscreen
