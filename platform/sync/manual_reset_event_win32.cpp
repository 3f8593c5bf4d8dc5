/*
 * A flag guarded by a slim lock, with a condition variable to wake whoever waits for it. set() and
 * reset() change the flag under the lock. waitFor() gives the lock up while it sleeps, and after
 * each wake it trusts only the flag and the clock.
 */
#include "sync/manual_reset_event.h"

#include <windows.h>

#include <chrono>

namespace qhn::sync {

struct ManualResetEvent::Native {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
};

namespace {

// Holds the event's lock for a scope.
class Locked {
  public:
    explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Locked() { ReleaseSRWLockExclusive(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SRWLOCK& lock_;
};

}  // namespace

ManualResetEvent::ManualResetEvent(bool signalled)
    : native_(std::make_unique<Native>()), signalled_(signalled) {}

// Defaulted here, where Native is complete: unique_ptr cannot delete an incomplete type.
ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::set() {
    {
        const Locked locked(native_->lock);
        signalled_ = true;
    }
    // Waking after the lock is released spares a woken waiter from blocking on it at once.
    WakeAllConditionVariable(&native_->changed);
}

void ManualResetEvent::reset() {
    const Locked locked(native_->lock);
    signalled_ = false;
}

bool ManualResetEvent::waitFor(uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const Locked locked(native_->lock);
    // A wake may come without a set (or after a reset): the wait goes on until the deadline.
    while (!signalled_) {
        // Rounded up, so 0.4 ms left waits 1 ms more instead of returning false early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        SleepConditionVariableSRW(&native_->changed, &native_->lock,
                                  static_cast<DWORD>(left.count()), 0);
    }
    return true;
}

bool ManualResetEvent::isSet() {
    const Locked locked(native_->lock);
    return signalled_;
}

}  // namespace qhn::sync
