#pragma once

#include <windows.h>

#include <string>

#include "ui/types.h"

namespace qhn::ui::win32 {

// The file dialog's filter: "BIN Files (*.BIN)|*.BIN" becomes description and pattern strings,
// each ending in a NUL, and the list ends in a second NUL.
std::wstring fileDialogFilter(const std::string& filter);

// MessageBoxW's style for a box of the given buttons.
UINT messageBoxStyle(MessageBoxType type);

}  // namespace qhn::ui::win32
