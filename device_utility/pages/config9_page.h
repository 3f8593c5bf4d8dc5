#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "Event": system alarms and sleep-key presses reported by the device. Its controls and tables are
// still to come.
class CDialogConfigTab9 : public TabPage {
  public:
    CDialogConfigTab9();
};

}  // namespace qhn::device_utility
