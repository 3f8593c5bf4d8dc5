#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui {

// What is wrong with a shown window's controls as its template places them, whatever the font:
// a control reaching out of the window, or two controls overlapping, where a group box or tab
// control may hold controls wholly inside it. Hidden controls are left out. One line per fault;
// empty when every control has its own room.
std::vector<std::string> templateFaults(const CDialog& dialog);

// What is wrong with a child page on its host's tab control tabsId: the page not shown, not
// wholly inside the tab control, or over the tabs.
std::vector<std::string> pagePlacementFaults(const CDialog& host, int tabsId, const CDialog& page);

}  // namespace qhn::ui
