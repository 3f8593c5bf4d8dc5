#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "Tracker": WWAN, server, tracker and SMS settings, read and written as a whole. Its controls and
// tables are still to come.
class CDialogConfigTab7 : public TabPage {
  public:
    CDialogConfigTab7();
};

}  // namespace qhn::device_utility
