#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "G-Sensor": the accelerometer's registers and its live acceleration readout. Its controls and
// tables are still to come.
class CDialogConfigTab4 : public TabPage {
  public:
    CDialogConfigTab4();
};

}  // namespace qhn::device_utility
