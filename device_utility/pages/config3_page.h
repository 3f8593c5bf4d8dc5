#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "Config 3": low-battery protection, power type, delay times and the RTC wake-up alarm. Its
// controls and tables are still to come.
class CDialogConfigTab3 : public TabPage {
  public:
    CDialogConfigTab3();
};

}  // namespace qhn::device_utility
