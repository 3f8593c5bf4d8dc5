#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// The one control of the Event page (template 137): the list of events.
constexpr int kEventList = 1032;

// Template 137: the Event page.
const ui::DialogTemplate& EventTemplate();

}  // namespace qhn::device_utility
