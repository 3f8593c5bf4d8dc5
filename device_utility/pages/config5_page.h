#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "iButton": the iButton reader and its key slots. Its controls and tables are still to come.
class CDialogConfigTab5 : public TabPage {
  public:
    CDialogConfigTab5();
};

}  // namespace qhn::device_utility
