/*
 * Builds the event from a flag under a mutex and a condition variable that announces its change.
 * waitFor() reads the flag without clearing it, so it stays up for later waiters until reset().
 */
#include "sync/manual_reset_event.h"

#include <chrono>

namespace qhn::sync {

ManualResetEvent::ManualResetEvent(bool signalled) : signalled_(signalled) {}

ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::set() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
}

bool ManualResetEvent::waitFor(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The flag is checked before sleeping and after each wake, so an earlier set() is not missed
    // and a spurious wake does not end the wait.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return signalled_; });
}

bool ManualResetEvent::isSet() {
    std::lock_guard<std::mutex> lock(mutex_);
    return signalled_;
}

}  // namespace qhn::sync
