#pragma once

#include <array>
#include <cstdint>

#include "can_update/can_update_sim_control.h"

namespace qhn::can_sim {

// Which calls are to fail: per function a count of coming calls, or all of them.
class FaultPlan {
  public:
    void set(CanSimFunction function, int32_t count);
    // True when this call of `function` is to fail; counts it off the plan.
    bool takeFailure(CanSimFunction function);

  private:
    std::array<int32_t, CAN_SIM_FUNCTION_COUNT> remaining_{};
};

}  // namespace qhn::can_sim
