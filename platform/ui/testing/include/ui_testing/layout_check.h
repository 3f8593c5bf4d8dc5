#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui::qt {

// What a person would find wrong in a dialog window shown by the Qt backend: a control away
// from its template rectangle, a text that does not fit its control, an icon control showing
// no picture or a picture cut off, a group box whose frame is not where its rectangle puts it.
// One line per fault; empty when the window looks as its template says.
std::vector<std::string> layoutFaults(const CDialog& dialog);

// What is wrong with a child page shown on its host's tab control tabsId: the page not shown, not
// wholly inside the tab control, over the tabs, or a control of the page cut off at its edge.
std::vector<std::string> pagePlacementFaults(const CDialog& host, int tabsId, const CDialog& page);

}  // namespace qhn::ui::qt
