#pragma once

#include <vector>

#include "mcu_bootloader_sim/fault_rule.h"

namespace qhn::mcu_sim {

// The active fault rules and how many matching requests each has left to skip and to hit.
class FaultTable {
  public:
    void add(FaultRule rule);
    void clear() { rules_.clear(); }
    // The rules that apply to one request of `command`, counting the request against every
    // matching rule; a rule whose count runs out is dropped.
    std::vector<FaultRule> take(mcu::CommandId command);

  private:
    std::vector<FaultRule> rules_;
};

}  // namespace qhn::mcu_sim
