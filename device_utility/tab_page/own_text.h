#pragma once

#include <string>

#include "ui/controls.h"

namespace qhn::device_utility {

// Sets a text of the program's own (UTF-8, as the source writes it: "35°C") into a control: as
// wide text when wide, so that it reads the same whatever the system code page, else as the
// narrow text it is.
void SetOwnText(ui::Control control, const std::string& text, bool wide);

}  // namespace qhn::device_utility
