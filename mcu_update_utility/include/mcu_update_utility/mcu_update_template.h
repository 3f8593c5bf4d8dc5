#pragma once

#include "mcu_update_utility/mcu_update_build.h"
#include "ui/dialog_template.h"

namespace qhn::mcu_utility {

// Controls of the main dialog (template 102) that the program addresses.
enum ControlId : int {
    kFileEdit = 1000,
    kBrowseButton = 1001,
    kVersionEdit = 1002,
    kDllVersionEdit = 1003,
    kPhaseBar = 1004,
    kUpdateBar = 1005,
    kCheckBar = 1006,
    kPhaseLabel = 1007,
    kUpdateLabel = 1008,
    kCheckLabel = 1009,
    kUpdateButton = 1010,
    kCheckBox = 1011,
};

// Template 102 of a build: the main dialog with the build's caption.
ui::DialogTemplate mcuUpdateTemplate(Model model);

}  // namespace qhn::mcu_utility
