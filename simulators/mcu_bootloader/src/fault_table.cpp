#include "fault_table.h"

#include <utility>

namespace qhn::mcu_sim {

// take copies a rule before counting it down, so one with times 0 would still hit.
void FaultTable::add(FaultRule rule) {
    if (rule.times != 0) rules_.push_back(std::move(rule));
}

std::vector<FaultRule> FaultTable::take(mcu::CommandId command) {
    std::vector<FaultRule> applying;
    for (auto rule = rules_.begin(); rule != rules_.end();) {
        if (rule->command != command) {
            ++rule;
            continue;
        }
        if (rule->skip > 0) {
            --rule->skip;
            ++rule;
            continue;
        }
        applying.push_back(*rule);
        if (rule->times != kEveryMatch && --rule->times == 0) {
            rule = rules_.erase(rule);
        } else {
            ++rule;
        }
    }
    return applying;
}

}  // namespace qhn::mcu_sim
