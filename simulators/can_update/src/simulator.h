#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "call_log.h"
#include "can_module.h"
#include "fault_plan.h"
#include "update_session.h"

namespace qhn::can_sim {

// Step delays are kept within 0..10 s.
int32_t clampStepDelayMs(long ms);

struct SimulatorState {
    SimulatorState();

    CanModule module;
    UpdateSession session{module};
    FaultPlan faults;
    CallLog log;
    int32_t stepDelayMs;
};

// The process-wide simulator behind the exported functions; every access holds its lock.
class Simulator {
  public:
    static Simulator& instance();

    template <typename Access>
    auto access(Access&& accessState) {
        std::lock_guard<std::mutex> lock(mutex_);
        return accessState(*state_);
    }

    void reset();
    // Sleeps for the configured step delay, without holding the lock.
    void pauseForStep();

  private:
    Simulator();

    std::mutex mutex_;
    std::unique_ptr<SimulatorState> state_;
};

}  // namespace qhn::can_sim
