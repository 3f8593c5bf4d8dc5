/*
 * Reads the C++ steady clock, which changes to the wall clock do not move, and puts the calling
 * thread to sleep.
 */
#include "sync/clock.h"

#include <chrono>
#include <thread>

namespace qhn::sync {

uint32_t monotonicMillis() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count starts again from zero about every 49.7 days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void sleepMillis(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace qhn::sync
