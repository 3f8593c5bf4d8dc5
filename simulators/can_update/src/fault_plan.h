#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "can_update/can_update_sim_control.h"

namespace qhn::can_sim {

// Which calls are to fail: per function a count of coming calls, or all of them.
class FaultPlan {
  public:
    // A plan written as "CAN_Update_Check=1,CAN_Update_Connect=always": the exported names and
    // how many of their coming calls fail. False, with the plan unchanged, for any other text.
    bool parse(const std::string& text);
    void set(CanSimFunction function, int32_t count);
    // True when this call of `function` is to fail; counts it off the plan.
    bool takeFailure(CanSimFunction function);

  private:
    std::array<int32_t, CAN_SIM_FUNCTION_COUNT> remaining_{};
};

}  // namespace qhn::can_sim
