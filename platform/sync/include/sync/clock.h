#pragma once

#include <cstdint>

namespace qhn::sync {

// Monotonic millisecond clock; wraps like a 32-bit tick count, so compare with differences.
uint32_t monotonicMillis();

void sleepMillis(uint32_t ms);

}  // namespace qhn::sync
