#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the main window (template 102); the status line is kStatusLineId.
constexpr int kTabHostId = 1000;
constexpr int kSaveButtonId = 1001;

const ui::DialogTemplate& MainTemplate();

}  // namespace qhn::device_utility
