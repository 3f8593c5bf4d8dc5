/*
 * Keeps one counter per function: setting replaces the old plan, negative counts mean failing
 * without end, and each taken failure lowers a positive count until calls succeed again.
 */
#include "fault_plan.h"

namespace qhn::can_sim {

void FaultPlan::set(CanSimFunction function, int32_t count) {
    if (function >= 0 && function < CAN_SIM_FUNCTION_COUNT) {
        remaining_[function] = count < 0 ? CAN_SIM_FAIL_ALWAYS : count;
    }
}

bool FaultPlan::takeFailure(CanSimFunction function) {
    int32_t& remaining = remaining_[function];
    if (remaining == CAN_SIM_FAIL_ALWAYS) {
        return true;
    }
    if (remaining > 0) {
        --remaining;
        return true;
    }
    return false;
}

}  // namespace qhn::can_sim
