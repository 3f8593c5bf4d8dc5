#pragma once

#include <windows.h>

#include "ui/dialog_template.h"

namespace qhn::ui::win32 {

struct WindowStyles {
    DWORD style = 0;
    DWORD exStyle = 0;
};

// The window class that shows a control kind.
const wchar_t* windowClassOf(ControlKind kind);
// Window styles of a control made from its template entry.
WindowStyles controlStyles(const ControlTemplate& control);
// Window styles of a dialog: a top-level window, or a page inside another dialog.
WindowStyles dialogStyles(const DialogTemplate& dialog, bool childPage);

}  // namespace qhn::ui::win32
