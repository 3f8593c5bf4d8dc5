/*
 * Finds a model's program and tag by using the enumerator as row index, so rows must follow
 * enumerator order.
 */
#include "mcu_update_utility/mcu_update_build.h"

namespace qhn::mcu_utility {

namespace {

constexpr UtilityBuild kBuilds[] = {
    {shell::Program::kQHN5876_MCU_Update_Utility, "QH587"},
    {shell::Program::kQHN6958_MCU_Update_Utility, "QH695"},
};

}  // namespace

const UtilityBuild& utilityBuild(Model model) { return kBuilds[static_cast<int>(model)]; }

}  // namespace qhn::mcu_utility
