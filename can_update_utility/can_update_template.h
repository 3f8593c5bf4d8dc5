#pragma once

#include "dialog_shell/program_info.h"
#include "ui/dialog_template.h"

namespace qhn::can_utility {

// The two builds of the CAN update utility; they differ in names, captions and layout only.
enum class CanUpdateBuild { kQHN5876, kQHN6958 };

shell::Program programOf(CanUpdateBuild build);

// Template 102 of a build: the main dialog's caption, size and controls in dialog units.
ui::DialogTemplate canUpdateTemplate(CanUpdateBuild build);

}  // namespace qhn::can_utility
