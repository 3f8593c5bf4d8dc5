#pragma once

#include <atomic>
#include <cstdint>

namespace qhn::mcu {

// Running flag of the receiver thread, shared without a lock. The thread raises it as its first
// act; connect and disconnect lower it to stop the thread. A stop that comes before the thread
// has started wins, so a thread that starts late cannot run on after it was told to stop.
class RunFlag {
  public:
    // Before a new receiver thread is started.
    void arm() { state_.store(kArmed); }
    // The receiver thread's first act.
    void markStarted() {
        uint8_t expected = kArmed;
        state_.compare_exchange_strong(expected, kRunning);
    }
    void stop() { state_.store(kStopped); }
    bool isRunning() const { return state_.load() == kRunning; }

  private:
    static constexpr uint8_t kStopped = 0;
    static constexpr uint8_t kRunning = 1;
    static constexpr uint8_t kArmed = 2;
    std::atomic<uint8_t> state_{kStopped};
};

}  // namespace qhn::mcu
