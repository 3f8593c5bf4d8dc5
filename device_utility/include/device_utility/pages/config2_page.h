#pragma once

#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// "Config 2": display, audio, general-purpose I/O, wake-on-LAN, external 12 V, heater and video.
class CDialogConfigTab2 : public TabPage {
  public:
    CDialogConfigTab2();

    bool OnInitDialog() override;

  private:
    void ShowLevelOf(int trackBarId, int editId);
};

}  // namespace qhn::device_utility
