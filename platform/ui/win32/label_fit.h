#pragma once

#include <windows.h>

#include <vector>

#include "control_state.h"

namespace qhn::ui::win32 {

// Where a check box's caption starts: the box and the gap after it.
int checkBoxTextOffset();

// A one-line label whose text is wider than the template made it would wrap, and its second line
// would be hidden (the label then shows "Smart Battery" for "Smart Battery Voltage :"). Fonts
// differ a little between systems, so such a label grows, on the side its alignment leaves
// open, into the free room up to the next control on its row (inside the frame of its group
// box), as far as its text needs; a label that has too little room even then stops wrapping. A
// check box whose caption is cut off grows to the right the same way. windows[i] shows controls[i].
void fitOneLineLabels(const std::vector<HWND>& windows,
                      const std::vector<detail::ControlState>& controls);

}  // namespace qhn::ui::win32
