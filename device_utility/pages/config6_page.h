#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "RFID": the RFID reader and its card slots. Its controls and tables are still to come.
class CDialogConfigTab6 : public TabPage {
  public:
    CDialogConfigTab6();
};

}  // namespace qhn::device_utility
