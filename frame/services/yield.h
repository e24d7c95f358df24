// The yield hook of long loops. The source translation calls it once per
// file and the generators once per record, with the handle of the window
// that owns the loop. A run processes no window messages of its own, so
// the hook does nothing; it stays as the one place where that would change.
#pragma once

#include <cstdint>

namespace korvex {

inline void YIELD(std::intptr_t window_handle) {}

}  // namespace korvex
