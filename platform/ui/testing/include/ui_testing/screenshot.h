#pragma once

#include <string>

#include "ui/dialog.h"

namespace qhn::ui::qt {

// Saves a PNG picture of the dialog's window as it is drawn now; false when the dialog has no
// Qt window or the file cannot be written.
bool saveScreenshot(const CDialog& dialog, const std::string& path);

}  // namespace qhn::ui::qt
