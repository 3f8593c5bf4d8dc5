/*
 * Looks up a model's build data by its enumerator value, so the table's rows must follow Model's
 * order.
 */
#include "can_update_build.h"

namespace qhn::can_utility {

namespace {

constexpr UtilityBuild kBuilds[] = {
    {shell::Program::kQHN5876_CAN_Update_Utility},
    {shell::Program::kQHN6958_CAN_Update_Utility},
};

}  // namespace

const UtilityBuild& utilityBuild(Model model) { return kBuilds[static_cast<int>(model)]; }

}  // namespace qhn::can_utility
