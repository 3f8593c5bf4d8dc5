#include "fault_plan.h"

#include <cstdlib>
#include <sstream>

#include "function_names.h"

namespace qhn::can_sim {

bool FaultPlan::parse(const std::string& text) {
    FaultPlan parsed = *this;
    std::istringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) return false;
        const CanSimFunction function = findFunction(entry.substr(0, equals));
        const std::string count = entry.substr(equals + 1);
        char* end = nullptr;
        const long calls = std::strtol(count.c_str(), &end, 10);
        if (function == CAN_SIM_FUNCTION_COUNT) return false;
        if (count == "always") {
            parsed.set(function, CAN_SIM_FAIL_ALWAYS);
        } else if (!count.empty() && *end == '\0' && calls > 0 && calls <= 1000000) {
            parsed.set(function, static_cast<int32_t>(calls));
        } else {
            return false;
        }
    }
    *this = parsed;
    return true;
}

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
