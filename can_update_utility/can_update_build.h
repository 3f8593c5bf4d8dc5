#pragma once

#include "dialog_shell/program_info.h"

namespace qhn::can_utility {

// The models the utility is built for: every model of the list.
using models::Model;

// What differs between the builds besides the linked library and the layout.
struct UtilityBuild {
    shell::Program program;  // file name, classes, captions and About texts
};

constexpr UtilityBuild utilityBuild(Model model) {
    return {models::programOf(models::ProgramKind::kCanUpdateUtility, model)};
}

}  // namespace qhn::can_utility
