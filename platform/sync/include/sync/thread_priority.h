#pragma once

#include <optional>
#include <thread>

namespace qhn::sync {

// Puts the thread under first-in first-out real-time scheduling at `level` (kept within what
// the system offers), low enough to leave the kernel's interrupt threads above it. Returns the
// priority read back from the thread, nothing when the system refuses (for example without the
// right to real-time scheduling); the thread then keeps its normal priority. On Windows the
// thread runs at time-critical priority (15) whatever the level.
std::optional<int> raiseToRealTimePriority(std::thread& thread, int level);

}  // namespace qhn::sync
