#pragma once

#include <vector>

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// A page template: a borderless child dialog of 466 x 235 dialog units, hidden when created.
ui::DialogTemplate PageTemplate(int templateId, std::vector<ui::ControlTemplate> controls);

}  // namespace qhn::device_utility
