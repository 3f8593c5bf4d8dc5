#pragma once

#include "tab_page.h"

namespace qhn::device_utility {

// "Battery": backup and smart battery values and the battery alarm. Its controls and tables are
// still to come.
class CDialogConfigTab8 : public TabPage {
  public:
    CDialogConfigTab8();
};

}  // namespace qhn::device_utility
