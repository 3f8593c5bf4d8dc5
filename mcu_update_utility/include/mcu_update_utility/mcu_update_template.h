#pragma once

#include <string>

#include "mcu_update_utility/control_ids.h"
#include "ui/dialog_template.h"

namespace qhn::mcu_utility {

// Dialog template 102, the main dialog, with the build's caption.
ui::DialogTemplate mcuUpdateTemplate(const std::string& caption);

}  // namespace qhn::mcu_utility
