#pragma once

#include "can_update_build.h"
#include "control_ids.h"
#include "ui/dialog_template.h"

namespace qhn::can_utility {

// Template 102 of a build: the main dialog's caption, size and controls in dialog units.
ui::DialogTemplate canUpdateTemplate(Model model);

}  // namespace qhn::can_utility
