#pragma once

#include "dialog_shell/program_info.h"

namespace qhn::mcu_utility {

// The models the utility is built for: every model of the list.
using models::Model;

// What differs between the builds besides the linked library.
struct UtilityBuild {
    shell::Program program;  // file name, classes, captions and About texts
    const char* modelTag;    // the first five characters of an acceptable image's version
};

constexpr UtilityBuild utilityBuild(Model model) {
    return {models::programOf(models::ProgramKind::kMcuUpdateUtility, model),
            models::modelFacts(model).mcuTag};
}

}  // namespace qhn::mcu_utility
