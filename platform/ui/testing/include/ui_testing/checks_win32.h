#pragma once

#include <set>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui::win32 {

// What a person would find wrong in a dialog window shown by the Win32 backend: a text that does
// not fit its control in the control's own font (a label that wraps onto a line it has no room
// for, a button or check box caption cut off, the text of an edit that does not scroll cut off).
// One line per fault; empty when every text fits.
// Texts in noRoom are not measured: those the template leaves too little room for in the dialog
// font, with the next control right beside them (a label shows them cut at its edge).
std::vector<std::string> layoutFaults(const CDialog& dialog,
                                      const std::set<std::string>& noRoom = {});

// What is wrong with a child page shown on its host's tab control tabsId: the page not shown, not
// wholly inside the tab control, over the tabs, or a control of the page cut off at its edge.
std::vector<std::string> pagePlacementFaults(const CDialog& host, int tabsId, const CDialog& page);

// Selects tab index of the dialog's tab control tabsId as a click would (the dialog hears of
// the change) and lets the window redraw.
void selectTab(const CDialog& dialog, int tabsId, int index);

// Saves a picture of the dialog's window as the screen shows it now, as a BMP file; false when
// the dialog has no window or the file cannot be written.
bool saveScreenshot(const CDialog& dialog, const std::string& path);

}  // namespace qhn::ui::win32
