#pragma once

#include "dialog_shell/program_info.h"

namespace qhn::can_utility {

// The models the utility is built for.
enum class Model { kQHN5876, kQHN6958 };

// What differs between the builds besides the linked library and the layout.
struct UtilityBuild {
    shell::Program program;  // file name, classes, captions and About texts
};

const UtilityBuild& utilityBuild(Model model);

}  // namespace qhn::can_utility
