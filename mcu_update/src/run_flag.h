#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qhn::mcu {

// Running flag of the receiver thread, read without a lock. The thread raises it as its first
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
    void stop() {
        {
            // Stored under the lock so that a thread about to wait cannot miss it.
            std::lock_guard<std::mutex> lock(mutex_);
            state_.store(kStopped);
        }
        stopped_.notify_all();
    }
    bool isRunning() const { return state_.load() == kRunning; }
    // Blocks until the flag is lowered: for a receiver that has nothing left to poll.
    void waitUntilStopped() const {
        std::unique_lock<std::mutex> lock(mutex_);
        stopped_.wait(lock, [this] { return !isRunning(); });
    }

  private:
    static constexpr uint8_t kStopped = 0;
    static constexpr uint8_t kRunning = 1;
    static constexpr uint8_t kArmed = 2;
    std::atomic<uint8_t> state_{kStopped};
    mutable std::mutex mutex_;
    mutable std::condition_variable stopped_;
};

}  // namespace qhn::mcu
