#pragma once

#include <functional>

#include "ui/dialog.h"

namespace qhn::ui::qt {

// Arms a check for a dialog that is about to run modally on the Qt backend: once its window is on
// the screen (and ready() holds, when given), check runs inside the modal loop and the dialog
// ends with kIdOk. Call it, then DoModal. For tests and screenshots.
void whenShown(CDialog& dialog, std::function<void()> check, std::function<bool()> ready = {});

}  // namespace qhn::ui::qt
