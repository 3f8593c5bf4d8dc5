#pragma once

#include <windows.h>

#include <vector>

#include "ui/dialog_template.h"

namespace qhn::ui::win32 {

// An extended dialog template in memory (DLGTEMPLATEEX followed by its DLGITEMTEMPLATEEX
// entries), ready for CreateDialogIndirectParamW. The font is the template's, with
// DS_SHELLFONT, so "MS Shell Dlg" becomes the system's shell dialog font.
std::vector<WORD> buildDialogTemplate(const DialogTemplate& source, bool childPage);

}  // namespace qhn::ui::win32
