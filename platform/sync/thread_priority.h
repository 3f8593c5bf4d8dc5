#pragma once

#include <optional>
#include <thread>

namespace qhn::sync {

// Priority level reported for a thread running at the highest priority the system grants,
// on the scale where 0 is normal and 15 is time-critical.
constexpr int kTimeCriticalPriority = 0xf;

// Raises the thread to the highest scheduling priority the system grants. Returns the priority
// read back from the thread on success (kTimeCriticalPriority at the top), nothing when the
// system refuses (for example without the right to real-time scheduling).
std::optional<int> raiseToHighestPriority(std::thread& thread);

}  // namespace qhn::sync
