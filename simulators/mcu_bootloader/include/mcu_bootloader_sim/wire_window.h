#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

#include "mcu_bootloader_sim/bootloader_simulator.h"

namespace qhn::mcu_sim {

// Transfer time and line bytes measured by the simulator itself: from the moment the first
// flash-write request starts to arrive until the reboot acknowledgement has left, and every byte
// both ways in between. Serves a caller whose calls cannot be timed from outside (the dialog).
class WireWindow {
  public:
    // Observes the simulator's requests from now on, and hands each on to `next` when given.
    explicit WireWindow(McuBootloaderSimulator& simulator,
                        std::function<void(const LoggedRequest&)> next = {});

    bool complete() const;
    std::chrono::nanoseconds elapsed() const;
    uint64_t lineBytes() const;

  private:
    void observe(const LoggedRequest& request);

    McuBootloaderSimulator& simulator_;
    std::function<void(const LoggedRequest&)> next_;
    mutable std::mutex mutex_;
    bool started_ = false;
    bool ended_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point end_;
    uint64_t startBytes_ = 0;
    uint64_t endBytes_ = 0;
};

}  // namespace qhn::mcu_sim
