#pragma once

#include "mcu_update_utility/control_ids.h"
#include "mcu_update_utility/mcu_update_build.h"
#include "ui/dialog_template.h"

namespace qhn::mcu_utility {

// Template 102 of a build: the main dialog with the build's caption.
ui::DialogTemplate mcuUpdateTemplate(Model model);

}  // namespace qhn::mcu_utility
