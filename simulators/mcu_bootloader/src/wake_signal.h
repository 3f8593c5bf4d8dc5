#pragma once

#include <chrono>

namespace qhn::mcu_sim {

// An event descriptor that interrupts the serving thread's waits: poll it beside other
// descriptors, or wait on it alone until a deadline.
class WakeSignal {
  public:
    // Throws std::system_error when the descriptor cannot be created.
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    int fd() const { return fd_; }
    void notify();
    // Clears a pending notification.
    void drain();
    // Waits until notified (true, the notification is cleared) or until the deadline (false).
    bool waitUntil(std::chrono::steady_clock::time_point deadline);

  private:
    int fd_ = -1;
};

}  // namespace qhn::mcu_sim
